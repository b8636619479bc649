'use strict';
// A first visit played to a won round with a finger, and the record kept by the browser.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openGame, phone, sharedGame, sleep, tap, waitForState } = require('./harness');
const { acceptConsent, closeAdvertIfShown, dealtFaces, textOf, turnEveryPair, waitForScene } = require('./player');

const game = sharedGame();

test('an easy round won by touch keeps its record after a reload and in a reopened tab', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server, { log: 1, seed: 7 });
    await acceptConsent(page);

    const from = log.lines.length;
    await tap(page, 'botonEasy');
    await waitForScene(page, 'Memory game');
    const faces = await dealtFaces(log, from);
    assert.equal(faces.length % 2, 0, `an even board: ${faces.join(' ')}`);
    await turnEveryPair(page, faces);
    await closeAdvertIfShown(page);
    // A first win is a record: logged as its seconds, then as the clock shows them.
    const seconds = await log.waitForInfo('Tiempo Record:', { from });
    const record = await log.waitForInfo('Tiempo Record:', { from: seconds.index + 1 });
    // Within a second of the write, the store is in the browser's storage.
    await log.waitFor('pairs-saved', { from: record.index, timeout: 3000 });
    assert.deepEqual(log.errors(), []);

    // The page is reloaded: no consent again, and the record is on the records screen.
    await page.reload();
    await waitForState(page, 'drawn');
    await waitForScene(page, 'Inicio');
    await tap(page, 'botonRecords');
    await waitForScene(page, 'Records');
    const shown = await textOf(page, 'TimeEasy');
    assert.equal(shown, record.rest);
    await page.close();

    // The tab closed and a new one opened on the same browser's storage.
    const again = await openGame(context, game.server, { scene: 'Records' });
    assert.equal(await textOf(again.page, 'TimeEasy'), shown);
    assert.deepEqual(again.log.errors(), []);
    await context.close();
});

// What the browser does to a tab put behind another: the page says it is hidden.
function setHidden(page, hidden) {
    return page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}

test("a round's clock stops while its tab is in the background, and goes on when it is back", async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server, { log: 1, seed: 7 });
    await acceptConsent(page);
    const from = log.lines.length;
    await tap(page, 'botonEasy');
    await waitForScene(page, 'Memory game');
    await dealtFaces(log, from);
    // The clock starts with the first card turned.
    await tap(page, '0');
    await sleep(1000);
    const clock = () => textOf(page, 'timerLabel');
    const seconds = (text) => text.split(':').reduce((sum, part) => sum * 60 + Number(part), 0);
    assert.ok(seconds(await clock()) > 0, 'the clock runs');
    await setHidden(page, true);
    await sleep(300);
    const hidden = await clock();
    await sleep(2000);
    assert.equal(await clock(), hidden, 'the clock stood still behind another tab');
    await setHidden(page, false);
    await sleep(1000);
    const back = seconds(await clock()) - seconds(hidden);
    assert.ok(back > 0 && back <= 1.1, `the clock went on from where it stood, by ${back} s`);
    assert.deepEqual(log.errors(), []);
    await context.close();
});
