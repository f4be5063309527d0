// The browser build's whole page, every file of it as the page's server sends it to a browser
// that takes gzip (scripts/serve-web.mjs zips what shrinks, not the movie), stays within the
// budget of 1.0 MB.
//
//   node page_size_test.mjs --page build/web
import { readdirSync } from 'node:fs';
import path from 'node:path';

import { check, failures, fetchRaw, serve } from './support.mjs';

const kBudget = 1000 * 1000;

const at = process.argv.indexOf('--page');
if (at < 0 || !process.argv[at + 1]) throw new Error('usage: page_size_test.mjs --page DIR');
const pageDir = path.resolve(process.argv[at + 1]);

// Every file below the folder, as a path of the page ("/assets/media/Logo.mp4").
function files(folder, prefix = '') {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(path.join(folder, entry.name), `${prefix}/${entry.name}`)
                        : [`${prefix}/${entry.name}`]);
}

const started = await serve(pageDir);
try {
  const address = new URL(started.address);
  let total = 0;
  for (const name of files(pageDir)) {
    const reply = await fetchRaw(address, name, { headers: { 'Accept-Encoding': 'gzip' } });
    check(reply.status === 200, `${name} is served (${reply.status})`);
    console.log(`${name}: ${reply.body.length} bytes${reply.headers['content-encoding'] ? ' gzipped' : ''}`);
    total += reply.body.length;
  }
  for (const movie of ['/assets/media/Logo.mp4', '/assets/media/Logo-dark.mp4']) {
    check(files(pageDir).includes(movie), `the logo movie ${movie} is part of the page`);
  }
  check(total <= kBudget, `the whole page is sent in ${(total / 1e6).toFixed(3)} MB, within 1.0 MB`);
} finally {
  started.server.kill();
}
if (failures() > 0) process.exit(1);
