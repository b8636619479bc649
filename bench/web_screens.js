'use strict';
// A few screens of the browser build against the desktop build's, at the same size and from the
// same script and seed: the pixels that differ per screen (ImageMagick's compare), exactly and
// beyond a 5% fuzz. Font anti-aliasing moves a few edge pixels a little; anything else shows.
//   node bench/web_screens.js GAME_FOLDER DESKTOP_BINARY
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { address, launch, PageLog, serve } = require('../tests/web/harness');

const width = 540;
const height = 960;
// Differences beyond the fuzz on more than this share of a screen are more than anti-aliasing.
const allowedShare = 0.001;

function steps(dir) {
    const shot = (name) => `screenshot ${path.join(dir, name + '.png')}`;
    return [
        'wait 1',
        shot('privacy'),
        'tap botonAceptar',
        'wait 1',
        shot('menu'),
        'tap botonSettings',
        'wait 1',
        shot('settings'),
        'back',
        'wait 0.5',
        'tap botonRecords',
        'wait 1',
        shot('records'),
        'back',
        'wait 0.5',
        'tap botonPuzzles',
        'wait 1',
        shot('puzzles'),
        'tap botonSudoku',
        'wait 1',
        // A game's how-to-play opens by itself the first time.
        'tap helpClose',
        'wait 5',
        shot('sudoku'),
        'back',
        'wait 1',
        'back',
        'wait 0.5',
        'tap botonEasy',
        'wait 1',
        'tap helpClose',
        'wait 3',
        shot('easy'),
        'quit',
    ].join('\n');
}

function desktop(binary, work, script, renderer) {
    const conf = path.join(work, 'pairs.conf');
    fs.writeFileSync(conf, `windowWidth = ${width}\nwindowHeight = ${height}\nrenderer = ${renderer}\n`);
    fs.writeFileSync(path.join(work, 'steps.txt'), script + '\n');
    const run = spawnSync(
        'xvfb-run',
        ['-a', '-s', '-screen 0 1920x1920x24', binary, '--seed', '7', '--system-language', 'en',
            '--data-dir', path.join(work, 'data'), '--config', conf,
            '--script', path.join(work, 'steps.txt'), '--log', path.join(work, 'log.txt')],
        // The screenshots go below the working folder, where a script may write.
        { cwd: path.dirname(work), stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8', timeout: 120000 },
    );
    if (run.status !== 0) {
        throw new Error(`the desktop build failed its script (log: ${work}/log.txt): ${run.stderr.trim()}`);
    }
}

async function browser(folder, out, script) {
    const server = await serve(folder);
    const chromium = await launch();
    try {
        const context = await chromium.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
        const page = await context.newPage();
        const log = new PageLog(page);
        const saved = [];
        page.on('console', async (message) => {
            const text = message.text();
            if (!text.startsWith('pairs-screenshot ')) return;
            const name = text.slice('pairs-screenshot '.length);
            const file = path.join(out, path.basename(name));
            saved.push(
                (async () => {
                    // The page keeps the pixels of the frame the step ran on; a page screenshot
                    // now would be frames later.
                    const data = await page.evaluate((n) => window.pairsScreenshots?.[n], name);
                    if (data) fs.writeFileSync(file, Buffer.from(data.split(',')[1], 'base64'));
                    else await page.screenshot({ path: file });
                })(),
            );
        });
        await page.goto(address(server, { script, seed: 7, lang: 'en' }));
        await log.waitFor('pairs-script-done', { timeout: 120000 });
        await Promise.all(saved);
    } finally {
        await chromium.close();
        await server.close();
    }
}

function differing(a, b, fuzz) {
    const args = ['-metric', 'AE', ...(fuzz ? ['-fuzz', fuzz] : []), a, b, 'null:'];
    const run = spawnSync('compare', args, { encoding: 'utf8' });
    return Number(run.stderr.trim().split(/\s/)[0]);
}

// Both of the desktop's renderers: the software one players get by default, and the
// accelerated one, which the browser build uses (WebGL).
const renderers = ['software', 'accelerated'];

function compareOne(a, b) {
    if (!fs.existsSync(b)) return { text: 'missing', ok: false };
    const sizeA = execFileSync('identify', ['-format', '%wx%h', a]).toString();
    const sizeB = execFileSync('identify', ['-format', '%wx%h', b]).toString();
    if (sizeA !== sizeB) return { text: `size ${sizeB}`, ok: false };
    const exact = differing(a, b);
    const fuzzed = differing(a, b, '5%');
    const ok = fuzzed <= allowedShare * width * height;
    return { text: `${exact} / ${fuzzed}${ok ? '' : ' DIFFERS'}`, ok };
}

async function main() {
    const [folder, binary] = process.argv.slice(2);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pairs-web-screens-'));
    const shots = Object.fromEntries(['web', ...renderers].map((n) => [n, path.join(work, n)]));
    for (const dir of Object.values(shots)) fs.mkdirSync(dir);
    for (const renderer of renderers) {
        const run = path.join(work, `run-${renderer}`);
        fs.mkdirSync(run);
        desktop(path.resolve(binary), run, steps(shots[renderer]), renderer);
    }
    await browser(folder, shots.web, steps(shots.software));

    console.log(`Screens of the browser build against the desktop build's, ${width}x${height}, seed 7:`);
    console.log(`differing pixels, exact / beyond a 5% fuzz (over ${allowedShare * 100}% of the screen: DIFFERS)`);
    console.log(''.padEnd(16) + renderers.map((r) => `desktop ${r}`.padEnd(28)).join(''));
    for (const name of fs.readdirSync(shots.software).sort()) {
        const cells = renderers.map((r) => compareOne(path.join(shots[r], name), path.join(shots.web, name)));
        const verdict = `(target the same as a desktop renderer's ${cells.some((c) => c.ok) ? 'met' : 'NOT met'})`;
        console.log(name.padEnd(16) + cells.map((c) => c.text.padEnd(28)).join('') + verdict);
    }
    console.log(`(screenshots in ${work})`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
