// What the browser test and the server's test share: checks that are counted rather than
// thrown, and the page's server (scripts/serve-web.mjs) started on a folder at a free port.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

let failed = 0;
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
