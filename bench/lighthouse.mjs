// Lighthouse on the browser build, for scripts/lighthouse: serves the folder as a static host
// would (scripts/serve-web.mjs), runs Lighthouse (pinned in bench/lighthouse/) with Debian's
// Chromium on `?skip-intro` for each profile, and prints one line a profile with each
// category's score and the loading figures:
//
//   lighthouse mobile performance=0.93 accessibility=1.00 best-practices=1.00 seo=1.00
//     fcp_ms=… lcp_ms=… tbt_ms=… max_fid_ms=… mainthread_ms=… bootup_ms=… page_kb=…
//
// A figure Lighthouse could not measure prints as "-" followed by its reason in brackets
// (for example lcp_ms=-(NO_LCP)). The reports themselves are kept in --out (JSON).
//
//   node bench/lighthouse.mjs --page build/web [--profiles mobile,desktop] [--out DIR]
//                             [--query STRING]
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { serve } = await import(path.join(root, 'tests/web/support.mjs'));
const cli = path.join(root, 'bench/lighthouse/node_modules/lighthouse/cli/index.js');

function usage(problem) {
  console.error(`lighthouse: ${problem}\nusage: lighthouse.mjs --page DIR ` +
                '[--profiles mobile,desktop] [--out DIR] [--query STRING]');
  process.exit(2);
}
function option(name, fallback) {
  const at = process.argv.indexOf(name);
  if (at < 0) return fallback;
  if (at + 1 >= process.argv.length) usage(`${name} needs a value`);
  return process.argv[at + 1];
}

const page = option('--page', null) ?? usage('--page is missing');
const out = option('--out', path.join(root, 'build/lighthouse'));
const query = option('--query', 'skip-intro');
const profiles = option('--profiles', 'mobile,desktop').split(',');
for (const profile of profiles) {
  if (profile !== 'mobile' && profile !== 'desktop') usage(`unknown profile '${profile}'`);
}
mkdirSync(out, { recursive: true });

function run(file, args) {
  return new Promise((resolve, reject) => {
    const env = { ...process.env, CHROME_PATH: process.env.CHROME_PATH ?? '/usr/bin/chromium' };
    execFile(process.execPath, [file, ...args], { env }, (error, stdout, stderr) =>
      error ? reject(new Error(stderr.trim() || error.message)) : resolve());
  });
}

function figure(report, id, scale = 1) {
  const audit = report.audits[id];
  if (!audit) return '-(absent)';
  if (audit.numericValue === undefined) return `-(${audit.errorMessage ?? 'not measured'})`;
  return String(Math.round(audit.numericValue * scale));
}

function score(report, id) {
  const category = report.categories[id];
  return category?.score === null || category?.score === undefined ? '-' : category.score.toFixed(2);
}

const { server, address } = await serve(page);
try {
  for (const profile of profiles) {
    const file = path.join(out, `${profile}.json`);
    try {
      await run(cli, [
      new URL(`?${query}`, address).href,
      '--chrome-flags=--headless=new --no-sandbox --enable-unsafe-swiftshader',
      '--output=json', `--output-path=${file}`, '--quiet',
      ...(profile === 'desktop' ? ['--preset=desktop'] : ['--form-factor=mobile']),
      ]);
    } catch (error) {
      console.error(`lighthouse ${profile}: ${error.message.split('\n')[0]}`);
      process.exitCode = 1;
      continue;
    }
    const report = JSON.parse(readFileSync(file, 'utf8'));
    console.log([
      `lighthouse ${profile}`,
      ...['performance', 'accessibility', 'best-practices', 'seo'].map((c) => `${c}=${score(report, c)}`),
      `fcp_ms=${figure(report, 'first-contentful-paint')}`,
      `lcp_ms=${figure(report, 'largest-contentful-paint')}`,
      `tbt_ms=${figure(report, 'total-blocking-time')}`,
      `max_fid_ms=${figure(report, 'max-potential-fid')}`,
      `mainthread_ms=${figure(report, 'mainthread-work-breakdown')}`,
      `bootup_ms=${figure(report, 'bootup-time')}`,
      `page_kb=${figure(report, 'total-byte-weight', 1 / 1024)}`,
    ].join(' '));
  }
} finally {
  server.kill();
}
