// The screen's page: mirrors what the worker sends and sends it the user's input.
import { Connection } from './connection.js';
import { Elements, toChars } from './elements.js';
import { showMessage } from './message.js';

const status = document.getElementById('status');
const elements = new Elements(document.getElementById('desk'));
let modal = false;

// Keys the model handles itself; the browser's own action for them is suppressed.
const modelKeys = new Set(['Tab', 'PageUp', 'PageDown', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home',
  'End', 'Backspace', 'Delete', 'Insert', 'Enter', 'Escape', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

const connection = new Connection({
  onBatch: run,
  onDown: () => say('Sem conexão com o servidor; tentando de novo. O que você digitar será enviado quando a conexão voltar.'),
  onSignedOut: () => location.assign('/login.html?ended=1'),
});

// A line at the foot of the page; with `anew`, a button that opens a new screen in the tab.
function say(text, anew = false) {
  status.replaceChildren(text);
  if (!anew) return;
  const button = document.createElement('button');
  button.textContent = 'Começar de novo';
  button.addEventListener('click', () => location.reload());
  status.append(' ', button);
}

// The session of this tab is over; `text` says why.
function over(text, anew = false) {
  connection.end();
  say(text, anew);
}

function run(ops, whole) {
  if (whole) {
    // The whole state: the page starts again from it, open question and all.
    elements.clear();
    document.querySelectorAll('.message').forEach((box) => box.remove());
    modal = false;
    say('');
  }
  for (const op of ops) {
    switch (op.op) {
      case 'new': elements.make(op); break;
      case 'set': elements.change(op); break;
      case 'gone': elements.remove(op.id); break;
      case 'message':
        modal = true;
        showMessage(op, (button) => {
          modal = false;
          connection.send({ t: 'answer', button });
          const item = elements.byId.get(elements.focusId);
          item?.node.focus({ preventScroll: true });
        });
        break;
      case 'cursor': document.body.style.cursor = op.busy ? 'wait' : ''; break;
      case 'ended': over('A tela foi fechada.', true); break;
      case 'fault': over(`A sessão foi encerrada: ${op.text}`, true); break;
      case 'lost':
        over('A sessão terminou: a conexão ficou fora por mais tempo que o servidor espera, ou a tela parou. '
          + 'As alterações não salvas se perderam.', true);
        break;
      case 'elsewhere': over('Esta tela foi aberta em outra aba do navegador.'); break;
      default: break;
    }
  }
}

const keyTarget = () => elements.focusId || [...elements.byId.values()].find((item) => item.kind === 'form')?.id;

document.addEventListener('keydown', (event) => {
  if (modal) return;
  const ctrlA = event.ctrlKey && (event.key === 'a' || event.key === 'A');
  // Outside a text box no input event comes: the character goes with its key, to wherever the
  // model's focus is by then (the page may not have heard yet that it moved).
  const inBox = event.target instanceof HTMLInputElement && !event.target.disabled;
  if (!inBox && [...event.key].length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    connection.send({ t: 'text', id: keyTarget(), text: event.key });
    return;
  }
  if (!modelKeys.has(event.key) && !ctrlA) return;
  event.preventDefault();
  connection.send({ t: 'key', id: keyTarget(), key: event.key, shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey });
});

// Typed and committed text goes to the model; the box shows what the model answers.
document.addEventListener('beforeinput', (event) => {
  if (modal) return;
  if (event.inputType === 'insertText' && event.data) connection.send({ t: 'text', id: keyTarget(), text: event.data });
  if (event.inputType !== 'insertCompositionText') event.preventDefault();
});
document.addEventListener('compositionend', (event) => {
  if (event.data) connection.send({ t: 'text', id: keyTarget(), text: event.data });
  const item = elements.byId.get(elements.focusId);
  if (item?.kind === 'edit') elements.showText(item);
});

document.addEventListener('mouseup', (event) => {
  if (modal || event.button !== 0) return;
  const item = elements.itemOf(event.target);
  if (!item || item.node.classList.contains('disabled')) return;
  if (item.kind === 'edit') {
    const { node } = item;
    const at = toChars(node.value, node.selectionDirection === 'backward' ? node.selectionStart : node.selectionEnd);
    const from = toChars(node.value, node.selectionDirection === 'backward' ? node.selectionEnd : node.selectionStart);
    connection.send({ t: 'clickAt', id: item.id, pos: from, shift: false });
    if (from !== at) connection.send({ t: 'clickAt', id: item.id, pos: at, shift: true });
    return;
  }
  if (item.kind === 'pages' && event.target.dataset.index !== undefined) {
    connection.send({ t: 'page', id: item.id, index: Number(event.target.dataset.index) });
    return;
  }
  if (item.kind === 'button' || item.kind === 'check') connection.send({ t: 'click', id: item.id });
});

document.addEventListener('mousedown', (event) => {
  // Nothing but a box takes the browser's focus: the model says where the focus is.
  if (!(event.target instanceof HTMLInputElement)) event.preventDefault();
  const item = elements.itemOf(event.target);
  if (modal || event.button !== 0 || item?.kind !== 'grid') return;
  connection.send({ t: event.detail === 2 ? 'dblclickAt' : 'clickAt', id: item.id, x: event.offsetX, y: event.offsetY });
});
document.addEventListener('wheel', (event) => {
  const item = elements.itemOf(event.target);
  if (modal || item?.kind !== 'grid') return;
  event.preventDefault();
  connection.send({ t: 'wheel', id: item.id, notches: event.deltaY < 0 ? 1 : -1 });
}, { passive: false });
