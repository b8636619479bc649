'use strict';
// A first visit played to a won round with a finger, and the record kept by the browser.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { launch, openGame, phone, serve, tap, waitForState, webFolder } = require('./harness');
const { acceptConsent, closeAdvertIfShown, dealtFaces, textOf, turnEveryPair, waitForScene } = require('./player');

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

test('an easy round won by touch keeps its record after a reload and in a reopened tab', async () => {
    const context = await browser.newContext(phone);
    const { page, log } = await openGame(context, server, { log: 1, seed: 7 });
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
    const again = await openGame(context, server, { scene: 'Records' });
    assert.equal(await textOf(again.page, 'TimeEasy'), shown);
    assert.deepEqual(again.log.errors(), []);
    await context.close();
});
