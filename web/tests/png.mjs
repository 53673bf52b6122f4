// Reads 8-bit PNG pictures (grey, RGB, RGBA, with or without alpha; not interlaced), enough for
// the screenshots Chromium and the window host write, and compares two of them.
import zlib from "node:zlib";

const channelsOf = { 0: 1, 2: 3, 4: 2, 6: 4 };

export function readPng(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error("not a PNG file");
  let width = 0;
  let height = 0;
  let colourType = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0 || !(colourType in channelsOf)) {
        throw new Error("only 8-bit, non-interlaced grey, RGB and RGBA pictures are read");
      }
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  const channels = channelsOf[colourType];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      const from = x * channels;
      const to = (y * width + x) * 4;
      if (channels <= 2) {
        pixels.fill(line[from], to, to + 3);
        pixels[to + 3] = channels === 2 ? line[from + 1] : 255;
      } else {
        pixels[to] = line[from];
        pixels[to + 1] = line[from + 1];
        pixels[to + 2] = line[from + 2];
        pixels[to + 3] = channels === 4 ? line[from + 3] : 255;
      }
    }
    previous = line;
  }
  return { width, height, pixels };
}

// How far apart two pictures of the same size are: the mean difference of their colour values
// (0 to 255), and the share of pixels whose largest channel difference passes `far`.
export function comparePictures(a, b, far = 48) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let total = 0;
  let farPixels = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    let largest = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.pixels[i + c] - b.pixels[i + c]);
      total += d;
      if (d > largest) largest = d;
    }
    if (largest > far) farPixels++;
  }
  const count = a.width * a.height;
  return { meanDifference: total / (count * 3), farShare: farPixels / count };
}
