// The screen's scripted user sessions, the same scripts zta-host plays on the Qt window, played in
// headless Chromium against a real zta-web, zta-server and a fresh database each; every session
// must leave in the database what its script states.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startDemo } from './processes.js';
import { readSession, SessionPlayer } from './session-script.js';
import { programs, sharedBrowser, skip } from './suite.js';

const folder = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../modules/ZTA07300/tests/sessions');
const scripts = readdirSync(folder).filter((name) => name.endsWith('.script')).sort();
let browser;

sharedBrowser((running) => ({ browser } = running));

for (const script of scripts) {
  test(`the session ${script} leaves in the database what it states`, { skip }, async (t) => {
    const session = readSession(path.join(folder, script));
    assert.notEqual(session.checks.length, 0, `${script} states nothing about the database`);
    const demo = await startDemo(programs);
    const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
    t.after(async () => {
      await context.close();
      demo.stop();
    });
    const page = await context.newPage();
    const player = new SessionPlayer(page, async () => {
      await page.goto(demo.url);
      await page.fill('input[name=name]', demo.user);
      await page.fill('input[name=token]', demo.token);
      await page.click('button[type=submit]');
      await page.locator('.el.form').first().waitFor();
    });
    await player.play(session, script);
    for (const { query, value } of session.checks)
      assert.equal(execFileSync('sqlite3', [demo.database, query], { encoding: 'utf8' }).trim(), value, query);
  });
}
