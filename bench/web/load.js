// Many sessions on one machine at once: each types one key a second into its e-mail box for a
// while, spoken at the protocol level; the echo of each key (until the worker's batch that applied
// it, checked against the text the box must show) is timed. A few real browser pages type at the
// same time and time the echo in their DOM.
// Each session is a person of their own (or --users=N people in turn), so the cap of screens per
// user stays at its default of 4 unless fewer people than that need more.
// Usage: node load.js [--sessions=500] [--seconds=30] [--browsers=3] [--users=N] [--opening=20 at once]
import { readFileSync } from 'node:fs';
import { monitorEventLoopDelay } from 'node:perf_hooks';
import { setTimeout as sleep } from 'node:timers/promises';
import { startDemo } from './demo.js';
import { openSessions, memoryOf } from './sessions.js';
import { summary } from './stats.js';
import { launchBrowser, openEmailPage, installProbe, readProbe, checkEchoes, typedText, emailBox } from './page.js';

const option = (name, fallback) => Number(process.argv.find((arg) => arg.startsWith(`--${name}=`))?.split('=')[1] ?? fallback);
const sessions = option('sessions', 500);
const seconds = option('seconds', 30);
const browsers = option('browsers', 3);
const users = option('users', sessions);
const opening = option('opening', 20);

// Seconds a process has run on a processor, to the nanosecond (its ticks are too coarse here).
const cpuSeconds = (pid) => Number(readFileSync(`/proc/${pid}/schedstat`, 'utf8').split(' ')[0]) / 1e9;

// The same run's baseline: one session's echo while the others are idle.
async function echoAlone(page, keys) {
  const latencies = [];
  for (const character of typedText(keys)) {
    const sent = performance.now();
    await page.input({ t: 'text', id: page.box.id, text: character });
    latencies.push(performance.now() - sent);
    await sleep(20);
  }
  return latencies;
}

// One key a second at the session's own phase; each echo must show the text typed so far.
async function typeEachSecond(page, phaseMs, latencies, faults) {
  const initial = page.box.text;
  const typed = typedText(seconds);
  await sleep(phaseMs);
  const start = performance.now();
  for (let i = 0; i < seconds; ++i) {
    await sleep(Math.max(0, start + i * 1000 - performance.now()));
    const sent = performance.now();
    try {
      await page.input({ t: 'text', id: page.box.id, text: typed[i] });
    } catch (error) {
      faults.push(error.message);
      return;
    }
    latencies.push(performance.now() - sent);
    const expected = initial + typed.slice(0, i + 1);
    if (page.box.text !== expected) faults.push(`a box shows ${JSON.stringify(page.box.text)}, not ${JSON.stringify(expected)}`);
  }
}

async function typeInBrowser({ page }, phaseMs) {
  const initial = await page.locator(emailBox).inputValue();
  const typed = typedText(seconds);
  await installProbe(page);
  await sleep(phaseMs);
  const start = performance.now();
  for (let i = 0; i < seconds; ++i) {
    await sleep(Math.max(0, start + i * 1000 - performance.now()));
    await page.keyboard.press(typed[i]);
  }
  await page.waitForFunction(([box, text]) => document.querySelector(box).value === text, [emailBox, initial + typed]);
  return checkEchoes(await readProbe(page), initial, initial.length, typed);
}

const demo = await startDemo({
  users,
  maxWorkers: sessions + browsers,
  maxWorkersPerUser: Math.max(4, Math.ceil((sessions + browsers) / users)),
});
const browser = browsers ? await launchBrowser() : undefined;
let pages = [];
try {
  const opened = await openSessions(demo, sessions, { emailBox: true, atOnce: opening });
  pages = opened.pages;
  const browserPages = [];
  for (let i = 0; i < browsers; ++i) browserPages.push(await openEmailPage(browser, demo.url, demo.people[i % users]));

  const alone = await echoAlone(pages[0], 50);
  const latencies = [];
  const faults = [];
  const loopDelay = monitorEventLoopDelay({ resolution: 5 });
  const cpuBefore = cpuSeconds(demo.webPid);
  const workersBefore = demo.workers().map((pid) => [pid, cpuSeconds(pid)]);
  loopDelay.enable();
  const [, ...domChecks] = await Promise.all([
    Promise.all(pages.map((page, i) => typeEachSecond(page, (i * 1000) / sessions, latencies, faults))),
    ...browserPages.map((page, i) => typeInBrowser(page, 500 + (i * 1000) / browsers)),
  ]);
  loopDelay.disable();
  const workerCpu = workersBefore.reduce((sum, [pid, before]) => sum + cpuSeconds(pid) - before, 0);
  const workers = demo.workers();
  const result = {
    sessions,
    users,
    seconds,
    keys: latencies.length,
    errors: faults.length + pages.filter((page) => page.closed).length,
    firstErrors: faults.slice(0, 5),
    protocolEchoMs: summary(latencies),
    protocolEchoAloneMs: summary(alone),
    p99UnderLoadOverAlone: +(summary(latencies).p99 / summary(alone).p99).toFixed(2),
    browserDomEchoMs: browsers ? summary(domChecks.flatMap((check) => check.latencies)) : undefined,
    browserFaults: domChecks.flatMap((check) => check.faults),
    openSessionMs: { opening, ...summary(opened.openMs) },
    clientLoopDelayP99Ms: +(loopDelay.percentile(99) / 1e6).toFixed(1),
    zta_webCpuPercent: +((100 * (cpuSeconds(demo.webPid) - cpuBefore)) / seconds).toFixed(1),
    workersCpuPercent: +((100 * workerCpu) / seconds).toFixed(1),
    workers: workers.length,
    allWorkersPssMB: Math.round(workers.map(memoryOf).reduce((sum, m) => sum + m.pss, 0) / 1024),
  };
  console.log(JSON.stringify(result, null, 2));
  if (result.errors || result.browserFaults.length) process.exitCode = 1;
} finally {
  for (const page of pages) page.close();
  await browser?.close();
  demo.stop();
}
