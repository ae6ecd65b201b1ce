// The drop-down list of a grid cell's pick list, as the model gave its entries: chosen with a
// click, or with Up, Down, Home, End and Enter; Escape, Tab or a press elsewhere close it. Like
// the desktop's menu, it holds the keys while open and tells only the entry chosen.
let open = null;

export function closePickList() {
  if (!open) return;
  open.list.remove();
  removeEventListener('keydown', open.onKey, true);
  removeEventListener('mousedown', open.onPress, true);
  open = null;
}

// `cell` is the cell's rectangle in the page; `choose(index)` gets the entry chosen.
export function openPickList(items, cell, choose) {
  closePickList();
  const list = document.createElement('div');
  list.className = 'picklist';
  list.setAttribute('role', 'listbox');
  Object.assign(list.style, { left: `${cell.left}px`, top: `${cell.bottom}px`, minWidth: `${cell.width}px` });
  const entries = items.map((text, index) => {
    const entry = document.createElement('div');
    entry.setAttribute('role', 'option');
    entry.textContent = text;
    entry.addEventListener('mousedown', (event) => {
      event.preventDefault();
      event.stopPropagation();
      closePickList();
      choose(index);
    });
    entry.addEventListener('mouseenter', () => mark(index));
    return entry;
  });
  list.append(...entries);
  document.body.append(list);
  let marked = -1;
  const mark = (index) => {
    marked = Math.max(0, Math.min(index, entries.length - 1));
    entries.forEach((entry, at) => entry.setAttribute('aria-selected', String(at === marked)));
  };
  const onKey = (event) => {
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.key === 'ArrowDown') mark(marked + 1);
    else if (event.key === 'ArrowUp') mark(marked - 1);
    else if (event.key === 'Home') mark(0);
    else if (event.key === 'End') mark(entries.length - 1);
    else if (event.key === 'Enter' && marked >= 0) {
      closePickList();
      choose(marked);
    } else if (event.key === 'Escape' || event.key === 'Tab' || event.key === 'Enter') closePickList();
  };
  const onPress = (event) => {
    if (!list.contains(event.target)) closePickList();
  };
  open = { list, onKey, onPress };
  addEventListener('keydown', onKey, true);
  addEventListener('mousedown', onPress, true);
}
