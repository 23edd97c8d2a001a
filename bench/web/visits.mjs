// Bytes before the title on a first and a second visit of one profile, and the first visit's time
// to the title on loopback and under Chromium's network emulation (DevTools protocol): 10 Mbit/s
// with 40 ms, and 1.6 Mbit/s with 150 ms. Medians of RUNS fresh profiles per network.
//   node bench/web/visits.mjs [BUILD_WEB] [RUNS]
import { findChromium } from '../../tests/web/cdp.mjs';
import { bodyBytes, measureVisits } from '../../tests/web/visits.mjs';

const [folder = 'build-web', runsText = '3'] = process.argv.slice(2);
const runs = Number(runsText);
const executable = findChromium();
if (!executable || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/web/visits.mjs [BUILD_WEB] [RUNS] (with chromium on PATH or in CHROMIUM)');
  process.exit(2);
}

const GOAL_BYTES = 4 * 1048576;
const GOAL_TITLE_MS = 5000; // at 10 Mbit/s and 40 ms
const networks = [
  { name: 'loopback', network: null },
  { name: '10 Mbit/s, 40 ms', network: { throughput: 10e6, latency: 40 }, goal: GOAL_TITLE_MS },
  { name: '1.6 Mbit/s, 150 ms', network: { throughput: 1.6e6, latency: 150 } },
];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const mb = (b) => (b / 1048576).toFixed(2);

for (const { name, network, goal } of networks) {
  const visits = [];
  for (let i = 0; i < runs; ++i) visits.push(await measureVisits(executable, folder, { network, offline: false }));
  const first = median(visits.map((v) => bodyBytes(v.first.requests)));
  const second = median(visits.map((v) => bodyBytes(v.second.requests)));
  const title = median(visits.map((v) => v.first.title));
  const again = median(visits.map((v) => v.second.title));
  const range = visits.map((v) => Math.round(v.first.title)).sort((a, b) => a - b).join(', ');
  let line = `${name}: first visit ${mb(first)} MB before the title (goal ${mb(GOAL_BYTES)} MB: ` +
             `${first <= GOAL_BYTES ? 'met' : 'not met'}), title at ${Math.round(title)} ms (${range})`;
  if (goal) line += ` (goal ${goal} ms: ${title <= goal ? 'met' : 'not met'})`;
  line += `; second visit ${second} bytes, title at ${Math.round(again)} ms; median of ${runs}`;
  console.log(line);
}
