// The browser's figure for scripts/bench: what the page costs at rest in headless Chromium
// (Debian's, driven by playwright-core from tests/web). In turn, PAIRS times: the page with
// `?skip-intro&seed=N` (--seed, 1 by default) in a fresh browser context until its first frame
// (Module.firstFrameAt), then SETTLE seconds more, then the CPU (user + system, /proc/PID/stat) of Chromium's renderer and
// GPU processes over SECONDS seconds; and a blank page (about:blank) measured the same way. Prints
// one line a run, "board CORES" or "blank CORES" (CPU seconds per second of the two kinds of
// process together), for the caller to take the medians of.
//
//   node bench/browser_idle.mjs --page build/web [--pairs N] [--seconds S] [--settle S]
//                               [--seed N] [--viewport WIDTHxHEIGHT@SCALE]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// playwright-core lives with the browser test's packages (scripts/install-deps puts it there).
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const { chromiumFlags, chromiumPath, serve } = await import(path.join(root, 'tests/web/support.mjs'));

function usage(problem) {
  console.error(`browser_idle: ${problem}\nusage: browser_idle.mjs --page DIR [--pairs N] ` +
                '[--seconds S] [--settle S] [--seed N] [--viewport WIDTHxHEIGHT@SCALE]');
  process.exit(2);
}
function option(name, fallback, pattern) {
  const at = process.argv.indexOf(name);
  if (at < 0) return fallback;
  const value = process.argv[at + 1];
  if (value === undefined || !pattern.test(value)) usage(`${name} wants ${pattern}`);
  return value;
}
const number = /^[0-9]+(\.[0-9]+)?$/;
const pageDir = option('--page', null, /./);
if (!pageDir) usage('--page missing');
const pairs = Number(option('--pairs', '3', /^[1-9][0-9]*$/));
const seconds = Number(option('--seconds', '20', number));
const settle = Number(option('--settle', '2', number));
const seed = option('--seed', '1', /^[0-9]+$/);
const [, width, height, scale] =
    /^([1-9][0-9]*)x([1-9][0-9]*)@([0-9]+(?:\.[0-9]+)?)$/.exec(option('--viewport', '540x960@1', /@/)) ||
    usage('--viewport wants WIDTHxHEIGHT@SCALE');
if (!(seconds > 0) || !(Number(scale) > 0)) usage('--seconds and the scale must be more than 0');

const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

// The processes under PID (its children, theirs, and so on), by /proc's parent links.
function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // The process ended while the list was read.
    }
  }
  const found = [];
  const stack = [pid];
  while (stack.length) {
    for (const child of children.get(stack.pop()) || []) {
      found.push(child);
      stack.push(child);
    }
  }
  return found;
}

// CPU seconds so far of each renderer and GPU process of the browser, by pid.
function chromiumCpu() {
  const cpu = new Map();
  for (const pid of descendants(process.pid)) {
    try {
      // Chromium rewrites its command line, so the arguments may come apart by spaces, not NULs.
      const type = /(?:^|[\s\0])--type=([a-z-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
      if (!type || (type[1] !== 'renderer' && type[1] !== 'gpu-process')) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // The process ended while it was read.
    }
  }
  return cpu;
}

// CPU seconds per second of those processes over the next `seconds`; a process that starts in
// the window counts from nothing, one that ends in it is lost (none do at rest).
async function coresOver() {
  const before = chromiumCpu();
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = chromiumCpu();
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let used = 0;
  for (const [pid, total] of after) used += total - (before.get(pid) || 0);
  return used / elapsed;
}

const { server, address } = await serve(path.resolve(pageDir));
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
try {
  const viewport = { width: Number(width), height: Number(height) };
  for (let run = 0; run < pairs; ++run) {
    for (const kind of ['board', 'blank']) {
      const context = await browser.newContext({ viewport, deviceScaleFactor: Number(scale) });
      const page = await context.newPage();
      if (kind === 'board') {
        await page.goto(`${address}?skip-intro&seed=${seed}`);
        await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 60000 });
      } else {
        await page.goto('about:blank');
      }
      await page.waitForTimeout(settle * 1000);
      console.log(`${kind} ${(await coresOver()).toFixed(4)}`);
      await context.close();
    }
  }
} finally {
  await browser.close();
  server.kill();
}
