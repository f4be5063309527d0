// The browser build as a phone app: the page draws the game's splash before its code arrives,
// and the program's first frame takes over from it without a jump; Chromium finds the page
// installable and its manifest complete; after one visit the page starts and plays with the network off, with its progress;
// a changed build is fetched in the background, said to be ready, and runs from the next start
// whole (its own build name), with the progress kept.
//
//   node app_test.mjs --page build/web --work DIR
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { check, chromiumFlags, chromiumPath, failures, folderArgument, serve } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const usage = 'app_test.mjs --page DIR --work DIR';
const pageDir = folderArgument('--page', usage);
const work = folderArgument('--work', usage);
mkdirSync(work, { recursive: true });

// The page is served from a copy, which the test later turns into the next build.
const served = path.join(work, 'served');
rmSync(served, { recursive: true, force: true });
cpSync(pageDir, served, { recursive: true });

let nextBuilds = 0;
function makeNextBuild() {
  nextBuilds += 1;
  const page = path.join(served, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace(/(name="quonterra-build" content=")[0-9a-f]+/, '$1%QUONTERRA_BUILD%'));
  writeFileSync(path.join(served, 'quonterra.js'), readFileSync(path.join(served, 'quonterra.js'), 'utf8') + '\n// the next build\n');
  execFileSync(process.execPath, [path.join(here, '../../src/platform/browser/service-worker/make-service-worker.mjs'), served],
               { stdio: ['ignore', 'ignore', 'inherit'] });
}

const shoot = (page, name) => page.screenshot({ path: path.join(work, `${name}.png`) });
const startedGame = (page) => page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 30000 });
const keptGame = (page) => page.evaluate(() => {
  try {
    return Module.FS.readFile('/data/game.json', { encoding: 'utf8' });
  } catch (error) {
    return '';
  }
});

// The page runs the build now served, whole (its script too), changed from `before`, and has
// resumed the kept game.
async function expectServedBuild(page, before, kept) {
  const running = await page.evaluate(() => Module.build);
  const servedBuild = /name="quonterra-build" content="([0-9a-f]+)"/.exec(readFileSync(path.join(served, 'index.html'), 'utf8'))[1];
  check(running === servedBuild && running !== before, `the next start runs the next build (${before} then ${running})`);
  const script = await page.evaluate(async () => (await fetch('quonterra.js')).text());
  check(script.split('// the next build').length - 1 === nextBuilds,
        'the page and its script are of one build');
  check(await keptGame(page) === kept, 'the next build resumes the kept game');
}

// The mean difference (levels of a colour channel) of two screenshots within the box `rect` of
// CSS pixels, on a page of `ratio` device pixels a CSS pixel.
async function difference(page, before, after, rect, ratio) {
  return page.evaluate(async ({ pictures, rect, ratio }) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(Math.round(rect.x * ratio), Math.round(rect.y * ratio),
                                  Math.round(rect.width * ratio), Math.round(rect.height * ratio)).data;
    };
    const [a, b] = await Promise.all(pictures.map(pixels));
    let sum = 0;
    for (let i = 0; i < a.length; i += 4) {
      for (let c = 0; c < 3; ++c) sum += Math.abs(a[i + c] - b[i + c]);
    }
    return sum / (a.length / 4 * 3);
  }, { pictures: [before.toString('base64'), after.toString('base64')], rect, ratio });
}

// The splash: with the code held back, the page shows the logo (its largest paint while loading);
// the program's first frame, the splash screen, shows the logo in the same place.
async function checkSplash(page) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/quonterra.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(`${address}?seed=1`);
  await page.waitForFunction(() => document.getElementById('splash-logo').complete);
  await page.waitForTimeout(200);
  const rect = await page.evaluate(() => document.getElementById('splash-logo').getBoundingClientRect().toJSON());
  const before = await page.screenshot();
  release();
  await startedGame(page);
  const after = await page.screenshot();
  await page.unroute('**/quonterra.wasm');
  const largest = await page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list) => resolve(list.getEntries().at(-1).element?.id ?? ''))
      .observe({ type: 'largest-contentful-paint', buffered: true });
  }));
  check(largest === 'splash-logo', `the splash's logo is the page's largest paint (${largest})`);
  const hidden = await page.evaluate(() => document.getElementById('splash').hidden);
  const change = await difference(page, before, after, rect, 3);
  check(hidden && rect.width > 300 && change < 4,
        `the first frame takes over from the page's splash without a jump (the logo's ${Math.round(rect.width)} pixels differ by ${change.toFixed(2)} levels)`);
}

const { server, address } = await serve(served);
// An incognito context (every plain newContext) is never installable: the app gets a profile.
const profile = mkdtempSync(path.join(tmpdir(), 'quonterra-app-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, args: chromiumFlags,
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
try {
  const page = context.pages()[0] ?? await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });

  await checkSplash(page);
  await page.goto(`${address}?skip-intro&seed=1`);
  await startedGame(page);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `Chromium finds the page installable: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  const sizes = (purpose) => manifest.icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes).sort();
  check(manifest.name === 'Quonterra' && manifest.short_name && manifest.description &&
        manifest.start_url && manifest.scope && manifest.display === 'standalone' && manifest.orientation &&
        /^#[0-9a-f]{6}$/.test(manifest.theme_color) && /^#[0-9a-f]{6}$/.test(manifest.background_color),
        `the manifest names the app, its start, its display and its colours: ${JSON.stringify(manifest)}`);
  check(JSON.stringify(sizes('any')) === '["192x192","512x512"]' && JSON.stringify(sizes('maskable')) === '["192x192","512x512"]',
        `the manifest has icons of 192 and 512 pixels, plain and maskable: ${JSON.stringify(manifest.icons)}`);
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    check(size === icon.sizes, `${icon.src} is ${icon.sizes} (${size})`);
  }

  // A move, kept: the arrow shows the keyboard's cursor and Enter drops the waiting die there.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1500);
  const played = await keptGame(page);
  check(/"GridMap"|\d/.test(played) && played.length > 0, `the move is kept in game.json (${played.length} bytes)`);

  // Offline: the page, its code and its data come from the worker, with the progress.
  await context.setOffline(true);
  await page.reload();
  await startedGame(page);
  const offline = await keptGame(page);
  check(offline === played, 'offline, the page starts and resumes the kept game');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1500);
  const playedOffline = await keptGame(page);
  check(playedOffline !== played && playedOffline.length > 0, 'offline, the game plays on and keeps its moves');
  await page.waitForTimeout(500);  // the browser's storage is written beside the game
  await context.setOffline(false);

  // The next build, found while the game runs (as each start's background check finds it): the
  // game goes on on its own build and says that the next one is ready; the next start runs it
  // whole, with the progress.
  const firstBuild = await page.evaluate(() => Module.build);
  makeNextBuild();
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForFunction(() => Module.updateReady === true, null, { timeout: 30000 });
  check(await page.evaluate(() => Module.build) === firstBuild, 'the game runs on on its own build');
  await page.waitForTimeout(300);  // the toast shows from the next frame
  await shoot(page, 'update-toast');
  await page.reload();
  await startedGame(page);
  await expectServedBuild(page, firstBuild, playedOffline);

  // And as a player meets it: a changed build, two starts, the changed build running.
  const secondBuild = await page.evaluate(() => Module.build);
  makeNextBuild();
  await page.reload();
  await startedGame(page);
  await page.waitForFunction((old) => Module.build !== old || Module.updateReady === true, secondBuild, { timeout: 30000 });
  await page.reload();
  await startedGame(page);
  await expectServedBuild(page, secondBuild, playedOffline);
  check(problems.length === 0, `no errors on the page: ${JSON.stringify(problems)}`);
} finally {
  await context.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failures() ? 1 : 0);
