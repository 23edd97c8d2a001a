// After the link, what the page, its server and its service worker need beside the runtime's files:
//   node pack.mjs BUILD_WEB LAUNCH_PICTURE
// - gillwick-files.json: each file the game fetches, with its size and a hash of its contents; the
//   page asks for NAME?v=HASH, an address whose contents never change (served immutable);
// - gzip and Brotli copies of those files and of the page (made again only when the file is newer);
// - the web app manifest and its icons, cut from the launch picture around the fish;
// - sw.js, the service worker, carrying the build's version.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { decodePng, encodePng } from './png-io.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [folder, launchPicture] = process.argv.slice(2);
if (!folder || !launchPicture) {
  console.error('usage: node pack.mjs BUILD_WEB LAUNCH_PICTURE');
  process.exit(2);
}

const GAME_FILES = ['gillwick.js', 'gillwick.wasm', 'gillwick.data'];
const FONT_FILES = ['ko', 'zh', 'ja'].flatMap((l) => [`gillwick-font-${l}.js`, `gillwick-font-${l}.data`]);
const ICON_SIZES = [192, 512];
// The square of the launch picture (640 x 1136) that holds the fish.
const ICON_CROP = { x: 80, y: 255, size: 400 };
const THEME = '#f36f2a';
const BACKGROUND = '#10121c';

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const newer = (a, b) => existsSync(b) && statSync(b).mtimeMs >= statSync(a).mtimeMs;

function compress(name) {
  const file = path.join(folder, name);
  const bytes = readFileSync(file);
  if (!newer(file, file + '.gz')) writeFileSync(file + '.gz', gzipSync(bytes, { level: 9 }));
  if (!newer(file, file + '.br')) {
    writeFileSync(file + '.br', brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
  }
}

// Box-filtered scaling of a square crop: each icon pixel averages the source pixels it covers.
function icon(picture, size) {
  const rgba = Buffer.alloc(size * size * 4);
  const scale = ICON_CROP.size / size;
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const x0 = ICON_CROP.x + x * scale, y0 = ICON_CROP.y + y * scale;
      const sum = [0, 0, 0, 0];
      let count = 0;
      for (let sy = Math.floor(y0); sy < Math.max(Math.floor(y0) + 1, Math.ceil(y0 + scale)); ++sy) {
        for (let sx = Math.floor(x0); sx < Math.max(Math.floor(x0) + 1, Math.ceil(x0 + scale)); ++sx) {
          const p = (sy * picture.width + sx) * 4;
          for (let c = 0; c < 4; ++c) sum[c] += picture.rgba[p + c];
          ++count;
        }
      }
      for (let c = 0; c < 4; ++c) rgba[(y * size + x) * 4 + c] = Math.round(sum[c] / count);
    }
  }
  return encodePng({ width: size, height: size, rgba });
}

const files = {};
for (const name of [...GAME_FILES, ...FONT_FILES]) {
  const bytes = readFileSync(path.join(folder, name));
  files[name] = { size: bytes.length, hash: hashOf(bytes) };
  compress(name);
}

const picture = decodePng(readFileSync(launchPicture));
const icons = ICON_SIZES.map((size) => {
  const name = `gillwick-icon-${size}.png`;
  writeFileSync(path.join(folder, name), icon(picture, size));
  return { src: name, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
});
const manifest = {
  name: 'Gillwick',
  short_name: 'Gillwick',
  description: 'A fish runs round a clock face, jumps the traps and keeps ahead of Zirur.',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  theme_color: THEME,
  background_color: BACKGROUND,
  icons,
};
writeFileSync(path.join(folder, 'gillwick.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

const list = JSON.stringify({ files }, null, 2) + '\n';
writeFileSync(path.join(folder, 'gillwick-files.json'), list);
const page = readFileSync(path.join(folder, 'gillwick.html'));
const version = hashOf(Buffer.concat([Buffer.from(list), page]));
const worker = readFileSync(path.join(here, 'sw.js'), 'utf8').replace('@VERSION@', version);
writeFileSync(path.join(folder, 'sw.js'), worker);
compress('gillwick.html');
console.log(`packed ${Object.keys(files).length} files, version ${version}`);
