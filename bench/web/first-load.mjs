// The page's first load from a local server, repeated in fresh Chromium profiles; prints the
// median of each time and the bytes fetched, per language.
//   node bench/web/first-load.mjs [BUILD_WEB] [RUNS]
import { findChromium } from '../../tests/web/cdp.mjs';
import { measureFirstLoad, describeLoad } from '../../tests/web/first-load.mjs';
import { startServer } from '../../frontends/web/serve.mjs';

const [folder = 'build-web', runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);
const executable = findChromium();
if (!executable || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/web/first-load.mjs [BUILD_WEB] [RUNS] (with chromium on PATH or in CHROMIUM)');
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const server = await startServer(folder);
const base = `http://127.0.0.1:${server.address().port}/`;
try {
  for (const language of ['en-US', 'ko-KR']) {
    const loads = [];
    for (let i = 0; i < runs; ++i) loads.push(await measureFirstLoad(executable, base, language));
    const times = Object.fromEntries(Object.keys(loads[0].times).map((k) => [k, median(loads.map((l) => l.times[k]))]));
    const min = Math.min(...loads.map((l) => l.times.title)), max = Math.max(...loads.map((l) => l.times.title));
    console.log(`median of ${runs}, ${describeLoad({ ...loads[0], times })} (title from ${Math.round(min)} to ${Math.round(max)} ms)`);
  }
} finally {
  server.close();
}
