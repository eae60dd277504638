// Reads the 8-bit indexed PNG files of the program's screenshots: the pixel indices and the palette.
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters of an image with one byte per pixel.
function unfilter(data, width, height) {
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    const type = data[y * (width + 1)];
    for (let x = 0; x < width; ++x) {
      const raw = data[y * (width + 1) + 1 + x];
      const a = x > 0 ? out[y * width + x - 1] : 0;
      const b = y > 0 ? out[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      out[y * width + x] = (raw + predictor) & 0xff;
    }
  }
  return out;
}

export function readIndexedPng(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error('not a PNG file');
  let width = 0, height = 0, bitDepth = 0, colourType = 0;
  const palette = [];
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      bitDepth = body[8];
      colourType = body[9];
    } else if (type === 'PLTE') {
      for (let i = 0; i < length; i += 3) palette.push([body[i], body[i + 1], body[i + 2]]);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  if (bitDepth !== 8 || colourType !== 3) throw new Error(`not an 8-bit indexed PNG (${bitDepth}, ${colourType})`);
  return { width, height, palette, indices: unfilter(inflateSync(Buffer.concat(data)), width, height) };
}
