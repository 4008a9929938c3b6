// The page's icons, drawn here from the game's look (a yellow bus under the menu's sky, on its
// grass): no outside art. Each picture is a list of flat shapes painted in order, every pixel
// sampled 4x4 times so the edges are smooth; written as RGBA PNGs.
import { crc32, deflateSync } from "node:zlib";

const kSky = [140, 191, 242, 255];
const kGrass = [86, 170, 72, 255];
const kBody = [246, 190, 24, 255];
const kStripe = [214, 120, 20, 255];
const kGlass = [29, 43, 69, 255];
const kTyre = [36, 36, 40, 255];
const kHub = [190, 196, 204, 255];
const kLamp = [255, 248, 210, 255];

const box = (x0, y0, x1, y1, r = 0) => (x, y) => {
  const dx = Math.max(x0 + r - x, 0, x - (x1 - r));
  const dy = Math.max(y0 + r - y, 0, y - (y1 - r));
  return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
};
const disc = (cx, cy, r) => (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;

/// The bus seen from the side, facing right, inside the middle 64 % (a maskable icon's safe
/// circle holds it whole); coordinates are fractions of the icon's size.
function busShapes() {
  const shapes = [
    [box(0, 0.7, 1, 1), kGrass],
    [box(0.17, 0.34, 0.83, 0.67, 0.05), kBody],
    [box(0.17, 0.56, 0.83, 0.6), kStripe],
  ];
  for (let i = 0; i < 5; ++i) shapes.push([box(0.21 + i * 0.1, 0.39, 0.29 + i * 0.1, 0.5, 0.012), kGlass]);
  shapes.push([box(0.72, 0.39, 0.8, 0.55, 0.015), kGlass]);
  shapes.push([box(0.79, 0.6, 0.83, 0.64, 0.01), kLamp]);
  for (const cx of [0.32, 0.68]) {
    shapes.push([disc(cx, 0.67, 0.07), kTyre]);
    shapes.push([disc(cx, 0.67, 0.03), kHub]);
  }
  return shapes;
}

/// `rounded`: the icon's own rounded square, clear outside it; else the whole square is painted
/// (maskable icons and the Apple touch icon, which the system rounds itself).
function draw(size, { rounded }) {
  const shapes = [[rounded ? box(0, 0, 1, 1, 0.18) : () => true, kSky], ...busShapes()];
  const clip = rounded ? box(0, 0, 1, 1, 0.18) : () => true;
  const pixels = Buffer.alloc(size * size * 4);
  const kSamples = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < kSamples; ++sy) {
        for (let sx = 0; sx < kSamples; ++sx) {
          const x = (px + (sx + 0.5) / kSamples) / size, y = (py + (sy + 0.5) / kSamples) / size;
          if (!clip(x, y)) continue;
          let colour = null;
          for (const [inside, fill] of shapes) if (inside(x, y)) colour = fill;
          if (!colour) continue;
          // Premultiplied, so the smoothed edge against a clear corner keeps its colour.
          for (let c = 0; c < 3; ++c) sum[c] += colour[c];
          sum[3] += 255;
        }
      }
      const at = (py * size + px) * 4;
      const alpha = sum[3] / (kSamples * kSamples);
      for (let c = 0; c < 3; ++c) pixels[at + c] = sum[3] ? Math.round((sum[c] / sum[3]) * 255) : 0;
      pixels[at + 3] = Math.round(alpha);
    }
  }
  return png(size, size, pixels);
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])) >>> 0, 0);
  return Buffer.concat([head, data, tail]);
}

/// An 8-bit RGBA PNG of `rgba` (rows top to bottom).
export function png(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

/// Every icon the page and its manifest name: site path, PNG bytes.
export function drawIcons() {
  return {
    "favicon.png": draw(48, { rounded: true }),
    "icons/icon-192.png": draw(192, { rounded: true }),
    "icons/icon-512.png": draw(512, { rounded: true }),
    "icons/maskable-192.png": draw(192, { rounded: false }),
    "icons/maskable-512.png": draw(512, { rounded: false }),
    "icons/apple-touch-icon.png": draw(180, { rounded: false }),
  };
}
