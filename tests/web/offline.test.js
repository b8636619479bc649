'use strict';
// Installable, and after a first visit the game opens and plays with the network gone.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { address, launch, openGame, PageLog, phone, serve, tap, waitForState, webFolder } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

test('with the server gone and the browser offline, the game opens again and plays', async () => {
    const server = await serve(webFolder);
    const context = await browser.newContext(phone);
    const { page } = await openGame(context, server);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();

    const url = address(server);
    await server.close();
    await context.setOffline(true);
    const offline = await context.newPage();
    const log = new PageLog(offline);
    await offline.goto(url);
    await waitForState(offline, 'drawn');
    await acceptConsent(offline);
    await tap(offline, 'botonEasy');
    await waitForScene(offline, 'Memory game');
    // The level's pictures came from the worker's cache too: nothing failed to load.
    assert.deepEqual(log.errors(), []);
    await context.close();
});

test('chromium finds the page installable, upright, with its name and icons', async () => {
    const server = await serve(webFolder);
    const context = await browser.newContext(phone);
    const { page } = await openGame(context, server);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // A test's browser context is an incognito one, where nothing installs.
    const ids = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
    assert.deepEqual(ids, []);
    const { data } = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Pairs');
    assert.match(manifest.orientation, /^portrait/);
    for (const icon of manifest.icons) {
        const response = await page.request.get(new URL(icon.src, page.url()).href);
        assert.equal(response.status(), 200, icon.src);
    }
    await context.close();
    await server.close();
});
