'use strict';
// The page on a phone: it loads and draws, fills the screen sharply, turns with the phone,
// keeps the page itself still under a finger, takes a tap once and opens links beside itself.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { openGame, phone, sharedGame, sleep, tap } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');
const fs = require('node:fs');
const path = require('node:path');
const png = require('./png');

const game = sharedGame();

test('the game loads and draws its first screen without a console error', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server);
    await log.waitFor('pairs-first-frame');
    assert.ok(log.find('pairs-ready'), 'pairs-ready before the first frame');
    // A drawn screen has pictures and text on it, not one flat colour.
    const shot = png.decode(await page.screenshot());
    assert.equal(shot.width, 390 * 3);
    assert.ok(png.colours(shot) > 50, `only ${png.colours(shot)} colours on screen`);
    await sleep(1000);
    assert.deepEqual(log.errors(), []);
    await context.close();
});

test('the canvas fills the viewport at the device pixel ratio and follows a rotation', async () => {
    const context = await game.browser.newContext(phone);
    const { page } = await openGame(context, game.server);
    const size = () =>
        page.evaluate(() => {
            const canvas = document.querySelector('canvas');
            const box = canvas.getBoundingClientRect();
            return {
                pixels: [canvas.width, canvas.height],
                box: [box.left, box.top, box.width, box.height],
                view: [innerWidth, innerHeight],
            };
        });
    assert.deepEqual(await size(), { pixels: [1170, 2532], box: [0, 0, 390, 844], view: [390, 844] });

    await page.evaluate(() => (window.notReloaded = true));
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.querySelector('canvas').width === 844 * 3);
    assert.deepEqual(await size(), { pixels: [2532, 1170], box: [0, 0, 844, 390], view: [844, 390] });
    assert.equal(await page.evaluate(() => window.notReloaded), true, 'resized without a reload');
    // The game lays itself out again for the new shape: its buttons stay inside the screen
    // (the backdrop's cards may bleed off its edges).
    await page.waitForFunction(() => {
        const { rects } = window.pairsRects();
        const inside = (r) => r.path.startsWith('Backdrop/') || (r.x >= -1 && r.x + r.w <= innerWidth + 1);
        return rects.length > 0 && rects.every(inside);
    });
    await context.close();
});

test('a swipe across the game neither scrolls nor selects the page', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server);
    const cdp = await context.newCDPSession(page);
    for (const [from, to] of [
        [700, 100],
        [100, 700],
    ]) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: from }] });
        for (let i = 1; i <= 10; ++i) {
            await cdp.send('Input.dispatchTouchEvent', {
                type: 'touchMove',
                touchPoints: [{ x: 195, y: from + ((to - from) * i) / 10 }],
            });
        }
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    await sleep(300);
    const still = await page.evaluate(() => ({
        scroll: [scrollX, scrollY],
        zoom: visualViewport.scale,
        selected: String(getSelection()),
        height: document.documentElement.scrollHeight,
    }));
    assert.deepEqual(still, { scroll: [0, 0], zoom: 1, selected: '', height: 844 });
    assert.deepEqual(log.errors(), []);
    await context.close();
});

test('a link opens in a new tab and the game stays where it was', async () => {
    const context = await game.browser.newContext(phone);
    // The web site is answered here: a test never leaves this machine.
    await context.route(/^https:/, (route) => route.fulfill({ contentType: 'text/html', body: 'terms' }));
    const { page, log } = await openGame(context, game.server);
    const opened = context.waitForEvent('page');
    await tap(page, 'botonTerms');
    const tab = await opened;
    await tab.waitForLoadState();
    assert.match(tab.url(), /^https:\/\//);
    assert.match(page.url(), /index\.html/);
    await waitForScene(page, 'Privacy');
    assert.deepEqual(log.errors(), []);
    await context.close();
});

test('a tap is one press, not a touch and a mouse click as well', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server, { log: 1 });
    await acceptConsent(page);
    await tap(page, 'botonEasy');
    await waitForScene(page, 'Memory game');
    const from = log.lines.length;
    // The sound button flips the setting: pressed twice by one tap, it would stay as it was.
    await tap(page, 'botonSound');
    await log.waitForInfo('Nuevo Sonido:', { from });
    await sleep(500);
    const flips = log.lines.slice(from).filter((l) => l.text.startsWith('info: Nuevo Sonido:'));
    assert.deepEqual(flips.map((l) => l.text), ['info: Nuevo Sonido: off']);
    await context.close();
});

// The page makes its sounds from their recipe: they must be the desktop build's, sample for
// sample (a rounding may move one by its last bit), and every one the game has.
test("the sounds made in the page are the desktop build's", async () => {
    const desktop = path.join(__dirname, '..', '..', 'build', 'web-native', 'assets', 'sounds');
    const context = await game.browser.newContext(phone);
    const { page } = await openGame(context, game.server);
    const made = await page.evaluate(() =>
        Object.fromEntries(
            FS.readdir('/assets/sounds')
                .filter((name) => name.endsWith('.wav'))
                .map((name) => [name, Array.from(FS.readFile('/assets/sounds/' + name))]),
        ),
    );
    await context.close();
    const names = fs.readdirSync(desktop).filter((name) => name.endsWith('.wav'));
    assert.deepEqual(Object.keys(made).sort(), names.sort());
    for (const name of names) {
        const ours = Buffer.from(made[name]);
        const theirs = fs.readFileSync(path.join(desktop, name));
        assert.equal(ours.length, theirs.length, name);
        assert.ok(ours.subarray(0, 44).equals(theirs.subarray(0, 44)), `${name}: its header`);
        for (let at = 44; at < ours.length; at += 2) {
            const apart = Math.abs(ours.readInt16LE(at) - theirs.readInt16LE(at));
            if (apart > 1) assert.fail(`${name}: sample ${(at - 44) / 2} is ${apart} apart`);
        }
    }
});
