#!/usr/bin/env node
// Serves a folder (build/web by default) on localhost, as a static host would (gzip, ETag and
// revalidation), and prints the address. `node scripts/web_serve.js [FOLDER] [PORT]`; PORT 0
// takes a free one. `require("./web_serve.js").serve(folder, port, onListening)` gives the
// server to a test.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

function answer(folder, request, response) {
    let name;
    try {
        name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
        response.writeHead(400).end();
        return;
    }
    if (name.endsWith("/")) name += "index.html";
    // Nothing outside the folder is served, whatever the address says.
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep)) {
        response.writeHead(403).end();
        return;
    }
    fs.readFile(file, (error, body) => {
        if (error) {
            response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
            return;
        }
        const tag = '"' + crypto.createHash("sha1").update(body).digest("hex") + '"';
        const headers = {
            "Content-Type": types[path.extname(file)] || "application/octet-stream",
            "Cache-Control": "no-cache",
            "ETag": tag,
        };
        if (request.headers["if-none-match"] === tag) {
            response.writeHead(304, headers).end();
            return;
        }
        if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
            body = zlib.gzipSync(body);
            headers["Content-Encoding"] = "gzip";
        }
        response.writeHead(200, headers).end(body);
    });
}

function serve(folder, port, onListening) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => answer(root, request, response));
    server.listen(port, "127.0.0.1", () => onListening && onListening(server));
    return server;
}

module.exports = {serve};

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || path.join(__dirname, "..", "build", "web"));
    serve(folder, Number(process.argv[3] || 8080), (server) => {
        console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/`);
    });
}
