// Key press to echo in the page's DOM, in real headless Chromium: typing at a person's pace on
// loopback (echo times, bytes per key), then a burst of keys over a socket delayed in both
// directions (every echo in order, caret in place, the database holding the text after saving).
// Usage: node echo.js [--keys=N] [--burst=N] [--delay=MS]
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { startDemo } from './demo.js';
import { startDelayProxy } from './proxy.js';
import { summary } from './stats.js';
import { launchBrowser, openEmailPage, installProbe, readProbe, checkEchoes, typedText, emailBox, caretAt } from './page.js';

const option = (name, fallback) => Number(process.argv.find((arg) => arg.startsWith(`--${name}=`))?.split('=')[1] ?? fallback);
const keys = option('keys', 100);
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
  const before = { ...bytes };
  await typeAtPace(page, typed);
  await page.waitForFunction(([box, text]) => document.querySelector(box).value === text, [emailBox, initial + typed]);
  const { latencies, faults } = checkEchoes(await readProbe(page), initial, initial.length, typed);
  const result = {
    echoMs: summary(latencies),
    bytesToBrowserPerKey: +((bytes.in - before.in) / keys).toFixed(1),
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
    const at = initial.indexOf('@');  // typed in the middle of the text, so that a caret jump shows
    for (let i = initial.length; i > at; --i) await page.keyboard.press('ArrowLeft');
    await caretAt(page, at);
    const typed = typedText(burst);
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
