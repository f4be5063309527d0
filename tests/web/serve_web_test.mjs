// The page's server (scripts/serve-web.mjs) on a folder of its own: symbolic links that lead out
// of the served folder are refused while one inside it is followed, and byte ranges come back
// as a video element asks for them (206 with Content-Range, 416 past the end), for every file.
//
//   node serve_web_test.mjs --work DIR
import { mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { check, failures, fetchRaw, serve } from './support.mjs';

const at = process.argv.indexOf('--work');
if (at < 0 || !process.argv[at + 1]) throw new Error('usage: serve_web_test.mjs --work DIR');
const work = path.resolve(process.argv[at + 1]);

// The folder: a page, a "movie" of 1000 known bytes and an empty file inside; a secret beside
// it; links out of it (to a file, to a folder) and one within it. The server is given the
// folder through a link of its own, as a build folder reached through a link would be.
rmSync(work, { recursive: true, force: true });
const served = path.join(work, 'served');
const outside = path.join(work, 'outside');
mkdirSync(served, { recursive: true });
mkdirSync(outside, { recursive: true });
const secret = 'the secret outside the folder';
writeFileSync(path.join(outside, 'secret.txt'), secret);
const movie = Buffer.from(Array.from({ length: 1000 }, (_, i) => i % 251));
writeFileSync(path.join(served, 'Logo.mp4'), movie);
const page = '<!doctype html><title>page</title>' + 'x'.repeat(500);
writeFileSync(path.join(served, 'index.html'), page);
writeFileSync(path.join(served, 'empty.data'), '');
symlinkSync(path.join(outside, 'secret.txt'), path.join(served, 'leak.txt'));
symlinkSync('../outside', path.join(served, 'elsewhere'));
symlinkSync('Logo.mp4', path.join(served, 'same-movie.mp4'));
symlinkSync(served, path.join(work, 'served-link'));

const started = await serve(path.join(work, 'served-link'));
const { server } = started;
const address = new URL(started.address);
try {
  // --- links -----------------------------------------------------------------------------------
  for (const name of ['/leak.txt', '/elsewhere/secret.txt', '/%2e%2e/outside/secret.txt',
                      '/../outside/secret.txt']) {
    const reply = await fetchRaw(address, name);
    check((reply.status === 403 || reply.status === 404) && !reply.body.toString().includes(secret),
          `${name} is refused (${reply.status})`);
  }
  const linked = await fetchRaw(address, '/same-movie.mp4');
  check(linked.status === 200 && linked.body.equals(movie), 'a link within the folder is followed');
  const whole = await fetchRaw(address, '/Logo.mp4');
  check(whole.status === 200 && whole.body.equals(movie) && whole.headers['accept-ranges'] === 'bytes',
        'a whole file says that it takes ranges');

  // --- ranges ----------------------------------------------------------------------------------
  const ranges = [
    { range: 'bytes=0-9', start: 0, end: 9 },
    { range: 'bytes=990-', start: 990, end: 999 },
    { range: 'bytes=-5', start: 995, end: 999 },
    { range: 'bytes=-5000', start: 0, end: 999 },
    { range: 'bytes=500-99999', start: 500, end: 999 },
    { range: 'bytes=999-999', start: 999, end: 999 },
  ];
  for (const { range, start, end } of ranges) {
    const reply = await fetchRaw(address, '/Logo.mp4', { headers: { Range: range } });
    check(reply.status === 206 && reply.headers['content-range'] === `bytes ${start}-${end}/1000` &&
          reply.body.equals(movie.subarray(start, end + 1)) && Number(reply.headers['content-length']) === end - start + 1,
          `${range} gives bytes ${start} to ${end} (${reply.status} ${reply.headers['content-range']})`);
  }
  for (const [name, range, size] of [['/Logo.mp4', 'bytes=1000-', 1000], ['/Logo.mp4', 'bytes=-0', 1000],
                                     ['/empty.data', 'bytes=0-', 0]]) {
    const reply = await fetchRaw(address, name, { headers: { Range: range } });
    check(reply.status === 416 && reply.headers['content-range'] === `bytes */${size}`,
          `${range} of ${name} cannot be satisfied (${reply.status})`);
  }
  for (const range of ['bytes=5-2', 'bytes=0-1,5-6', 'lines=1-2', 'bytes=x-']) {
    const reply = await fetchRaw(address, '/Logo.mp4', { headers: { Range: range } });
    check(reply.status === 200 && reply.body.equals(movie), `'${range}' is ignored: the whole file comes`);
  }
  const compressed = await fetchRaw(address, '/index.html', { headers: { Range: 'bytes=0-14', 'Accept-Encoding': 'gzip' } });
  check(compressed.status === 206 && !compressed.headers['content-encoding'] &&
        compressed.body.toString() === page.slice(0, 15), 'a range of a file sent gzipped is of its own bytes');
  const head = await fetchRaw(address, '/Logo.mp4', { method: 'HEAD', headers: { Range: 'bytes=10-19' } });
  check(head.status === 206 && head.headers['content-range'] === 'bytes 10-19/1000' && head.body.length === 0,
        'HEAD with a range answers the headers alone');
  const through = await fetchRaw(address, '/same-movie.mp4', { headers: { Range: 'bytes=1-2' } });
  check(through.status === 206 && through.body.equals(movie.subarray(1, 3)), 'a linked file gives ranges too');
} finally {
  server.removeAllListeners('exit');
  server.kill();
}
console.log(failures() === 0 ? 'all checks passed' : `${failures()} check(s) failed`);
process.exit(failures() === 0 ? 0 : 1);
