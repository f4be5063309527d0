// The browser half of scripts/captures: plays each state's scenario script on the browser build
// in headless Chromium and saves the page where the script captures. No script runs in the
// page, so the script is played in two parts, both prepared by `quonterra sim`:
// - its set-up (every line up to its last `board`, `next` or `coins`) is played headless into a
//   data folder, whose files (the game in progress, the coins) are put into the page's storage
//   before the page is loaded again, so that the page resumes that game;
// - the rest is played headless too, resumed from the same files on a screen of the page's
//   canvas size, with --input-log: the pointer and keys it gives, frame by frame, and where its
//   captures fall. The page is then given the same touches and keys at the same moments (a
//   frame a sixtieth of a second), and its screenshot is taken where a capture falls.
// A script that captures before its set-up ends cannot be played so, and is skipped with that
// reason. Prints "wrote FILE" for each picture and "skipped STATE: why" or "failed STATE: why";
// exits 1 when anything failed.
//
//   node browser_captures.mjs --page DIR --out DIR --program QUONTERRA --states-dir DIR
//        --seed N --sizes 390x844@3,... --langs English,... --themes light,... --states a,b,...
//        --jobs N
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { chromiumFlags, chromiumPath, serve } from './support.mjs';

const argument = (name) => {
  const at = process.argv.indexOf(name);
  if (at < 0 || !process.argv[at + 1]) {
    console.error(`browser_captures.mjs: ${name} is missing`);
    process.exit(2);
  }
  return process.argv[at + 1];
};
const list = (name) => argument(name).split(',').filter(Boolean);
const pageDir = path.resolve(argument('--page'));
const out = path.resolve(argument('--out'));
const program = path.resolve(argument('--program'));
const statesDir = path.resolve(argument('--states-dir'));
const seed = argument('--seed');
const sizes = list('--sizes');
const langs = list('--langs');
const themes = list('--themes');
const states = list('--states');

// The locale a browser reports for each language the game ships, as navigator.language.
const locales = {
  English: 'en-US', German: 'de-DE', Russian: 'ru-RU', Japanese: 'ja-JP', French: 'fr-FR',
  Spanish: 'es-ES', Italian: 'it-IT', Portuguese: 'pt-PT', ChineseSimplified: 'zh-CN',
  ChineseTraditional: 'zh-TW', Korean: 'ko-KR', Dutch: 'nl-NL', Polish: 'pl-PL', Turkish: 'tr-TR',
};
// The keys a script names, as the browser names them.
const keys = { Escape: 'Escape', Space: 'Space', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
               Down: 'ArrowDown', Enter: 'Enter' };
const setUp = new Set(['board', 'next', 'coins']);
// Seconds of the game's clock a press is given later than the log has it.
const kPressMargin = 0.15;

// The script's lines split after its last set-up command (a board's rows go with it); null when
// a capture comes before that.
function splitScript(text) {
  const lines = text.split('\n');
  const words = (line) => line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
  let cut = 0;
  let captured = false;
  for (let i = 0; i < lines.length; ++i) {
    const [name] = words(lines[i]);
    if (name === 'capture') captured = true;
    if (setUp.has(name)) {
      if (captured) return null;
      cut = name === 'board' ? i + 6 : i + 1;
    }
  }
  return { setUp: lines.slice(0, cut).join('\n') + '\n', rest: lines.slice(cut).join('\n') + '\n' };
}

// Runs `quonterra sim` in `work`; rejects with its last message when it fails.
function sim(args, work, what) {
  return new Promise((resolve, reject) => {
    const run = spawn(program, ['sim', '--seed', seed, ...args], { cwd: work, stdio: ['ignore', 'ignore', 'pipe'],
                      env: { ...process.env, ALSOFT_DRIVERS: 'null' } });
    let errors = '';
    run.stderr.on('data', (data) => { errors += data; });
    const timer = setTimeout(() => run.kill(), 300000);
    run.on('error', (error) => reject(new Error(`${what}: ${error.message}`)));
    run.on('close', (status) => {
      clearTimeout(timer);
      const lines = errors.trim().split('\n');
      if (status === 0) resolve();
      else reject(new Error(`${what}: sim exited ${status}: ${lines[lines.length - 1]}`));
    });
  });
}

// The log's events: { frame, kind, x, y, text }.
function readLog(file) {
  const [first, ...lines] = readFileSync(file, 'utf8').trim().split('\n');
  const [, width, height] = first.split(' ').map(Number);
  const events = lines.map((line) => {
    const [frame, kind, ...rest] = line.split(' ');
    return { frame: Number(frame), kind, x: Number(rest[0]), y: Number(rest[1]), text: rest.join(' ') };
  });
  return { width, height, events };
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 60000 });
}

// The page's canvas: its size in pixels and where it sits in CSS pixels.
async function canvasOf(page) {
  return page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return { width: Module.canvas.width, height: Module.canvas.height, left: box.left, top: box.top,
             cssWidth: box.width, cssHeight: box.height };
  });
}

// Puts the files of a data folder in the page's storage and loads the page again.
async function resumeFrom(page, folder) {
  // The new game the page started stores itself as it comes to rest; that is over by now.
  await page.waitForTimeout(500);
  const files = {};
  for (const name of ['prefs.json', 'save.json', 'game.json']) {
    const file = path.join(folder, name);
    if (existsSync(file)) files[name] = readFileSync(file, 'utf8');
  }
  await page.evaluate((given) => new Promise((resolve) => {
    for (const name of ['prefs.json', 'save.json', 'game.json']) {
      if (Module.FS.analyzePath(`/data/${name}`).exists) Module.FS.unlink(`/data/${name}`);
    }
    for (const [name, text] of Object.entries(given)) Module.FS.writeFile(`/data/${name}`, text);
    Module.FS.syncfs(false, resolve);
  }), files);
  await page.reload();
  await waitForGame(page);
}

// The game's clock as the page's host keeps it (the sum of the frames' times, each at most a
// tenth of a second), kept beside it from the animation frames the host's loop runs on, so that
// events are given at the game's moments however slowly the page draws. `first` is the clock
// after the page's first frame, the log's frame 1.
function keepGameClock() {
  const clock = { time: 0, last: null, stamp: null, first: null };
  window.gameClock = clock;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((stamp) => {
    if (stamp !== clock.stamp) {
      clock.stamp = stamp;
      const now = performance.now();
      if (clock.last !== null) clock.time += Math.min(Math.max((now - clock.last) / 1000, 0), 0.1);
      clock.last = now;
    }
    callback(stamp);
    if (clock.first === null && window.Module && Module.firstFrameAt) clock.first = clock.time;
  });
}

// Until the game's clock in the page has run `seconds` past its first frame; the clock then.
async function gameTimeReached(page, seconds) {
  const reached = await page.waitForFunction(
    (wanted) => gameClock.first !== null && gameClock.time - gameClock.first >= wanted &&
                gameClock.time - gameClock.first,
    seconds, { polling: 'raf', timeout: 120000 });
  return reached.jsonValue();
}

// Until the page has run a frame of the game since (its loop runs on the animation frames):
// so that no two events fold into one frame of the game, as they never do in the log.
async function nextFrame(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

async function touch(page, session, type, point) {
  await session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
  });
  await nextFrame(page);
}

// Gives the page the logged events at the log's moments on the game's clock: each as long after
// the one before as in the log (a frame is a sixtieth of a second), the first as long after the
// page's first frame as after the game's. What the page does more slowly (a drag, a screenshot)
// makes the events after it later, never closer together. Returns the pictures written.
async function replay(page, session, log, canvas, prefix) {
  const toPage = (event) => ({
    x: canvas.left + event.x * canvas.cssWidth / canvas.width,
    y: canvas.top + (canvas.height - event.y) * canvas.cssHeight / canvas.height,
  });
  const written = [];
  let held = false;
  let lastFrame = 1;
  let lastTime = 0;
  for (const event of log.events) {
    // A press in the log often came in the first frame its target allowed (a card's close
    // button once its lock ends, a button once its screen came to rest); the page's clock may
    // be a frame off the game's, so a press (or key) is given a little later.
    const margin = event.kind === 'down' || event.kind === 'key' ? kPressMargin : 0;
    lastTime = await gameTimeReached(page, lastTime + (event.frame - lastFrame) / 60 + margin);
    lastFrame = event.frame;
    if (event.kind === 'down') {
      await touch(page, session, 'touchStart', toPage(event));
      held = true;
    } else if (event.kind === 'move' && held) {
      await touch(page, session, 'touchMove', toPage(event));
    } else if (event.kind === 'up') {
      await touch(page, session, 'touchEnd', toPage(event));
      held = false;
    } else if (event.kind === 'key') {
      await page.keyboard.press(keys[event.text] || `Key${event.text}`);
      await nextFrame(page);
    } else if (event.kind === 'back') {
      await page.evaluate(() => Module._quonterra_back());
      await nextFrame(page);
    } else if (event.kind === 'capture') {
      const name = prefix + path.basename(event.text);
      await page.screenshot({ path: path.join(out, name) });
      written.push(name);
    }
  }
  return written;
}

const { server, address } = await serve(pageDir);
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
const work = mkdtempSync(path.join(os.tmpdir(), 'browser-captures-'));
let failed = 0;
const jobs = Number(argument('--jobs'));

// Plays one state at one size, language and theme, in a context of its own: its storage holds
// nothing of another state's game, and no finger is left down from one.
async function capture({ size, width, height, ratio, lang, theme, state }) {
  const label = `${size} ${lang} ${theme} ${state}`;
  const parts = splitScript(readFileSync(path.join(statesDir, `${state}.scn`), 'utf8'));
  if (!parts) {
    console.log(`skipped ${label}: it captures before its set-up ends`);
    return;
  }
  const folder = path.join(work, `${state}-${lang}-${theme}-${size}`);
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
    locale: locales[lang], ...(theme === 'light' || theme === 'dark' ? { colorScheme: theme } : {}),
  });
  try {
    await context.addInitScript(keepGameClock);
    const page = await context.newPage();
    await page.goto(`${address}?seed=${seed}&skip-intro`);
    await waitForGame(page);
    const session = await context.newCDPSession(page);
    const canvas = await canvasOf(page);
    writeFileSync(`${folder}.setup.scn`, parts.setUp);
    writeFileSync(`${folder}.rest.scn`, parts.rest);
    await sim(['--lang', lang, '--data-dir', `${folder}/setup`, `${folder}.setup.scn`], work, 'the set-up');
    cpSync(`${folder}/setup`, `${folder}/rest`, { recursive: true });
    rmSync(`${folder}/rest/quonterra.lock`, { force: true });
    await sim(['--lang', lang, '--data-dir', `${folder}/rest`, '--resume', '--size', `${canvas.width}x${canvas.height}`,
               '--input-log', `${folder}.log`, `${folder}.rest.scn`], work, 'the input');
    await resumeFrom(page, `${folder}/setup`);
    const written = await replay(page, session, readLog(`${folder}.log`), await canvasOf(page),
                                 `${size}-${lang}-${theme}-`);
    for (const name of written) console.log(`wrote ${name}`);
    if (written.length === 0) {
      console.log(`failed ${label}: the script captured nothing`);
      failed += 1;
    }
  } catch (error) {
    console.log(`failed ${label}: ${error.message.split('\n')[0]}`);
    failed += 1;
  } finally {
    await context.close();
  }
}

try {
  const tasks = [];
  for (const size of sizes) {
    const [, width, height, ratio] = /^(\d+)x(\d+)@([\d.]+)$/.exec(size).map(Number);
    for (const lang of langs) {
      if (!locales[lang]) {
        console.log(`skipped ${size} ${lang}: no browser locale is known for it`);
        continue;
      }
      for (const theme of themes) {
        for (const state of states) tasks.push({ size, width, height, ratio, lang, theme, state });
      }
    }
  }
  const worker = async () => {
    while (tasks.length > 0) await capture(tasks.shift());
  };
  await Promise.all(Array.from({ length: Math.max(1, jobs) }, worker));
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed > 0 ? 1 : 0);
