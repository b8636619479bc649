'use strict';
// The sudoku played with a finger: a chip dragged from the tray writes its digit in a cell.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { drag, openGame, phone, rects, sharedGame, sleep, tap, until } = require('./harness');
const { acceptConsent, waitForScene } = require('./player');

const game = sharedGame();

// The board's cells by number, each with the digit it shows ('' when empty).
async function cells(page) {
    const now = await rects(page);
    const board = new Map();
    for (const r of now.rects) {
        const cell = /\/box\d\/(\d+)$/.exec(r.path);
        if (cell) board.set(Number(cell[1]), board.get(Number(cell[1])) ?? '');
        const label = /\/box\d\/(\d+)\/[^/]+$/.exec(r.path);
        if (label && 'text' in r) board.set(Number(label[1]), r.text);
    }
    return board;
}

test('a digit dragged by touch onto an empty cell is written there; onto a clue, refused', async () => {
    const context = await game.browser.newContext(phone);
    const { page, log } = await openGame(context, game.server, { seed: 7 });
    await acceptConsent(page);
    await tap(page, 'botonPuzzles');
    await waitForScene(page, 'Puzzles');
    await tap(page, 'botonSudoku');
    await waitForScene(page, 'Sudoku');
    // The board is built cell by cell, then its clues are written and it fades in. It takes a
    // frame a cell at least: a browser on a busy machine, at 5 frames a second, needs 16 s.
    const board = await until(
        async () => {
            const now = await cells(page);
            return now.size === 81 && [...now.values()].some((d) => d !== '') ? now : null;
        },
        'a board of 81 cells with its clues',
        45000,
    );
    await sleep(500);
    const empty = [...board].find(([, d]) => d === '')[0];
    const clue = [...board].find(([, d]) => d !== '');

    await drag(page, 'chip5', String(empty));
    await until(async () => (await cells(page)).get(empty) === '5', `a 5 in cell ${empty}`, 5000);

    await drag(page, 'chip5', String(clue[0]));
    await sleep(500);
    assert.equal((await cells(page)).get(clue[0]), clue[1], 'a clue keeps its digit');
    assert.deepEqual(log.errors(), []);
    await context.close();
});
