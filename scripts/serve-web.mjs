#!/usr/bin/env node
// Serves a folder (the browser build, build/web/) as a static host would: the right types, gzip
// for the files that shrink with it, and byte ranges of every file (browsers ask for ranges of
// the movie). Only files inside the folder are served: a symbolic link that leads out of it is
// refused.
//
//   node scripts/serve-web.mjs [--port N] [--host ADDRESS] [FOLDER]
//
// Prints the address once it listens; says so clearly when the port is taken.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.mp4': 'video/mp4',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};
const compressed = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.txt',
                            '.ttf']);

function usage(problem) {
  console.error(`serve-web: ${problem}\nusage: serve-web.mjs [--port N] [--host ADDRESS] [FOLDER]`);
  process.exit(2);
}

function parse(argv) {
  const options = { port: 8000, host: '127.0.0.1', root: 'build/web' };
  for (let i = 0; i < argv.length; ++i) {
    const argument = argv[i];
    if (argument === '--port') {
      const port = Number(argv[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        usage(`--port takes a whole number from 0 to 65535, got ${JSON.stringify(argv[i] ?? '')}`);
      }
      options.port = port;
    } else if (argument === '--host') {
      if (!argv[i + 1]) usage('--host takes an address');
      options.host = argv[++i];
    } else if (argument.startsWith('-')) {
      usage(`unknown option ${JSON.stringify(argument)}`);
    } else {
      options.root = argument;
    }
  }
  return options;
}

const options = parse(process.argv.slice(2));
const root = path.resolve(options.root);
let realRoot;
try {
  if (!(await fs.stat(root)).isDirectory()) usage(`${root} is not a folder`);
  realRoot = await fs.realpath(root);
} catch {
  usage(`${root} does not exist; build the page first (./scripts/web builds it)`);
}

const inside = (folder, file) => file === folder || file.startsWith(folder + path.sep);

// The byte range a Range header asks of a file of `size` bytes: { start, end } (end included),
// 'unsatisfiable', or null to send the whole file (no header, several ranges or a header that
// is not a single byte range, which a server may ignore).
function byteRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(header ?? '');
  if (!match || (match[1] === '' && match[2] === '')) return null;
  if (match[1] === '') {
    const suffix = Number(match[2]);
    if (suffix === 0 || size === 0) return 'unsatisfiable';
    return { start: Math.max(0, size - suffix), end: size - 1 };
  }
  const start = Number(match[1]);
  const end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  if (match[2] !== '' && Number(match[2]) < start) return null;
  if (start >= size) return 'unsatisfiable';
  return { start, end };
}

async function respond(request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch {
    response.writeHead(400).end('bad address');
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!inside(root, file)) {
    response.writeHead(403).end('outside the served folder');
    return;
  }
  // What the name leads to once every symbolic link is followed must lie in the folder too.
  let real;
  let stat;
  try {
    real = await fs.realpath(file);
    stat = await fs.stat(real);
  } catch {
    response.writeHead(404).end('not found');
    return;
  }
  if (!inside(realRoot, real)) {
    response.writeHead(403).end('outside the served folder');
    return;
  }
  if (!stat.isFile()) {
    response.writeHead(404).end('not found');
    return;
  }
  const extension = path.extname(file).toLowerCase();
  const headers = {
    'Content-Type': types[extension] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    'Accept-Ranges': 'bytes',
  };
  const range = byteRange(request.headers.range, stat.size);
  if (range === 'unsatisfiable') {
    headers['Content-Range'] = `bytes */${stat.size}`;
    response.writeHead(416, headers).end();
    return;
  }
  // A range is of the file's own bytes, so it is sent as they are.
  const gzip = !range && compressed.has(extension) &&
               /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
  if (gzip) {
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
  } else if (range) {
    headers['Content-Range'] = `bytes ${range.start}-${range.end}/${stat.size}`;
    headers['Content-Length'] = range.end - range.start + 1;
  } else {
    headers['Content-Length'] = stat.size;
  }
  response.writeHead(range ? 206 : 200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const body = createReadStream(real, range ? { start: range.start, end: range.end } : {});
  body.on('error', () => response.destroy());
  (gzip ? body.pipe(createGzip({ level: 9 })) : body).pipe(response);
}

const server = createServer((request, response) => {
  respond(request, response).catch(() => response.destroy());
});
server.on('error', (error) => {
  if (error.code === 'EADDRINUSE') {
    console.error(`serve-web: port ${options.port} is already in use; choose another with --port N`);
  } else {
    console.error(`serve-web: cannot listen on ${options.host}:${options.port}: ${error.message}`);
  }
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const shown = options.host.includes(':') ? `[${options.host}]` : options.host;
  console.log(`Serving ${root} at http://${shown === '127.0.0.1' ? 'localhost' : shown}:${port}/`);
});
