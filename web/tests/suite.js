// What the browser test files share: the programs under test, whether Chromium is there, and the
// demo (zta-server and zta-web) and browser a file's tests run against, ended after them.
import { before, after } from 'node:test';
import { findChromium, launch } from './browser.js';
import { startDemo } from './processes.js';

export const programs = { server: process.env.ZTA_SERVER_EXE, web: process.env.ZTA_WEB_EXE };
export const chromiumPath = findChromium();
export const skip = !chromiumPath ? 'chromium is not installed (scripts/install-deps.sh installs it)' : false;

// One browser, and with `demoOptions` one demo started with them, for all the file's tests;
// `started({ demo, browser })` receives them once they run.
export function sharedBrowser(started, demoOptions) {
  let running = {};
  before(async () => {
    if (skip) return;
    running = {
      demo: demoOptions ? await startDemo(programs, demoOptions) : undefined,
      browser: await launch(chromiumPath),
    };
    started(running);
  });
  after(async () => {
    await running.browser?.close();
    running.demo?.stop();
  });
}
