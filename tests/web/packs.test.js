'use strict';
// The pictures that come in packs of their own: the player's language first, the others from
// the settings screen, the sliding pictures from the puzzles screen; offline, stand-ins.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { address, launch, openGame, PageLog, phone, serve, sleep, tap, until, waitForState, webFolder } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

const fetched = (server, pack) => server.requests.some((url) => url.endsWith(`/${pack}.pack`));
const standIn = (page, path) =>
    page.evaluate((p) => (FS.isLink(FS.lstat(p).mode) ? FS.readlink(p) : null), path);
const noticeText = (page) => page.evaluate(() => {
    const notice = document.getElementById('notice');
    return notice.hidden ? null : notice.textContent;
});
const noPictureWarnings = (log) => log.lines.filter((l) => /Cannot load picture/.test(l.text));

test('a first visit fetches its own language; settings fetch the others; the one picked opens offline', async () => {
    const server = await serve(webFolder);
    const context = await browser.newContext(phone);
    const { page, log } = await openGame(context, server, { lang: 'fr' });
    await acceptConsent(page);
    assert.ok(fetched(server, 'lang-fr'));
    for (const pack of ['lang-en', 'lang-de', 'puzzles']) assert.ok(!fetched(server, pack), pack);
    await page.evaluate(() => navigator.serviceWorker.ready);

    await tap(page, 'botonSettings');
    await waitForScene(page, 'Settings');
    await until(() => ['en', 'es', 'de', 'it', 'pt'].every((l) => fetched(server, `lang-${l}`)), 'language packs');
    await until(async () => (await standIn(page, '/assets/pictures/titulo_de.png')) === null, 'German pictures');
    await tap(page, 'botonDE');
    await sleep(500);
    assert.deepEqual(noPictureWarnings(log), []);
    await page.close();

    // The next start, offline, is German from the first frame, from the worker's copy.
    const url = address(server);
    await server.close();
    await context.setOffline(true);
    const offline = await context.newPage();
    const offlineLog = new PageLog(offline);
    await offline.goto(url);
    await waitForState(offline, 'drawn');
    assert.equal(await standIn(offline, '/assets/pictures/titulo_de.png'), null);
    assert.deepEqual(offlineLog.errors(), []);
    await context.close();
});

test('offline after a first visit, settings say the other languages are missing, and stand-ins show', async () => {
    const server = await serve(webFolder);
    const context = await browser.newContext(phone);
    const { page } = await openGame(context, server, { lang: 'en' });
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
    await tap(offline, 'botonSettings');
    await waitForScene(offline, 'Settings');
    assert.match(await until(() => noticeText(offline), 'a notice'), /Only this language's pictures/);
    await tap(offline, 'botonFR');
    assert.equal(await standIn(offline, '/assets/pictures/titulo_fr.png'), '/assets/pictures/titulo_en.png');

    // The sliding puzzle plays its levels with the one picture in pairs.data.
    assert.equal(await standIn(offline, '/assets/pictures/puzzle_1.png'), '/assets/pictures/puzzle_3.png');
    assert.deepEqual(noPictureWarnings(log), []);
    // The browser's own line for each pack it could not fetch is the only error.
    assert.deepEqual(log.errors().filter((e) => !/^Failed to load resource/.test(e)), []);
    await context.close();
});
