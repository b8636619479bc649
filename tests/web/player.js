'use strict';
// A player's ways through the game, with touches at the places the page reports.
const { element, rects, sleep, tap, until } = require('./harness');

// The games, whose how-to-play opens by itself the first time each is opened.
const GAMES = ['Memory game', 'Memory game levels', 'Sudoku', 'Word Search', 'Sliding Puzzle', 'Tic Tac Toe'];

async function waitForScene(page, scene, timeout = 15000) {
    const deadline = Date.now() + timeout;
    for (let now = await rects(page); now.scene !== scene; now = await rects(page)) {
        if (Date.now() > deadline) throw new Error(`still on ${now.scene} after ${timeout} ms, not on ${scene}`);
        await sleep(50);
    }
    if (GAMES.includes(scene)) await closeHelpIfShown(page);
}

// A game's first-time help, read and closed as a player closes it.
async function closeHelpIfShown(page, within = 1500) {
    const help = await element(page, 'helpClose', { timeout: within }).catch(() => null);
    if (!help) return false;
    await tap(page, 'helpClose');
    // The next tap must come after the frame that closes it, or it lands on the help.
    const closed = async () => !(await rects(page)).rects.some((r) => r.name === 'helpClose');
    await until(closed, 'help closed', 5000);
    return true;
}

// The privacy screen's consent, which a first visit shows before the menu.
async function acceptConsent(page) {
    await tap(page, 'botonAceptar');
    await waitForScene(page, 'Inicio');
}

// The faces in board order, from the round's "Dealt:" log line (the page needs log=1).
async function dealtFaces(log, from) {
    const found = await log.waitForInfo('Dealt:', { from });
    return found.rest.split(' ');
}

// Turns every pair of a dealt board, a pair at a time, as a player who knows the board would.
async function turnEveryPair(page, faces) {
    const at = new Map();
    faces.forEach((face, i) => at.set(face, [...(at.get(face) || []), i]));
    for (const [, [a, b]] of at) {
        await tap(page, String(a));
        await sleep(300);
        await tap(page, String(b));
        await sleep(900);
    }
}

// A won round may be followed by a full-screen advert: closed as a player closes it.
async function closeAdvertIfShown(page, within = 3000) {
    const advert = await element(page, 'AdClose', { timeout: within }).catch(() => null);
    if (advert) await tap(page, 'AdClose');
    return advert !== null;
}

// The text the element called `name` shows now.
async function textOf(page, name) {
    await element(page, name);
    const now = await rects(page);
    const found = now.rects.find((r) => (r.name === name || r.path.endsWith('/' + name)) && 'text' in r);
    return found ? found.text : undefined;
}

module.exports = { waitForScene, closeHelpIfShown, acceptConsent, dealtFaces, turnEveryPair, closeAdvertIfShown, textOf };
