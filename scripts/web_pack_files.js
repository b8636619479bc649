'use strict';
// Packs files for the page to put into the program's file system when it needs them: a 4-byte
// little-endian header length, the header (JSON: [{path, size}], in order), then the bytes.
//   node scripts/web_pack_files.js OUT.pack FOLDER MOUNT FILE...
// FILE is relative to FOLDER; the program sees it at MOUNT/FILE.
const fs = require('node:fs');
const path = require('node:path');

const [out, folder, mount, ...files] = process.argv.slice(2);
if (!out || !folder || !mount || files.length === 0) {
    console.error('usage: web_pack_files.js OUT.pack FOLDER MOUNT FILE...');
    process.exit(2);
}
const bodies = files.map((file) => fs.readFileSync(path.join(folder, file)));
const header = Buffer.from(JSON.stringify(
    files.map((file, i) => ({ path: `${mount}/${file}`, size: bodies[i].length }))));
const length = Buffer.alloc(4);
length.writeUInt32LE(header.length);
fs.writeFileSync(out, Buffer.concat([length, header, ...bodies]));
