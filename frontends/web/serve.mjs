// Serves the browser build on this machine only (127.0.0.1), for a person or a test.
//   node serve.mjs FOLDER [PORT]      PORT 0 (the default) takes any free port
// Prints one line saying where to open the game. Only files inside FOLDER are served.
//
// A file asked for as NAME?v=HASH, where HASH is the file's own in gillwick-files.json, never
// changes at that address: it is served immutable. Everything else must be revalidated, which the
// validators (ETag, Last-Modified) answer with 304. A file with a Brotli or gzip copy beside it
// (made by pack.mjs) is sent compressed where the browser takes that encoding.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The hashes of gillwick-files.json, read again when the file changes.
let hashes = { mtimeMs: -1, files: {} };
async function currentHashes(root) {
  try {
    const list = path.join(root, 'gillwick-files.json');
    const stat = await fs.stat(list);
    if (stat.mtimeMs !== hashes.mtimeMs)
      hashes = { mtimeMs: stat.mtimeMs, files: JSON.parse(await fs.readFile(list, 'utf8')).files || {} };
  } catch {
    hashes = { mtimeMs: -1, files: {} };
  }
  return hashes.files;
}

// The copy to send: the smallest encoding the browser accepts that is there and not older.
async function chooseCopy(file, stat, accepted) {
  for (const [encoding, suffix] of ENCODINGS) {
    if (!accepted.includes(encoding)) continue;
    try {
      const copy = await fs.stat(file + suffix);
      if (copy.isFile() && copy.mtimeMs >= stat.mtimeMs) return { path: file + suffix, stat: copy, encoding };
    } catch {
      // no such copy
    }
  }
  return { path: file, stat, encoding: null };
}

export function startServer(folder, port = 0) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    let version = null;
    try {
      const url = new URL(request.url, 'http://localhost');
      name = decodeURIComponent(url.pathname);
      version = url.searchParams.get('v');
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name === '/') name = '/gillwick.html';
    const file = path.resolve(root, '.' + name);
    // A name that climbs out of the folder (.., an encoded slash) is never served.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error('not a file');
      const accepted = String(request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
      const copy = await chooseCopy(file, stat, accepted);
      const known = (await currentHashes(root))[path.relative(root, file)];
      const immutable = version !== null && known !== undefined && known.hash === version;
      const tag = `"${copy.stat.size.toString(16)}-${Math.floor(copy.stat.mtimeMs).toString(16)}${copy.encoding ? '-' + copy.encoding : ''}"`;
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': immutable ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: tag,
        'Last-Modified': new Date(stat.mtimeMs).toUTCString(),
        Vary: 'Accept-Encoding',
        // A page in a sandboxed frame has no origin of its own: its fetches are cross-origin.
        'Access-Control-Allow-Origin': '*',
      };
      if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
      const match = request.headers['if-none-match'];
      const since = Date.parse(request.headers['if-modified-since'] || '');
      const fresh = match !== undefined
        ? match.split(',').map((t) => t.trim().replace(/^W\//, '')).includes(tag)
        : Number.isFinite(since) && Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000);
      if (fresh) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = copy.stat.size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      createReadStream(copy.path).pipe(response);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [folder, portText = '0'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    await fs.access(path.join(folder, 'gillwick.html'));
  } catch {
    console.error(`serve: no gillwick.html in ${folder}: build the web tree first`);
    process.exit(1);
  }
  const server = await startServer(folder, port).catch((e) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
  console.log(`Gillwick is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops the server)`);
}
