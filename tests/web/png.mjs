// Reads the 8-bit indexed PNG files of the program's screenshots (the pixel indices and the palette), and the
// browser's screenshots of the page (8-bit RGB or RGBA).
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters of an image with bytesPerPixel bytes of one byte each per pixel.
function unfilter(data, width, height, bytesPerPixel = 1) {
  const stride = width * bytesPerPixel;
  const out = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const type = data[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const raw = data[y * (stride + 1) + 1 + x];
      const a = x >= bytesPerPixel ? out[y * stride + x - bytesPerPixel] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bytesPerPixel && y > 0 ? out[(y - 1) * stride + x - bytesPerPixel] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      out[y * stride + x] = (raw + predictor) & 0xff;
    }
  }
  return out;
}

function readChunks(bytes) {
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
  return { width, height, bitDepth, colourType, palette, data: inflateSync(Buffer.concat(data)) };
}

export function readIndexedPng(bytes) {
  const { width, height, bitDepth, colourType, palette, data } = readChunks(bytes);
  if (bitDepth !== 8 || colourType !== 3) throw new Error(`not an 8-bit indexed PNG (${bitDepth}, ${colourType})`);
  return { width, height, palette, indices: unfilter(data, width, height) };
}

// The pixels as R, G, B bytes in rows.
export function readRgbPng(bytes) {
  const { width, height, bitDepth, colourType, data } = readChunks(bytes);
  const channels = { 2: 3, 6: 4 }[colourType];
  if (bitDepth !== 8 || !channels) throw new Error(`not an 8-bit RGB or RGBA PNG (${bitDepth}, ${colourType})`);
  const pixels = unfilter(data, width, height, channels);
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0, j = 0; j < rgb.length; i += channels, j += 3) rgb.set(pixels.subarray(i, i + 3), j);
  return { width, height, rgb };
}
