'use strict';
// The browser's back (Android's back gesture) is the game's back key; on the menu it asks
// before quitting, and quitting leaves the page, after reloads too.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openGame, phone, sharedGame, sleep, tap, waitForState } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');

const game = sharedGame();

test('back leaves a screen for the menu, again and again, and on the menu asks before leaving the page', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server);
    await acceptConsent(page);
    // A write is kept within a second; a reload before that is not this test's matter.
    await sleep(1000);
    // Reloads keep the page's history entries as they are: back still needs one press.
    const entries = await page.evaluate(() => history.length);
    for (let i = 0; i < 2; ++i) {
        await page.reload();
        await waitForState(page, 'drawn');
        await waitForScene(page, 'Inicio');
    }
    assert.equal(await page.evaluate(() => history.length), entries, 'no history entry added by a reload');
    for (const [button, scene] of [
        ['botonSettings', 'Settings'],
        ['botonRecords', 'Records'],
    ]) {
        await tap(page, button);
        await waitForScene(page, scene);
        const from = log.lines.length;
        await page.goBack({ waitUntil: 'commit' }).catch(() => {});
        await log.waitFor('pairs-back', { from });
        await waitForScene(page, 'Inicio');
        assert.match(page.url(), /index\.html/, 'still on the game');
    }

    const from = log.lines.length;
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await log.waitFor('pairs-back', { from });
    await tap(page, 'botonQuitGame');
    await log.waitFor('pairs-leave', { from });
    await page.waitForURL('about:blank', { timeout: 10000 });
    assert.deepEqual(log.errors(), []);
    await context.close();
});
