'use strict';
// Storage the browser refuses, and a second tab on the same storage.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { launch, openGame, phone, serve, tap, webFolder } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');

let server;
let browser;
before(async () => {
    server = await serve(webFolder);
    browser = await launch();
});
after(async () => {
    await browser?.close();
    await server?.close();
});

test('a refused storage: the game says once that it cannot save, and plays on', async () => {
    const context = await browser.newContext(phone);
    const { page, log } = await openGame(context, server, { storage: 'refuse' });
    await log.waitFor('pairs-storage');
    assert.match(log.find('pairs-storage').rest, /^refused /);
    const notice = page.locator('#notice');
    await notice.waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await notice.textContent(), /\S/);
    await acceptConsent(page);
    await tap(page, 'botonEasy');
    await waitForScene(page, 'Memory game');
    // Said once: the game's writes that follow fail without another word.
    assert.equal(log.lines.filter((l) => l.text.startsWith('pairs-storage ')).length, 1);
    assert.deepEqual(log.errors(), []);
    await context.close();
});

test('a second tab of the game is refused with a message while the first plays on', async () => {
    const context = await browser.newContext(phone);
    const first = await openGame(context, server);
    const second = await openGame(context, server, {}, { state: 'refused' });
    const message = await second.log.waitFor('pairs-refused');
    assert.ok(message.rest.length > 0);
    assert.ok((await second.page.textContent('body')).includes(message.rest), 'the message is on the page');
    await acceptConsent(first.page);
    await context.close();
});
