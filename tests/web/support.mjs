// What the browser tests and the server's test share: checks that are counted rather than
// thrown, the page's server (scripts/serve-web.mjs) started on a folder at a free port, and a
// request that gets the bytes as the server sends them.
import { spawn } from 'node:child_process';
import { request } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

let failed = 0;
// How the tests and the benchmark start Debian's Chromium: its path (CHROMIUM overrides it) and
// the flags for a quiet headless run with software WebGL; root needs --no-sandbox.
export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
export const chromiumFlags = ['--enable-unsafe-swiftshader', '--disable-background-networking',
                              '--disable-component-update', '--disable-sync', '--no-first-run',
                              '--disable-quic'];
if (process.getuid && process.getuid() === 0) chromiumFlags.push('--no-sandbox');

// The folder given after `name` on the command line (--page DIR, --work DIR), as an absolute
// path; a missing one stops the program with its usage line.
export function folderArgument(name, usage) {
  const at = process.argv.indexOf(name);
  if (at < 0 || !process.argv[at + 1]) throw new Error(`usage: ${usage} (${name} missing)`);
  return path.resolve(process.argv[at + 1]);
}

export function check(condition, what) {
  console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
  if (!condition) failed += 1;
}
export function failures() {
  return failed;
}

// Resolves with the server's process and the address it printed, once it listens.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, '../../scripts/serve-web.mjs'), '--port', '0', folder],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    server.stdout.on('data', (data) => {
      const address = /http:\/\/\S+/.exec(String(data));
      if (address) resolve({ server, address: address[0] });
    });
  });
}

// One request with exactly these headers to the server at `address` (a URL); the status, the
// headers and the body's bytes as sent (not unzipped).
export function fetchRaw(address, name, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const sent = request({ host: address.hostname, port: address.port, path: name, method, headers }, (reply) => {
      const chunks = [];
      reply.on('data', (chunk) => chunks.push(chunk));
      reply.on('end', () => resolve({ status: reply.statusCode, headers: reply.headers, body: Buffer.concat(chunks) }));
    });
    sent.on('error', reject);
    sent.end();
  });
}
