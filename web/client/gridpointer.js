// The pointer on a grid: a press, a double press and a drag from it (a title's border resizing
// its column, or a scroll bar's thumb, as the grid decides), the wheel, a click in the open cell
// editor, and the current cell's button (the pick list's arrow or the ellipsis). Points are in
// the grid's own pixels.
import { selectionEnds, toChars } from './elements.js';
import { onTitleBorder } from './grid.js';

export function listenToGridPointer({ elements, send, blocked }) {
  const gridAt = (event) => {
    const item = elements.itemOf(event.target);
    return !blocked() && item?.kind === 'grid' && !item.node.classList.contains('disabled') ? item : undefined;
  };
  const pointOf = (item, event) => {
    const at = item.node.getBoundingClientRect();
    return { x: Math.round(event.clientX - at.left), y: Math.round(event.clientY - at.top) };
  };
  let pressed;  // the grid the button went down on, until it comes up

  document.addEventListener('mousedown', (event) => {
    const item = gridAt(event);
    if (!item || event.button !== 0 || event.target === item.box || event.target === item.button) return;
    pressed = item;
    send({ t: event.detail === 2 ? 'dblclickAt' : 'clickAt', id: item.id, ...pointOf(item, event) });
  });
  addEventListener('mousemove', (event) => {
    if (pressed) {
      if (event.buttons & 1) send({ t: 'dragTo', id: pressed.id, ...pointOf(pressed, event) });
      return;
    }
    const item = gridAt(event);
    if (!item) return;
    const { x, y } = pointOf(item, event);
    item.canvas.style.cursor = onTitleBorder(item, x, y) ? 'col-resize' : '';
  });
  addEventListener('mouseup', (event) => {
    if (event.button !== 0) return;
    if (pressed) {
      send({ t: 'release', id: pressed.id });
      pressed = undefined;
      return;
    }
    const item = gridAt(event);
    if (item && event.target === item.button) {
      send({ t: item.paint?.button === 'pick' ? 'dropDown' : 'editButton', id: item.id });
    } else if (item && event.target === item.box) {
      const [from, at] = selectionEnds(item.box);
      send({ t: 'editorClickAt', id: item.id, pos: from, shift: false });
      if (from !== at) send({ t: 'editorClickAt', id: item.id, pos: at, shift: true });
    }
  });
  document.addEventListener('dblclick', (event) => {
    const item = gridAt(event);
    if (item && event.target === item.box) send({ t: 'editorDblclickAt', id: item.id, pos: toChars(item.box.value, item.box.selectionStart) });
  });
  document.addEventListener('wheel', (event) => {
    const item = gridAt(event);
    if (!item) return;
    event.preventDefault();
    send({ t: 'wheel', id: item.id, notches: event.deltaY < 0 ? 1 : -1 });
  }, { passive: false });
}
