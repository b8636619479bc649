#!/usr/bin/env node
// Serves a folder (build/web by default) on localhost, as a static host would, and prints the
// address. `node scripts/web_serve.js [FOLDER] [PORT]`; PORT 0 takes a free one.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const folder = path.resolve(process.argv[2] || path.join(__dirname, "..", "build", "web"));
const port = Number(process.argv[3] || 8080);
const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

const server = http.createServer((request, response) => {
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
        const headers = {
            "Content-Type": types[path.extname(file)] || "application/octet-stream",
            "Cache-Control": "no-cache",
        };
        if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
            body = zlib.gzipSync(body);
            headers["Content-Encoding"] = "gzip";
        }
        response.writeHead(200, headers).end(body);
    });
});
server.listen(port, "127.0.0.1", () => {
    console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/`);
});
