// Key press to echo in the page's DOM, in real headless Chromium: typing at a person's pace on
// loopback (echo times, bytes per key), then a burst of keys over a socket delayed in both
// directions (every echo in order, caret in place, the database holding the text after saving).
// Usage: node echo.js [--keys=N] [--burst=N (a multiple of 10)] [--delay=MS]
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { startDemo } from './demo.js';
import { startDelayProxy } from './proxy.js';
import { summary } from './stats.js';
import { launchBrowser, openEmailPage, installProbe, readProbe, checkEchoes, typedText, emailBox, caretAt } from './page.js';

const option = (name, fallback) => Number(process.argv.find((arg) => arg.startsWith(`--${name}=`))?.split('=')[1] ?? fallback);
const keys = option('keys', 200);
const burst = option('burst', 200);
const delay = option('delay', 150);

const storedEmail = (database) => execFileSync('sqlite3',
  [database, "SELECT DSEMAILAVISO FROM CONTROLECQ WHERE CDFILIAL = '0002'"], { encoding: 'utf8' }).trim();

// A person's pace: 80 to 200 ms between keys, varied.
async function typeAtPace(page, text) {
  for (const [i, character] of [...text].entries()) {
    await page.keyboard.press(character);
    await sleep(80 + ((i * 37) % 120));
  }
}

async function loopback(browser, demo) {
  const { page, context, bytes } = await openEmailPage(browser, demo.url, demo);
  const initial = await page.locator(emailBox).inputValue();
  const typed = typedText(keys);
  await installProbe(page);
  const before = { ...bytes, received: bytes.received.length };
  await typeAtPace(page, typed);
  await page.waitForFunction(([box, text]) => document.querySelector(box).value === text, [emailBox, initial + typed]);
  const { latencies, faults } = checkEchoes(await readProbe(page), initial, initial.length, typed);
  // One message per key; the box's text goes whole in each, so the message grows with the text.
  const perKey = bytes.received.slice(before.received);
  const result = {
    echoMs: summary(latencies),
    slowest: latencies.map((ms, i) => [i + 1, +ms.toFixed(1)]).sort((a, b) => b[1] - a[1]).slice(0, 5),
    bytesToBrowserPerKey: +((bytes.in - before.in) / keys).toFixed(1),
    bytesToBrowserForKey: [1, 2, 10, 50, 100, 200].filter((k) => k <= perKey.length)
      .map((k) => ({ key: k, boxChars: initial.length + k, bytes: perKey[k - 1] })),
    bytesFromBrowserPerKey: +((bytes.out - before.out) / keys).toFixed(1),
    faults,
  };
  if (process.env.BENCH_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.BENCH_SCREENSHOT_DIR}/echo-loopback.png` });
  await context.close();
  return result;
}

async function delayed(browser, demo) {
  const proxy = await startDelayProxy(demo.port, delay);
  try {
    const { page, context } = await openEmailPage(browser, proxy.url, demo);
    const initial = await page.locator(emailBox).inputValue();
    // Typed before the box's address, so that a caret jump shows: numbered addresses, each a valid
    // one, so that the screen saves them, and a lost or swapped character shows.
    await page.keyboard.press('Home');
    const at = 0;
    await caretAt(page, at);
    const typed = Array.from({ length: Math.ceil(burst / 10) }, (_, i) => `k${String(i).padStart(3, '0')}@x.br;`).join('').slice(0, burst);
    await installProbe(page);
    const started = performance.now();
    await page.keyboard.type(typed);
    const expected = initial.slice(0, at) + typed + initial.slice(at);
    await page.waitForFunction(([box, text]) => document.querySelector(box).value === text, [emailBox, expected], { timeout: 60000 });
    const tookMs = performance.now() - started;
    const { latencies, faults } = checkEchoes(await readProbe(page), initial, at, typed);
    const final = await page.locator(emailBox).evaluate((node) => ({ text: node.value, caret: [node.selectionStart, node.selectionEnd] }));
    if (final.caret[0] !== at + burst || final.caret[1] !== at + burst) faults.push(`final caret at ${final.caret}`);
    if (process.env.BENCH_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.BENCH_SCREENSHOT_DIR}/echo-delayed.png` });
    await page.locator('[data-name=sbtConfirmar]').click();
    let saved = '';
    for (let tries = 0; tries < 100 && (saved = storedEmail(demo.database)) !== expected; ++tries) await sleep(100);
    if (saved !== expected) faults.push(`the database holds ${JSON.stringify(saved)}`);
    if (process.env.BENCH_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.BENCH_SCREENSHOT_DIR}/echo-saved.png` });
    await context.close();
    return { delayEachWayMs: delay, keys: burst, burstTypedToLastEchoMs: Math.round(tookMs), echoMs: summary(latencies), savedAsShown: saved === expected, faults };
  } finally {
    proxy.close();
  }
}

const demo = await startDemo();
const browser = await launchBrowser();
try {
  const results = { loopback: await loopback(browser, demo), delayed: await delayed(browser, demo) };
  console.log(JSON.stringify(results, null, 2));
  if (results.loopback.faults.length || results.delayed.faults.length) process.exitCode = 1;
} finally {
  await browser.close();
  demo.stop();
}
