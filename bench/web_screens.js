'use strict';
// A few screens of the browser build against the desktop build's, at the same size and from the
// same script and seed: the pixels that differ per screen (ImageMagick's compare), exactly and
// beyond a 20% fuzz. Font anti-aliasing moves a few edge pixels a little; anything else shows.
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
        'wait 5',
        shot('sudoku'),
        'back',
        'wait 1',
        'back',
        'wait 0.5',
        'tap botonEasy',
        'wait 3',
        shot('easy'),
        'quit',
    ].join('\n');
}

function desktop(binary, work, script) {
    const conf = path.join(work, 'pairs.conf');
    fs.writeFileSync(conf, `windowWidth = ${width}\nwindowHeight = ${height}\n`);
    fs.writeFileSync(path.join(work, 'steps.txt'), script + '\n');
    const run = spawnSync(
        'xvfb-run',
        ['-a', '-s', '-screen 0 1920x1920x24', binary, '--seed', '7', '--system-language', 'en',
            '--data-dir', path.join(work, 'data'), '--config', conf,
            '--script', path.join(work, 'steps.txt'), '--log', path.join(work, 'log.txt')],
        { stdio: 'ignore', timeout: 120000 },
    );
    if (run.status !== 0) throw new Error(`the desktop build failed its script (log: ${work}/log.txt)`);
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

async function main() {
    const [folder, binary] = process.argv.slice(2);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pairs-web-screens-'));
    const desktopShots = path.join(work, 'desktop');
    const webShots = path.join(work, 'web');
    fs.mkdirSync(desktopShots);
    fs.mkdirSync(webShots);
    desktop(path.resolve(binary), work, steps(desktopShots));
    await browser(folder, webShots, steps(desktopShots));

    console.log(`Screens, browser against desktop, ${width}x${height}: differing pixels, exact / beyond 20% fuzz`);
    let status = 0;
    for (const name of fs.readdirSync(desktopShots).sort()) {
        const a = path.join(desktopShots, name);
        const b = path.join(webShots, name);
        if (!fs.existsSync(b)) {
            console.log(`${name.padEnd(16)}missing in the browser build`);
            status = 1;
            continue;
        }
        const sizeA = execFileSync('identify', ['-format', '%wx%h', a]).toString();
        const sizeB = execFileSync('identify', ['-format', '%wx%h', b]).toString();
        if (sizeA !== sizeB) {
            console.log(`${name.padEnd(16)}sizes differ: ${sizeA} against ${sizeB}`);
            status = 1;
            continue;
        }
        const exact = differing(a, b);
        const fuzzed = differing(a, b, '20%');
        const verdict = fuzzed <= allowedShare * width * height ? 'same but for anti-aliasing' : 'DIFFERS';
        if (verdict === 'DIFFERS') status = 1;
        console.log(`${name.padEnd(16)}${String(exact).padStart(7)} /${String(fuzzed).padStart(7)}  ${verdict}`);
    }
    console.log(`(screenshots in ${work})`);
    process.exitCode = status;
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
