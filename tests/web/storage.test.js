'use strict';
// Storage the browser refuses, and a second tab on the same storage.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openGame, phone, sharedGame, tap } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');

const game = sharedGame();

test('a refused storage: the game says once that it cannot save, and plays on', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server, { storage: 'refuse' });
    await log.waitFor('pairs-storage');
    assert.match(log.find('pairs-storage').rest, /^refused /);
    const notice = page.locator('#notice');
    await notice.waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await notice.textContent(), /save/i);
    await acceptConsent(page);
    await tap(page, 'botonEasy');
    await waitForScene(page, 'Memory game');
    // Said once: the game's writes that follow fail without another word.
    assert.equal(log.lines.filter((l) => l.text.startsWith('pairs-storage ')).length, 1);
    assert.deepEqual(log.errors(), []);
    await context.close();
});

test('a second tab of the game is refused with a message while the first plays on', async () => {
    const context = await game.browser.newContext(phone);
    const first = await openGame(context, game.server);
    const second = await openGame(context, game.server, {}, { state: 'refused' });
    const message = await second.log.waitFor('pairs-refused');
    assert.ok(message.rest.length > 0);
    assert.ok((await second.page.textContent('body')).includes(message.rest), 'the message is on the page');
    await acceptConsent(first.page);
    await context.close();
});
