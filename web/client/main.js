// The screen's page: mirrors what the worker sends and sends it the user's input.
import { listenToClipboard, writeClipboard } from './clipboard.js';
import { Connection } from './connection.js';
import { Elements, selectionEnds } from './elements.js';
import { listenToGridPointer } from './gridpointer.js';
import { Busy } from './dialogs/busy.js';
import { isQuestion, removeQuestions, showQuestion } from './dialogs/dialogs.js';

const status = document.getElementById('status');
const elements = new Elements(document.getElementById('desk'), (message) => connection.send(message));
const busy = new Busy(elements);
let modal = false;
let offline = false;  // the socket dropped, until the whole state comes again

// Keys the model handles itself; the browser's own action for them is suppressed.
const modelKeys = new Set(['Tab', 'PageUp', 'PageDown', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home',
  'End', 'Backspace', 'Delete', 'Insert', 'Enter', 'Escape', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

const connection = new Connection({
  onBatch: run,
  onDown: () => {
    offline = true;
    sayOffline();
  },
  onQueued: () => offline && sayOffline(),
  onSignedOut: () => location.assign('/login.html?ended=1'),
});

// Offline, the boxes keep showing what the model last answered (only the model knows what a key
// does to a box); the line at the foot shows what was typed and waits to be applied.
function sayOffline() {
  const typed = connection.unconfirmedText();
  say('Sem conexão com o servidor; tentando de novo. O que você digitar será enviado quando a conexão voltar.'
    + (typed ? ` Aguardando: “${typed}”` : ''));
}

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
    removeQuestions();
    busy.clear();
    modal = false;
    offline = false;
    say('');
  }
  for (const op of ops) {
    if (isQuestion(op)) {
      ask(op);
      continue;
    }
    switch (op.op) {
      case 'new': elements.make(op); break;
      case 'set': elements.change(op); break;
      case 'gone': elements.remove(op.id); break;
      case 'busy': busy.show(op); break;
      case 'cursor': document.body.style.cursor = op.busy ? 'wait' : ''; break;
      case 'clipboard': writeClipboard(op.text); break;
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
  elements.nameBoxes();
}

// A modal window of the screen: the page's own input waits until it is answered.
function ask(op) {
  modal = true;
  showQuestion(op, (answer) => {
    modal = false;
    connection.send({ t: 'answer', ...answer });
    const item = elements.byId.get(elements.focusId);
    item?.node.focus({ preventScroll: true });
  });
}

const keyTarget = () => elements.focusId || [...elements.byId.values()].find((item) => item.kind === 'form')?.id;

// The browser keeps Ctrl+Tab, Ctrl+PageDown and Ctrl+PageUp for its own tabs (and Ctrl+W, Ctrl+T):
// Alt+PageDown and Alt+PageUp change the screen's page as the model's Ctrl+PageDown and Ctrl+PageUp.
const pageKeyAlternative = (event) =>
  event.altKey && !event.ctrlKey && (event.key === 'PageDown' || event.key === 'PageUp');

document.addEventListener('keydown', (event) => {
  // The keys of an input method's composition are the input method's; its committed text comes.
  if (modal || event.isComposing || event.keyCode === 229) return;
  if (pageKeyAlternative(event)) {
    event.preventDefault();
    connection.send({ t: 'key', id: keyTarget(), key: event.key, shift: event.shiftKey, ctrl: true, alt: false });
    return;
  }
  const ctrlA = event.ctrlKey && (event.key === 'a' || event.key === 'A');
  // Outside a text box no input event comes: the character goes with its key, to wherever the
  // model's focus is by then (the page may not have heard yet that it moved).
  const inBox = event.target instanceof HTMLInputElement && !event.target.disabled;
  // Ctrl+Insert, Shift+Insert and Shift+Delete are the browser's copy, paste and cut, as in the
  // Qt window: its clipboard events follow.
  if (inBox && (event.key === 'Insert' ? event.ctrlKey !== event.shiftKey : event.key === 'Delete' && event.shiftKey && !event.ctrlKey)) return;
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
// While an input method composes, the box keeps its composition and no model answer replaces it.
document.addEventListener('compositionstart', (event) => event.target.classList?.add('composing'));
document.addEventListener('compositionend', (event) => {
  event.target.classList?.remove('composing');
  if (modal) return;  // composed in a modal window's own box
  if (event.data) connection.send({ t: 'text', id: keyTarget(), text: event.data });
  const item = elements.byId.get(elements.focusId);
  if (item) elements.refresh(item);
});
listenToClipboard({ focused: () => elements.byId.get(elements.focusId), send: (message) => connection.send(message),
  blocked: () => modal });
listenToGridPointer({ elements, send: (message) => connection.send(message), blocked: () => modal });

document.addEventListener('mouseup', (event) => {
  if (modal || event.button !== 0) return;
  const item = elements.itemOf(event.target);
  if (!item || item.node.classList.contains('disabled')) return;
  if (item.kind === 'form' && event.target.classList.contains('close')) {
    connection.send({ t: 'close', id: item.id });
    return;
  }
  if (item.kind === 'edit') {
    const [from, at] = selectionEnds(item.node);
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
  // Nothing but a box takes the browser's focus: the model says where the focus is. A modal
  // window's own controls are the page's, and work as the browser's do.
  if (!(event.target instanceof HTMLInputElement) && !event.target.closest?.('.dialog')) event.preventDefault();
});
