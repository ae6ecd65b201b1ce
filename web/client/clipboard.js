// The browser's copy, cut and paste (the keys and the browser's menu) in a text box or the grid's
// cell editor. Copy and cut leave the selection the page last heard of on the browser's
// clipboard at once (the event allows nothing later) and tell the model; what the model then
// copies, answered a moment later, is written there again, so a selection the page had not yet
// heard of is copied too. A paste hands the browser's text to the model, which types it as the
// keys would. The box shows the model's answer only.
const selectionOf = (text, sel) => {
  const [from, to] = [Math.min(...sel), Math.max(...sel)];
  return [...text].slice(from, to).join('');
};

function selectedText(item) {
  if (item.kind === 'edit') return item.sel ? selectionOf(item.text, item.sel) : '';
  const editor = item.paint?.editor;
  return editor ? selectionOf(editor.text, editor.sel) : '';
}

// `focused()` is the element with the model's focus, `send` sends an input message and
// `blocked()` says a message box is open.
export function listenToClipboard({ focused, send, blocked }) {
  const handle = (event) => {
    const item = focused();
    if (blocked() || (item?.kind !== 'edit' && item?.kind !== 'grid')) return;
    event.preventDefault();
    if (event.type === 'paste') {
      send({ t: 'paste', id: item.id, text: event.clipboardData.getData('text/plain') });
      return;
    }
    const text = selectedText(item);
    if (text && !(event.type === 'cut' && item.node.readOnly)) event.clipboardData.setData('text/plain', text);
    send({ t: event.type, id: item.id });
  };
  for (const type of ['copy', 'cut', 'paste']) document.addEventListener(type, handle);
}

// The text the model put on its clipboard. Writing needs the page to be focused; when the
// browser refuses, what the copy event left stays.
export function writeClipboard(text) {
  navigator.clipboard?.writeText(text).catch(() => {});
}
