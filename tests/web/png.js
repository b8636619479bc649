'use strict';
// Reads the 8-bit, non-interlaced PNGs that chromium's screenshots and the game's own are, into
// RGBA pixels: enough to tell a drawn frame from a blank one and to compare two screens.
const zlib = require('node:zlib');

const channelsOf = { 0: 1, 2: 3, 4: 2, 6: 4 };

function decode(buffer) {
    if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let width = 0;
    let height = 0;
    let channels = 0;
    const idat = [];
    for (let at = 8; at < buffer.length; ) {
        const length = buffer.readUInt32BE(at);
        const type = buffer.toString('latin1', at + 4, at + 8);
        const data = buffer.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            const depth = data[8];
            channels = channelsOf[data[9]];
            if (depth !== 8 || !channels || data[12] !== 0) throw new Error('unsupported PNG');
        } else if (type === 'IDAT') {
            idat.push(data);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? out[x - channels] : 0;
            const b = up[x];
            const c = x >= channels ? up[x - channels] : 0;
            let p = 0;
            if (filter === 1) p = a;
            else if (filter === 2) p = b;
            else if (filter === 3) p = (a + b) >> 1;
            else if (filter === 4) {
                const pa = Math.abs(b - c);
                const pb = Math.abs(a - c);
                const pc = Math.abs(a + b - 2 * c);
                p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[x] = (line[x] + p) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        const s = rows.subarray(i * channels, (i + 1) * channels);
        const grey = channels <= 2;
        rgba[i * 4] = s[0];
        rgba[i * 4 + 1] = grey ? s[0] : s[1];
        rgba[i * 4 + 2] = grey ? s[0] : s[2];
        rgba[i * 4 + 3] = channels === 4 ? s[3] : channels === 2 ? s[1] : 255;
    }
    return { width, height, rgba };
}

// How many different colours the picture holds, counting up to `limit`.
function colours(image, limit = 1000) {
    const seen = new Set();
    for (let i = 0; i < image.rgba.length && seen.size < limit; i += 4) seen.add(image.rgba.readUInt32BE(i));
    return seen.size;
}

module.exports = { decode, colours };
