'use strict';
// The browser build against a peer built the same way, in one run, each loaded five times in
// Debian's headless chromium with a phone's profile and an empty cache (a new browser on a new
// profile folder each time). Per page: the bytes of the first visit as a static host sends
// them (gzip, max-age 600 s), the time from navigation to the first drawn frame, the peak of
// JS heap plus WebAssembly memory, and the CPU the whole browser spends over 10 s on a still
// screen.
//   node bench/web_bench.js GAME_FOLDER PEER_FOLDER
const { execSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const { launchProfile, phone, serve, sleep } = require('../tests/web/harness');

const runs = Number(process.env.RUNS || 5);
const stillSeconds = 10;
const ticksPerSecond = Number(execSync('getconf CLK_TCK').toString().trim()) || 100;

// Set in the page before its own scripts: the first draw call on any canvas, the frame after
// it, and every WebAssembly memory the page makes or is given.
function probe() {
    const p = (window.benchProbe = { firstDraw: null, firstFrame: null, memories: new Set() });
    const drawn = () => {
        if (p.firstDraw !== null) return;
        p.firstDraw = performance.now();
        requestAnimationFrame(() => (p.firstFrame = performance.now()));
    };
    const watch = (proto, names) => {
        for (const name of names) {
            const original = proto[name];
            proto[name] = function (...args) {
                drawn();
                return original.apply(this, args);
            };
        }
    };
    watch(CanvasRenderingContext2D.prototype, ['fillRect', 'putImageData', 'drawImage', 'fill', 'stroke', 'fillText']);
    for (const gl of [WebGLRenderingContext, WebGL2RenderingContext]) watch(gl.prototype, ['drawArrays', 'drawElements']);
    const keep = (value) => {
        if (value instanceof WebAssembly.Memory) p.memories.add(value);
    };
    const keepExports = (result) => {
        const instance = result.instance || result;
        Object.values(instance.exports || {}).forEach(keep);
        return result;
    };
    for (const name of ['instantiate', 'instantiateStreaming']) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (source, imports, ...rest) {
            for (const module of Object.values(imports || {})) Object.values(module || {}).forEach(keep);
            return original.call(this, source, imports, ...rest).then(keepExports);
        };
    }
    p.wasmBytes = () => [...p.memories].reduce((sum, m) => sum + m.buffer.byteLength, 0);
}

// CPU seconds of the browsers this process started, with all their own processes, from /proc.
function browserSeconds() {
    const parent = new Map();
    const ticks = new Map();
    for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parent.set(Number(pid), Number(fields[1]));
            ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));
        } catch {
            // Gone between the listing and the read.
        }
    }
    // Below this process, and not this process itself (its sampling is not the page's cost).
    let total = 0;
    for (const [pid, t] of ticks) {
        for (let p = pid; p > 1 && pid !== process.pid; p = parent.get(p) ?? 0) {
            if (parent.get(p) === process.pid) {
                total += t;
                break;
            }
        }
    }
    return total / ticksPerSecond;
}

// The JS heap with the array buffers it holds (an emscripten data package lives in one), and
// the WebAssembly memories, which chromium counts apart.
async function memorySample(page, cdp) {
    const heap = await cdp.send('Runtime.getHeapUsage');
    const wasm = await page.evaluate(() => window.benchProbe.wasmBytes());
    return heap.usedSize + heap.backingStorageSize + wasm;
}

// Waits until nothing was sent for `ms`, sampling memory meanwhile; returns the peak.
async function settle(server, page, cdp, ms) {
    let peak = 0;
    let last = -1;
    let quietSince = Date.now();
    while (Date.now() - quietSince < ms) {
        peak = Math.max(peak, await memorySample(page, cdp));
        const bytes = server.bytes();
        if (bytes !== last) {
            last = bytes;
            quietSince = Date.now();
        }
        await sleep(100);
    }
    return peak;
}

// One first visit of `subject`, from launch to the still screen's CPU.
async function visit(subject) {
    const server = await serve(subject.folder, { gzip: true, maxAge: 600 });
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairs-web-bench-'));
    const context = await launchProfile(profile, phone);
    try {
        await context.addInitScript(probe);
        const page = context.pages()[0] || (await context.newPage());
        const lines = [];
        page.on('console', (m) => lines.push(m.text()));
        const cdp = await context.newCDPSession(page);
        server.resetCount();
        await page.goto(`${server.url}/${subject.page}`);
        await page.waitForFunction(() => window.benchProbe.firstFrame !== null, null, { timeout: 30000 });
        if (subject.afterLoad) await subject.afterLoad(page);
        let peak = await settle(server, page, cdp, 1500);
        const bytes = server.bytes();
        const probed = await page.evaluate(() => window.benchProbe);
        const own = lines.find((l) => l.startsWith('pairs-first-frame '));

        peak = Math.max(peak, await settle(server, page, cdp, 2000));
        const before = browserSeconds();
        await sleep(stillSeconds * 1000);
        const cpu = (browserSeconds() - before) / stillSeconds;
        peak = Math.max(peak, await memorySample(page, cdp));
        return {
            bytes,
            frame: probed.firstFrame,
            ownFrame: own ? Number(own.split(' ')[1]) : null,
            memory: peak,
            cpu,
        };
    } finally {
        await context.close();
        await server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// The whole browser's CPU on a blank page, the floor under every still screen's figure.
async function idleBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairs-web-bench-'));
    const context = await launchProfile(profile, phone);
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.goto('about:blank');
        await sleep(2000);
        const before = browserSeconds();
        await sleep(stillSeconds * 1000);
        return (browserSeconds() - before) / stillSeconds;
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function figure(values, scale, digits) {
    const v = values.filter((x) => x !== null && !Number.isNaN(x)).map((x) => x * scale);
    if (v.length === 0) return 'n/a';
    return `${median(v).toFixed(digits)} [${Math.min(...v).toFixed(digits)}-${Math.max(...v).toFixed(digits)}]`;
}

async function main() {
    const [gameFolder, peerFolder] = process.argv.slice(2);
    const subjects = [
        {
            name: 'pairs',
            folder: gameFolder,
            // Opened at its menu, as a player who consented sees it first (the very first
            // visit shows the consent screen instead, drawn as fast).
            page: 'index.html?scene=Inicio',
            // The first visit is over when the service worker holds every file.
            afterLoad: (page) => page.evaluate(() => navigator.serviceWorker.ready.then(() => true)),
        },
        { name: 'fifteen (sgt-puzzles)', folder: peerFolder, page: 'fifteen.html' },
    ];
    const results = {};
    for (const subject of subjects) {
        results[subject.name] = [];
        for (let i = 0; i < runs; ++i) {
            results[subject.name].push(await visit(subject));
            process.stderr.write('.');
        }
    }
    const idle = await idleBrowser();
    process.stderr.write('\n');

    const columns = subjects.map((s) => s.name);
    // Each target is met or not by the median of our runs.
    const rows = [
        ['first visit, gzip, MB', (r) => r.bytes, 1 / 1e6, 3, 4],
        ['first drawn (menu) frame, ms', (r) => r.frame, 1, 0, 1500],
        ['  as the page reports it', (r) => r.ownFrame, 1, 0, null],
        ['peak JS heap + buffers + wasm, MB', (r) => r.memory, 1 / 1e6, 1, null],
        [`still menu, % of a core (${stillSeconds} s)`, (r) => r.cpu, 100, 2, 2],
        ["  less a blank page's", (r) => r.cpu - idle, 100, 2, null],
    ];
    console.log(`Browser build, ${runs} first visits each, chromium headless, 390x844 CSS px at 3x, touch`);
    console.log(`median [min-max]; a blank page costs the browser ${(idle * 100).toFixed(2)}% of a core`);
    const width = 34;
    console.log(['', ...columns, 'target'].map((c, i) => (i ? c.padEnd(26) : c.padEnd(width))).join(''));
    for (const [label, pick, scale, digits, limit] of rows) {
        const cells = columns.map((c) => figure(results[c].map(pick), scale, digits).padEnd(26));
        const ours = median(results.pairs.map(pick)) * scale;
        const verdict = limit === null ? '' : `(target <= ${limit} ${ours <= limit ? 'met' : 'NOT met'})`;
        console.log(label.padEnd(width) + cells.join('') + verdict);
    }
    const ours = results.pairs;
    const peer = results[columns[1]];
    const ratio = (pick) => (median(ours.map(pick)) / median(peer.map(pick))).toFixed(1);
    console.log(
        `pairs / fifteen: bytes ${ratio((r) => r.bytes)}x, first frame ${ratio((r) => r.frame)}x, ` +
            `memory ${ratio((r) => r.memory)}x`,
    );
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
