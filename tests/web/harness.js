'use strict';
// What the browser tests and the benchmark share: a static server for a folder, Debian's
// chromium driven by playwright-core, a phone's profile, the page's console lines and touches
// at the places of the game's named elements.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { after, before } = require('node:test');
const zlib = require('node:zlib');

const repo = path.resolve(__dirname, '..', '..');
// Another build's folder may stand in for this tree's (PAIRS_WEB_DIR).
const webFolder = process.env.PAIRS_WEB_DIR || path.join(repo, 'build', 'web');
const nodeModules = path.join(repo, 'build', 'web-node', 'node_modules');

function playwright() {
    try {
        return require(path.join(nodeModules, 'playwright-core'));
    } catch (error) {
        throw new Error(`no playwright-core in ${nodeModules} (scripts/web_test_tools): ${error}`);
    }
}

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
    '.ogg': 'audio/ogg',
    '.wav': 'audio/wav',
    '.mp3': 'audio/mpeg',
    '.txt': 'text/plain; charset=utf-8',
};
// Formats that are compressed already: a static host sends them as they are.
const packed = new Set(['.png', '.ogg', '.mp3', '.jpg', '.jpeg', '.webp', '.woff2', '.gz']);

// Serves `root` on 127.0.0.1 at a free port, with a validator on every file. With `gzip`,
// bodies are compressed as a static host would (zlib's default level) when the browser accepts
// it; `maxAge` lets the browser's HTTP cache keep files that long, as hosts do (GitHub Pages:
// 600 s); without it every use asks again, so only the service worker can serve offline.
// `bytes()` counts every byte written to the browser's connections, headers included, since
// the last `resetCount()`.
async function serve(root, { gzip = false, maxAge = 0 } = {}) {
    root = path.resolve(root);
    const compressed = new Map();
    const sockets = new Set();
    let closedBytes = 0;
    let countedFrom = 0;
    const requests = [];

    const server = http.createServer((request, response) => {
        let file;
        try {
            const pathname = decodeURIComponent(new URL(request.url, 'http://host').pathname);
            file = path.join(root, path.normalize(pathname));
        } catch {
            response.writeHead(400).end();
            return;
        }
        if (file !== root && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
        fs.readFile(file, (error, body) => {
            requests.push(request.url);
            if (error) {
                response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
                return;
            }
            const ext = path.extname(file).toLowerCase();
            const tag = `"${body.length.toString(16)}-${fs.statSync(file).mtimeMs.toString(16)}"`;
            const headers = {
                'Content-Type': types[ext] || 'application/octet-stream',
                'Cache-Control': maxAge > 0 ? `max-age=${maxAge}` : 'no-cache',
                ETag: tag,
            };
            if (request.headers['if-none-match'] === tag) {
                response.writeHead(304, headers).end();
                return;
            }
            if (gzip && !packed.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
                if (!compressed.has(file)) compressed.set(file, zlib.gzipSync(body));
                body = compressed.get(file);
                headers['Content-Encoding'] = 'gzip';
                headers['Vary'] = 'Accept-Encoding';
            }
            headers['Content-Length'] = body.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : body);
        });
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => {
            closedBytes += socket.bytesWritten;
            sockets.delete(socket);
        });
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

    const written = () => closedBytes + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0);
    return {
        url: `http://127.0.0.1:${server.address().port}`,
        requests,
        bytes: () => written() - countedFrom,
        resetCount() {
            countedFrom = written();
            requests.length = 0;
        },
        close() {
            server.closeAllConnections();
            return new Promise((resolve) => server.close(resolve));
        },
    };
}

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// Debian's chromium, headless, quiet on the network. The sandbox needs an unprivileged user:
// as root (CI) chromium refuses to start with it.
const browserOptions = {
    executablePath: chromiumPath,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
};

// A browser whose contexts are incognito ones: each test's storage starts empty.
function launch() {
    return playwright().chromium.launch(browserOptions);
}

// A browser on a profile folder of its own, as a player's is: its HTTP cache is on disk and
// keeps large files, which an incognito context's small in-memory one does not.
function launchProfile(folder, contextOptions) {
    return playwright().chromium.launchPersistentContext(folder, { ...browserOptions, ...contextOptions });
}

// One server of the game and one browser for all the tests of a file: `game.server` and
// `game.browser` once its tests run.
function sharedGame() {
    const game = {};
    before(async () => {
        game.server = await serve(webFolder);
        game.browser = await launch();
    });
    after(async () => {
        await game.browser?.close();
        await game.server?.close();
    });
    return game;
}

// A phone held upright: 390 × 844 CSS pixels at three device pixels each, with touch.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Every console line and uncaught error of a page, and waits for a line by its first word.
class PageLog {
    constructor(page) {
        page.pairsLog = this;
        this.lines = [];
        this.waiters = [];
        page.on('console', (message) => this.add(message.type(), message.text()));
        page.on('pageerror', (error) => this.add('pageerror', String(error)));
    }

    add(type, text) {
        this.lines.push({ type, text });
        this.waiters = this.waiters.filter((w) => !w.check());
    }

    errors() {
        return this.lines.filter((l) => l.type === 'error' || l.type === 'pageerror').map((l) => l.text);
    }

    // The rest of the first line from index `from` on that starts with `word`.
    find(word, from = 0) {
        for (let i = from; i < this.lines.length; ++i) {
            const text = this.lines[i].text;
            if (text === word || text.startsWith(word + ' ')) return { index: i, rest: text.slice(word.length + 1) };
        }
        return null;
    }

    // The game's own log lines (log=1) come as "info: TEXT".
    waitForInfo(word, options) {
        return this.waitFor('info: ' + word, options);
    }

    waitFor(word, { from = 0, timeout = 30000 } = {}) {
        return new Promise((resolve, reject) => {
            const waiter = {
                check: () => {
                    const found = this.find(word, from);
                    if (!found) return false;
                    clearTimeout(waiter.timer);
                    resolve(found);
                    return true;
                },
            };
            if (waiter.check()) return;
            waiter.timer = setTimeout(() => {
                this.waiters = this.waiters.filter((w) => w !== waiter);
                const last = this.lines.slice(-15).map((l) => `  ${l.type}: ${l.text.slice(0, 300)}`);
                reject(new Error(`no console line "${word}" in ${timeout} ms; the last lines:\n${last.join('\n')}`));
            }, timeout);
            this.waiters.push(waiter);
        });
    }
}

function address(server, params = {}) {
    const query = new URLSearchParams(params).toString();
    return `${server.url}/index.html${query ? '?' + query : ''}`;
}

// Opens the game in a new page of `context` and waits for its first drawn frame.
async function openGame(context, server, params = {}, { state = 'drawn' } = {}) {
    const page = await context.newPage();
    const log = new PageLog(page);
    await page.goto(address(server, params));
    await waitForState(page, state);
    return { page, log };
}

function waitForState(page, state, timeout = 30000) {
    return page.waitForFunction((s) => document.documentElement.dataset.pairs === s, state, { timeout });
}

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// The first truthy value of `probe()`, asked every 50 ms.
async function until(probe, what, timeout = 15000) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const value = await probe();
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`no ${what} in ${timeout} ms`);
        await sleep(50);
    }
}

// The game's named elements on screen now, in CSS pixels. An uncaught error in the page stops
// the game, and the rectangles with it: that error is the failure, not a timeout later.
async function rects(page) {
    const died = page.pairsLog && page.pairsLog.lines.find((l) => l.type === 'pageerror');
    if (died) throw new Error(`the page failed: ${died.text}`);
    return page.evaluate(() => window.pairsRects());
}

// The element called `name` (its name, or the end of its path) once it is on screen.
async function element(page, name, { timeout = 15000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const now = await rects(page);
        const found = (now.rects || []).filter((r) => r.name === name || r.path.endsWith('/' + name));
        if (found.length > 0) return found[0];
        if (Date.now() > deadline) {
            const names = (now.rects || []).map((r) => r.name).join(' ');
            throw new Error(`no element ${name} on ${now.scene} in ${timeout} ms; there are: ${names}`);
        }
        await sleep(50);
    }
}

function centre(r) {
    return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
}

// A finger's tap at the centre of the named element.
async function tap(page, name) {
    const { x, y } = centre(await element(page, name));
    await page.touchscreen.tap(x, y);
}

// A finger put down on `from`, moved in steps a frame apart, and lifted on `to`.
async function drag(page, from, to, steps = 15) {
    const a = centre(await element(page, from));
    const b = centre(await element(page, to));
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, p) =>
        cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
    await touch('touchStart', a);
    for (let i = 1; i <= steps; ++i) {
        await sleep(16);
        await touch('touchMove', { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
    }
    await sleep(16);
    await touch('touchEnd');
    await cdp.detach();
}

module.exports = {
    repo,
    webFolder,
    serve,
    launch,
    launchProfile,
    sharedGame,
    phone,
    PageLog,
    address,
    openGame,
    waitForState,
    sleep,
    until,
    rects,
    element,
    tap,
    drag,
};
