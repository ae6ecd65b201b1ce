// Plays the screen's scripted user sessions (the zta-host script language) in the browser: one
// command a line, as HostScript plays them on the Qt window; `# database: SQL => VALUE` lines
// state what the session leaves in the database. After each command the page has settled: the
// worker has applied every input sent, or a message box waits for its answer.
import { readFileSync } from 'node:fs';

const marker = '# database:';
const separator = ' => ';

export function readSession(file) {
  const commands = [];
  const checks = [];
  readFileSync(file, 'utf8').split('\n').forEach((text, index) => {
    const line = text.trim();
    if (line.startsWith(marker)) {
      const at = line.indexOf(separator, marker.length);
      if (at < 0) throw new Error(`${file}:${index + 1}: no "${separator}" in ${line}`);
      checks.push({ query: line.slice(marker.length, at).trim(), value: line.slice(at + separator.length).trim() });
    }
    if (line && !line.startsWith('#')) commands.push({ line, number: index + 1 });
  });
  return { commands, checks };
}

// The script's key names as the browser's keyboard names them.
const keyNames = {
  Tab: 'Tab', Backtab: 'Shift+Tab', Return: 'Enter', Escape: 'Escape', Space: 'Space', Backspace: 'Backspace',
  Delete: 'Delete', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Insert: 'Insert',
  Home: 'Home', End: 'End', 'Ctrl+Delete': 'Control+Delete', 'Ctrl+Tab': 'Control+Tab',
  'Ctrl+Backtab': 'Control+Shift+Tab',
};

// What an element shows, in the words of `expect`: a box's text, a check box's state, a page
// control's current tab, a label's or button's caption.
function shown(node) {
  if (node instanceof HTMLInputElement) return node.value;
  if (node.classList.contains('check')) return { on: 'checked', off: 'unchecked', grayed: 'partial' }[node.dataset.checked];
  if (node.classList.contains('pages')) return node.querySelector('.tabs span.active')?.textContent ?? '';
  return node.textContent;
}

// The page keeps each input in the tab's storage until a batch of the worker acknowledges it.
function settled() {
  return document.querySelector('.message') !== null
    || JSON.parse(sessionStorage.getItem('zta.pending') ?? '[]').length === 0;
}

export class SessionPlayer {
  // `open` signs in and waits for the screen.
  constructor(page, open) {
    this.page = page;
    this.open = open;
    this.answers = [];
  }

  async play({ commands }, file) {
    for (const { line, number } of commands) {
      try {
        await this.run(line);
        await this.settle();
      } catch (error) {
        const status = await this.page.locator('#status').textContent().catch(() => '');
        throw new Error(`${file}:${number}: ${line}: ${error.message}${status ? ` (the page says: ${status})` : ''}`);
      }
    }
    if (this.answers.length) throw new Error(`${file}: no window came for the answer ${this.answers[0]}`);
  }

  // Waits for the worker, answering each message box with the next queued answer.
  async settle() {
    for (;;) {
      await this.page.waitForFunction(settled, null, { timeout: 10000 }).catch(() => {
        throw new Error('the page was not told within 10 s that its input was applied');
      });
      const box = this.page.locator('.message');
      if (await box.count() === 0) return;
      const text = (await box.innerText()).replace(/\s*\n\s*/g, ' / ');
      if (!this.answers.length) throw new Error(`unexpected window: ${text}`);
      const answer = this.answers.shift();
      const button = box.getByRole('button', { name: answer, exact: true });
      if (await button.count() === 0) throw new Error(`no button ${answer} on the window: ${text}`);
      await button.click();
    }
  }

  element(name) {
    return this.page.locator(`[id="${name}"]`);
  }

  async run(line) {
    const [command, ...words] = line.split(' ');
    const argument = words.join(' ');
    const [name, ...rest] = words;
    const { page } = this;
    switch (command) {
      case 'open': return this.open();
      case 'click': return this.click(name);
      case 'keys': return page.keyboard.type(argument);
      case 'key':
        if (!keyNames[argument]) throw new Error(`unknown key ${argument}`);
        return page.keyboard.press(keyNames[argument]);
      case 'answer': this.answers.push(argument); return undefined;
      case 'expect': {
        const element = this.element(name);
        if (await element.count() === 0) throw new Error(`no control ${name}`);
        const text = await element.evaluate(shown);
        if (text !== rest.join(' ')) throw new Error(`${name} shows "${text}", not "${rest.join(' ')}"`);
        return undefined;
      }
      case 'wait': return page.waitForTimeout(Number(argument));
      case 'grab': return page.screenshot({ path: argument });
      case 'close': return this.closeScreen();
      default: throw new Error(`unknown command ${command}`);
    }
  }

  // A tab sheet is clicked on its tab. The click is made even on a disabled control, where it
  // does nothing, as on the Qt window.
  async click(name) {
    const element = this.element(name);
    if (await element.count() === 0) throw new Error(`no control ${name}`);
    const tab = await element.evaluate((node) => {
      if (!node.classList.contains('sheet')) return -1;
      return [...node.parentElement.children].filter((child) => child.classList.contains('sheet')).indexOf(node);
    });
    const target = tab < 0 ? element : element.locator('xpath=..').locator(`:scope > .tabs > span[data-index="${tab}"]`);
    return target.click({ force: true, timeout: 5000 });
  }

  async closeScreen() {
    const button = this.page.locator('.form > .caption > .close').last();
    if (await button.count() === 0) throw new Error('the screen has no close button');
    return button.click();
  }
}
