// Finishes the page in a build folder for offline play: names the build by a hash of every file
// the page is made of, writes that name into index.html (<meta name="quonterra-build">, which
// the page exposes), and writes the service worker, sw.js, with Workbox's build tool. The
// worker keeps every file of the page in its precache, each under its content's revision, so a
// page it serves is always of one build; a new worker installs the next build beside the old
// one and takes over once it holds all of it.
//
//   node make-service-worker.mjs FOLDER
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { generateSW, getManifest } from 'workbox-build';

const folder = process.argv[2];
if (!folder || process.argv.length !== 3) {
  console.error('usage: make-service-worker.mjs FOLDER');
  process.exit(2);
}

// What the page is made of: the page, its script and code, the packed files, the movies, the
// manifest, the icons and the splash pictures (not the worker itself).
const files = {
  globDirectory: folder,
  globPatterns: ['index.html', 'quonterra.{js,wasm,data}', 'manifest.webmanifest', 'icons/*.png', 'splash-*.webp',
                 'assets/media/*.mp4'],
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
};
const marker = '%QUONTERRA_BUILD%';

const pagePath = path.join(folder, 'index.html');
let template;
try {
  template = readFileSync(pagePath, 'utf8');
} catch (error) {
  console.error(`make-service-worker: cannot read the page ${pagePath}: ${error.message}`);
  process.exit(2);
}
if (!template.includes(marker)) {
  console.error(`make-service-worker: ${pagePath} has no ${marker} to name the build in`);
  process.exit(2);
}
// The build's name hashes every file's revision, the page's taken before the name is written.
const { manifestEntries } = await getManifest(files);
const hash = createHash('sha256');
for (const { url, revision } of manifestEntries.sort((a, b) => a.url.localeCompare(b.url))) {
  hash.update(`${url} ${revision}\n`);
}
const build = hash.digest('hex').slice(0, 16);
writeFileSync(pagePath, template.replaceAll(marker, build));

const { count, size, warnings } = await generateSW({
  ...files,
  swDest: path.join(folder, 'sw.js'),
  cacheId: 'quonterra',
  // The worker stays self-contained: Workbox's runtime is written into sw.js rather than
  // fetched from a content network, which an offline page could not reach.
  inlineWorkboxRuntime: true,
  mode: 'production',
  sourcemap: false,
  // The page's address carries the game's options (?seed=N, ?skip-intro): any query still opens
  // the kept page.
  ignoreURLParametersMatching: [/.*/],
  directoryIndex: 'index.html',
  navigateFallback: 'index.html',
  cleanupOutdatedCaches: true,
  // A running page holds its build from its start (all but the movie, which the intro fetches in
  // its first seconds), so the next build's worker takes over as soon as it is installed and
  // serves the next start; the running game is not touched.
  skipWaiting: true,
});
for (const warning of warnings) console.error(`make-service-worker: ${warning}`);
console.log(`build ${build}: sw.js keeps ${count} files, ${(size / 1024).toFixed(0)} KiB`);
