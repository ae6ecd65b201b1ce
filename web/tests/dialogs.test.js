// The screen's modal windows in headless Chromium against a real zta-web, zta-server and database:
// the search window picks a chemist, the file dialog stays inside the report directory and opens
// the chosen model in the report designer, and the record finder tells when nothing matched. A
// window open when the tab reloads comes back.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, realpathSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { sharedBrowser, skip } from './suite.js';

let demo;
let browser;

// A report directory with a model, a folder and a text file, a link leading out of it and a
// model beside it outside.
const base = realpathSync(mkdtempSync(path.join(tmpdir(), 'zta-dialogs-')));
const reports = path.join(base, 'relatorios');
const outside = path.join(base, 'outros');
mkdirSync(path.join(reports, 'lotes'), { recursive: true });
mkdirSync(outside);
writeFileSync(path.join(reports, 'MODELO.QR2'), 'modelo do certificado, versão 2\n');
writeFileSync(path.join(reports, 'lotes', 'lote.qr2'), 'lote\n');
writeFileSync(path.join(reports, 'leia.txt'), 'não é modelo\n');
writeFileSync(path.join(outside, 'segredo.qr2'), 'segredo\n');
symlinkSync(outside, path.join(reports, 'fora'));

sharedBrowser((running) => ({ demo, browser } = running), { reportDir: reports });
after(() => rmSync(base, { recursive: true, force: true }));

const stored = (field, branch) =>
  execFileSync('sqlite3', [demo.database, `SELECT ${field} FROM CONTROLECQ WHERE CDFILIAL = '${branch}'`],
    { encoding: 'utf8' }).trim();

async function storedAs(field, branch, expected) {
  for (let tries = 0; tries < 50 && stored(field, branch) !== expected; ++tries) await new Promise((r) => setTimeout(r, 100));
  assert.equal(stored(field, branch), expected, field);
}

// Signed in, on the screen as it opens (branch 0001), watching the busy animations.
async function signIn(t) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  t.after(() => page.close());
  await page.goto(demo.url);
  await page.fill('input[name=name]', demo.user);
  await page.fill('input[name=token]', demo.token);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').waitFor();
  // The captions of the busy animations shown from now on.
  await page.evaluate(() => {
    window.busyCaptions = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const added of change.addedNodes) if (added.classList?.contains('busy')) window.busyCaptions.push(added.textContent);
      }
    }).observe(document.body, { childList: true, subtree: true });
  });
  return page;
}

// Signed in, on branch 0002's quality control page.
async function openQualityPage(t) {
  const page = await signIn(t);
  await page.locator('[data-name=medFilial]').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.getElementById('edtFilial').value === 'Filial Campinas');
  await page.locator('.pages .tabs span', { hasText: 'Controle de Qualidade' }).click();
  await page.locator('[data-name=dbeQuimico]').waitFor({ state: 'visible' });
  return page;
}

// The window's box is centred over the screen's form (its caption bar included) and, in a
// browser window too small for that, kept inside it.
async function assertCentredOverTheForm(page) {
  const where = () => page.evaluate(() => {
    const form = document.querySelector('.el.form').getBoundingClientRect();
    const caption = document.querySelector('.el.form > .caption').getBoundingClientRect();
    const box = document.querySelector('.dialog > .window').getBoundingClientRect();
    return { form: [(form.left + form.right) / 2, (caption.top + form.bottom) / 2], box: box.toJSON(),
      centre: [(box.left + box.right) / 2, (box.top + box.bottom) / 2], viewport: [innerWidth, innerHeight] };
  });
  // The box is placed once it has its size (a resize observer): wait for that.
  const centredOverForm = () => {
    const form = document.querySelector('.el.form').getBoundingClientRect();
    const top = document.querySelector('.el.form > .caption').getBoundingClientRect().top;
    const box = document.querySelector('.dialog > .window').getBoundingClientRect();
    return Math.abs((box.left + box.right) / 2 - (form.left + form.right) / 2) <= 1
      && Math.abs((box.top + box.bottom) / 2 - (top + form.bottom) / 2) <= 1;
  };
  const centred = await page.waitForFunction(centredOverForm, null, { timeout: 3000 }).then(() => true, () => false);
  assert.ok(centred, JSON.stringify(await where()));
  const viewport = page.viewportSize();
  await page.setViewportSize({ width: 420, height: 380 });
  const inside = () => {
    const box = document.querySelector('.dialog > .window').getBoundingClientRect();
    return innerWidth === 420 && box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
  };
  const within = await page.waitForFunction(inside, null, { timeout: 3000 }).then(() => true, () => false);
  assert.ok(within, JSON.stringify(await where()));
  await page.setViewportSize(viewport);
}

const shownRows = (window) => window.locator('tbody tr:not([hidden])').evaluateAll((rows) =>
  rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

test('a chemist picked in the search window lands in the boxes and is saved', { skip }, async (t) => {
  const page = await openQualityPage(t);
  const code = page.locator('#dbeQuimico');
  const name = page.locator('#dbeNmQuimico');
  assert.equal(await code.inputValue(), '02');
  // Reading the branch's records showed the busy animation with its caption, and it is gone.
  assert.ok((await page.evaluate(() => window.busyCaptions)).includes('Consultando...'));
  assert.equal(await page.locator('.busy').count(), 0);

  // The search button opens it; Escape leaves the boxes as they were.
  await page.locator('[data-name=btnQuimico]').click();
  const search = page.locator('.dialog.search');
  await search.waitFor();
  assert.equal(await search.locator('.title').textContent(), 'Químico');
  await assertCentredOverTheForm(page);
  assert.deepEqual((await shownRows(search)).map((row) => row[0]), ['01', '02', '03']);
  await page.keyboard.type('ana');
  assert.deepEqual((await shownRows(search)).map((row) => row[1]), ['Ana Paula Ribeiro', 'Mariana Costa Santos']);
  await page.keyboard.press('Escape');
  await search.waitFor({ state: 'detached' });
  assert.equal(await code.inputValue(), '02');

  // F2 in the box opens it too; after a reload it is there again, on the row it opened on.
  await code.click();
  await page.keyboard.press('F2');
  await search.waitFor();
  await page.reload();
  await search.waitFor();
  assert.equal(await search.locator('input.filter').inputValue(), '', 'the text of the window cancelled is not kept');
  assert.equal(await search.locator('tr.chosen td').first().textContent(), '02');
  await page.keyboard.type('RI');  // letter case ignored: "Ana Paula Ribeiro" and "Mariana Costa Santos"
  assert.equal(await search.locator('tr.chosen td').first().textContent(), '01', 'the chosen row is filtered out');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');  // no row below the last one shown
  assert.equal(await search.locator('tr.chosen td').first().textContent(), '03');
  // Reloaded again, the window comes back as it was left: the typed text, its rows and the choice.
  await page.reload();
  await search.waitFor();
  assert.equal(await search.locator('input.filter').inputValue(), 'RI');
  assert.deepEqual((await shownRows(search)).map((row) => row[0]), ['01', '03']);
  assert.equal(await search.locator('tr.chosen td').first().textContent(), '03');
  await page.keyboard.press('Enter');
  await search.waitFor({ state: 'detached' });
  await page.waitForFunction(() => document.getElementById('dbeNmQuimico').value === 'Mariana Costa Santos');
  assert.equal(await code.inputValue(), '03');

  await page.locator('[data-name=sbtConfirmar]').click();
  await storedAs('CDQUIMICO', '0002', '03');
  await storedAs('NMQUIMICO', '0002', 'Mariana Costa Santos');
  assert.equal(await name.inputValue(), 'Mariana Costa Santos');
});

test('the file dialog refuses every way out of the report directory, and the model it opens is saved and designed', { skip }, async (t) => {
  const page = await openQualityPage(t);
  await page.locator('[data-name=dbcCertPrAcab]').click();
  await page.locator('[data-name=btpCertPrAcab]:not(.disabled)').click();
  const dialog = page.locator('.dialog.open');
  await dialog.waitFor();
  const folder = dialog.locator('.where');
  const entries = () => dialog.locator('tbody tr td:first-child').allTextContents();
  assert.equal(await folder.textContent(), reports);
  // The link leading outside is not listed; the text file is not a model.
  assert.deepEqual((await entries()).map((entry) => entry.replace(/^\W+/, '')), ['lotes', 'MODELO.QR2']);

  const box = dialog.locator('input.name');
  for (const name of ['../outros/segredo.qr2', path.join(outside, 'segredo.qr2'), '/etc/passwd', 'fora/segredo.qr2', '..']) {
    await box.fill(name);
    await box.press('Enter');
    await dialog.locator('.note', { hasText: 'Só os arquivos da pasta de relatórios' }).waitFor();
    assert.equal(await folder.textContent(), reports, name);
    assert.equal(await box.inputValue(), name, 'the refused name stays to be mended');
  }

  await dialog.locator('tr.folder', { hasText: 'lotes' }).dblclick();
  await dialog.locator('.where', { hasText: path.join(reports, 'lotes') }).waitFor();
  assert.deepEqual(await entries(), ['..', 'lote.qr2']);
  await dialog.locator('tr.folder', { hasText: '..' }).dblclick();
  await dialog.locator('.where', { hasText: new RegExp(`^${reports}$`) }).waitFor();
  await dialog.locator('tr.file', { hasText: 'MODELO.QR2' }).dblclick();
  await dialog.waitFor({ state: 'detached' });
  const model = path.join(reports, 'MODELO.QR2');
  await page.waitForFunction((want) => document.getElementById('dbeCertPrAcab').value === want, model);
  await page.locator('[data-name=sbtConfirmar]').click();
  await storedAs('CDRELMODECERPRAC', '0002', model);

  await page.locator('[data-name=sbtModelo]').click();
  const designer = page.locator('.dialog.designer');
  await designer.waitFor();
  assert.equal(await designer.locator('textarea').inputValue(), 'modelo do certificado, versão 2\n');
  assert.match(await designer.locator('.details').innerText(), new RegExp(`Modelo:\\s*${model}`));
  await page.keyboard.press('Escape');
  await designer.waitFor({ state: 'detached' });

  // A model grown over what the designer reads is refused with a plain note, not sent to the page.
  writeFileSync(model, Buffer.alloc(4 * 1024 * 1024 + 1, 'x'));
  await page.locator('[data-name=sbtModelo]').click();
  await designer.waitFor();
  assert.equal(await designer.locator('textarea').inputValue(),
    'O arquivo do modelo tem mais de 4 MiB e não pode ser aberto no editor.');
  await page.keyboard.press('Escape');
  await designer.waitFor({ state: 'detached' });
});

test('the record finder says when no row starts with the value, also after a reload, and closes on a match', { skip }, async (t) => {
  const page = await signIn(t);
  await page.locator('.pages .tabs span', { hasText: /^Análise$/ }).click();
  await page.locator('[data-name=sbtProcurar]:not(.disabled)').click();
  const finder = page.locator('.dialog.find');
  await finder.waitFor();
  assert.deepEqual(await finder.locator('select option').allTextContents(), ['Tp. Operação', 'Nome']);
  await finder.locator('select').selectOption({ label: 'Nome' });
  await finder.locator('input.value').fill('venda');  // inside a name, not at its start
  await page.keyboard.press('Enter');
  await finder.locator('.note', { hasText: 'Registro não encontrado.' }).waitFor();
  await page.reload();
  await finder.locator('.note', { hasText: 'Registro não encontrado.' }).waitFor();
  assert.equal(await finder.locator('input.value').inputValue(), 'venda');
  assert.equal(await finder.locator('select').inputValue(), 'NMTIPOOPER');
  await finder.locator('input.value').fill('DEVOL');
  await page.keyboard.press('Enter');
  await finder.waitFor({ state: 'detached' });
});

test('the busy animation stays through a reload while the server is slow to answer, and with the error of a refused save', { skip }, async (t) => {
  const page = await signIn(t);
  // The server stops answering: the worker waits in its call, with the animation up.
  process.kill(demo.serverPid, 'SIGSTOP');
  t.after(() => process.kill(demo.serverPid, 'SIGCONT'));
  await page.locator('.pages .tabs span', { hasText: /^Análise$/ }).click();
  const busy = page.locator('.busy', { hasText: 'Consultando...' });
  await busy.waitFor();
  await page.reload();
  await busy.waitFor();
  process.kill(demo.serverPid, 'SIGCONT');
  await busy.waitFor({ state: 'detached' });
  await page.locator('[data-name=dbgOper]').waitFor({ state: 'visible' });
  assert.deepEqual(await page.locator('.pages .tabs span.active').allTextContents(), ['Análise']);

  // Behind the screen's back the branch turns to unified analyses, so the server refuses a new
  // operation type: its error is shown while the saving animation is still up, and a reload
  // brings back both, from the worker's whole state.
  execFileSync('sqlite3', [demo.database, "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = 'S' WHERE CDFILIAL = '0001'"]);
  t.after(() => execFileSync('sqlite3', [demo.database,
    "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = 'N' WHERE CDFILIAL = '0001'"]));
  await page.locator('[data-name=sbtIncluir]').click();
  await page.keyboard.type('02');
  await page.locator('[data-name=sbtConfirmar]').click();
  const refusal = page.locator('.message', { hasText: 'controle de análise unificado' });
  const saving = page.locator('.busy', { hasText: 'Gravando...' });
  await refusal.waitFor();
  assert.equal(await saving.count(), 1);
  await page.reload();
  await refusal.waitFor();
  assert.equal(await saving.count(), 1);
  await refusal.locator('button').click();
  await saving.waitFor({ state: 'detached' });
  assert.equal(execFileSync('sqlite3', [demo.database,
    "SELECT COUNT(*) FROM TIPOOPERANA WHERE CDFILIAL = '0001' AND CDTIPOOPER = '02'"], { encoding: 'utf8' }).trim(), '0');
});

test('the grid shows its current cell as the model paints it, and nothing the model does not', { skip }, async (t) => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  t.after(() => page.close());
  const paints = new Map();  // element id -> the grid's last drawing
  page.on('websocket', (socket) => socket.on('framereceived', ({ payload }) => {
    for (const op of JSON.parse(String(payload)).ops ?? []) if (op.paint) paints.set(op.id, op.paint);
  }));
  await page.goto(demo.url);
  await page.fill('input[name=name]', demo.user);
  await page.fill('input[name=token]', demo.token);
  await page.click('button[type=submit]');
  await page.locator('.pages .tabs span', { hasText: /^Análise$/ }).click();
  const grid = page.locator('[data-name=dbgOper]');
  await grid.waitFor({ state: 'visible' });
  await grid.click({ position: { x: 30, y: 27 } });  // the first row's code
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  const id = Number(await grid.getAttribute('data-id'));
  // The text in the cell the model fills with the highlight, which is the current one.
  const sameRect = (a, b) => a.every((side, index) => side === b[index]);
  const highlighted = (paint) => {
    const fill = paint?.ops.find(([kind, rect, color]) => kind === 'f' && color === 'sys-13' && sameRect(rect, paint.cell));
    return fill && paint.ops.find(([kind, rect]) => kind === 't' && sameRect(rect, fill[1]))[5];
  };
  for (let tries = 0; tries < 50 && highlighted(paints.get(id)) !== 'Devolução de venda'; ++tries) await page.waitForTimeout(100);
  const paint = paints.get(id);
  assert.equal(highlighted(paint), 'Devolução de venda', 'the second row\'s second cell is current');

  // Every corner of every fill shows the colour of the last fill over it, grid lines and the
  // highlight's edges included: the canvas adds nothing of its own.
  const wrong = await grid.evaluate(async (node, ops) => {
    const { colorOf } = await import(new URL('grid.js', location.href));
    const pixels = node.querySelector('canvas').getContext('2d');
    const hex = ([r, g, b]) => `#${[r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('')}`;
    const fills = ops.filter(([kind]) => kind === 'f');
    const frames = ops.filter(([kind]) => kind === 'r').map(([, rect]) => rect);
    const inside = ([x, y], [left, top, right, bottom]) => x >= left && x < right && y >= top && y < bottom;
    const wrongPixels = [];
    for (const [, [left, top, right, bottom]] of fills) {
      for (const point of [[left, top], [right - 1, bottom - 1], [left, bottom - 1], [right - 1, top]]) {
        if (frames.some((frame) => inside(point, frame))) continue;  // the titles' raised edges
        const expected = colorOf(fills.findLast(([, rect]) => inside(point, rect))[2]);
        const shown = hex(pixels.getImageData(point[0], point[1], 1, 1).data);
        if (shown !== expected) wrongPixels.push({ point, shown, expected });
      }
    }
    return wrongPixels;
  }, paint.ops);
  assert.deepEqual(wrong, []);
});
