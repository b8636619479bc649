'use strict';
// A first visit played to a won round with a finger, and the record kept by the browser.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openGame, phone, sharedGame, tap, waitForState } = require('./harness');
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
