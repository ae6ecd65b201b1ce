import { keepCaretInView } from './caret.js';
import { colorOf, makeGrid, showGrid, showBoxSelection } from './grid.js';
import { closePickList, openPickList } from './picklist.js';
import { layoutTabs } from './tabs.js';

// The page's elements: one per control of the model, made, changed and removed as the worker's
// changes say. Positions in the model count characters (code points); the DOM counts UTF-16 units.

// What assistive technology is told each kind of element is.
const roles = { button: 'button', check: 'checkbox', sheet: 'tabpanel', group: 'group' };
const checkedStates = { on: 'true', off: 'false', grayed: 'mixed' };

// The kinds whose place or caption decides which label names a box or a button (nameBoxes).
const naming = new Set(['edit', 'label', 'button']);

// The window and face colours, which the style sheet gives each kind in the page's theme.
const themeColors = new Set(['sys-5', 'sys-15']);

const toUnits = (text, chars) => [...text].slice(0, chars).join('').length;
export const toChars = (text, units) => [...text.slice(0, units)].length;
// A change of a box's text as the worker sends it: [from, removed, inserted], counted in characters.
function splice(text, [from, removed, inserted]) {
  const start = toUnits(text, from);
  return text.slice(0, start) + inserted + text.slice(toUnits(text, from + removed));
}
// Where a click (and a drag from it) left the browser's selection in a box: [anchor, caret] in characters.
export function selectionEnds(node) {
  const backward = node.selectionDirection === 'backward';
  return [toChars(node.value, backward ? node.selectionEnd : node.selectionStart),
    toChars(node.value, backward ? node.selectionStart : node.selectionEnd)];
}

export class Elements {
  // `tell` sends the page's own messages about an element (the tab rows it needs, a pick list's choice).
  constructor(desk, tell) {
    this.desk = desk;
    this.tell = tell;
    this.byId = new Map();
    this.focusId = 0;
  }

  clear() {
    closePickList();
    this.desk.replaceChildren();
    this.byId.clear();
    this.focusId = 0;
  }

  make({ id, kind, name, parent }) {
    const node = document.createElement(kind === 'edit' ? 'input' : 'div');
    node.className = `el ${kind}`;
    node.dataset.name = name;
    node.dataset.id = id;
    node.id = name || `el${id}`;
    if (kind === 'edit') node.spellcheck = false;
    else node.tabIndex = -1;
    if (roles[kind]) node.setAttribute('role', roles[kind]);
    const item = { id, kind, node, text: '', hint: '' };
    if (kind === 'form') {
      // The caption bar: the screen's title and its close button, as the window's frame has them.
      const bar = document.createElement('div');
      bar.className = 'caption';
      item.caption = document.createElement('span');
      item.caption.setAttribute('role', 'heading');
      item.caption.setAttribute('aria-level', '1');
      const close = document.createElement('button');
      close.className = 'close';
      close.tabIndex = -1;
      close.textContent = '×';
      close.title = 'Fechar';
      close.setAttribute('aria-label', 'Fechar');
      bar.append(item.caption, close);
      node.append(bar);
    } else if (kind === 'group' || kind === 'panel' || kind === 'check') {
      item.caption = document.createElement('span');
      item.caption.className = kind === 'group' ? 'legend' : 'text';
      if (kind === 'group') {
        item.caption.id = `${node.id}-caption`;
        node.setAttribute('aria-labelledby', item.caption.id);
      }
      if (kind === 'check') {
        const mark = document.createElement('span');
        mark.className = 'mark';
        node.append(mark);
      }
      node.append(item.caption);
    }
    if (kind === 'pages') {
      item.tabs = document.createElement('div');
      item.tabs.className = 'tabs';
      item.tabs.setAttribute('role', 'tablist');
      item.tabs.title = 'Alt+PgDn / Alt+PgUp: próxima / anterior página (Ctrl+Tab e Ctrl+PgDn ficam com o navegador)';
      node.append(item.tabs);
    }
    if (naming.has(kind)) this.unnamed = true;
    if (kind === 'grid') makeGrid(item);
    this.byId.set(id, item);
    const container = this.byId.get(parent);
    (container ? container.node : this.desk).append(node);
    return item;
  }

  change(op) {
    const item = this.byId.get(op.id);
    if (!item) return;
    for (const [key, value] of Object.entries(op)) {
      // A whole text in the same change was sent after the replacement and holds it.
      if (key !== 'op' && key !== 'id' && !(key === 'splice' && 'text' in op)) this.apply(item, key, value);
    }
    if (item.kind === 'pages' && ['bounds', 'tabs', 'active', 'multiLine', 'rows'].some((key) => key in op)) this.showTabs(item);
    if (item.kind === 'grid' && ('bounds' in op || 'paint' in op)) showGrid(item);
    if ('dropDown' in op) this.dropDown(item, op.dropDown);
  }

  apply(item, key, value) {
    const { node } = item;
    switch (key) {
      case 'bounds': {
        item.bounds = value;
        const [left, top, width, height] = value;
        const offset = item.kind === 'form' ? 20 : 0;  // the caption bar above the client area
        Object.assign(node.style, { left: `${left}px`, top: `${top + offset}px`, width: `${width}px`, height: `${height}px` });
        if (naming.has(item.kind)) this.unnamed = true;
        break;
      }
      case 'paint': item.paint = value; break;
      case 'color': {
        item.background = value;
        // The style sheet draws each kind in the theme's window and face colours; any other colour
        // the model gives (the info background of a key box, a colour of its own) shows as given.
        if (item.kind !== 'form') node.style.backgroundColor = themeColors.has(value) ? '' : colorOf(value);
        break;
      }
      case 'visible': node.style.display = value ? '' : 'none'; break;
      case 'enabled':
        node.classList.toggle('disabled', !value);
        if (item.kind === 'edit') node.disabled = !value;
        else node.setAttribute('aria-disabled', String(!value));
        break;
      case 'splice': item.text = splice(item.text, value); this.showText(item); break;
      case 'text': item.text = value; this.showText(item); if (item.kind === 'button') this.unnamed = true; break;
      case 'hint': item.hint = value; node.title = value; this.showText(item); this.unnamed = true; break;
      case 'glyph': item.glyph = value; this.showText(item); break;
      case 'readOnly': node.readOnly = value; break;
      case 'checked': node.dataset.checked = value; node.setAttribute('aria-checked', checkedStates[value]); break;
      case 'align': node.style.textAlign = value; break;
      case 'font':
        node.style.fontWeight = value.bold ? 'bold' : 'normal';  // not the parent's weight
        node.style.fontSize = `${value.size}px`;
        if (!value.color.startsWith('sys-')) node.style.color = value.color;
        break;
      case 'sel': item.sel = value; this.showSelection(item); break;
      case 'tabs': item.tabList = value; break;
      case 'active': item.active = value; break;
      case 'multiLine': item.multiLine = value; break;
      case 'rows': item.rows = value; break;
      case 'focus': this.focus(value); break;
      case 'parent': {
        const container = this.byId.get(value);
        (container ? container.node : this.desk).append(node);
        this.unnamed = true;
        break;
      }
      default: break;
    }
  }

  showText(item) {
    if (item.kind === 'edit') {
      if (item.node.classList.contains('composing')) return;  // the input method's text stays until committed
      item.node.value = item.text;
      this.showSelection(item);
    } else if (item.caption) item.caption.textContent = item.text;
    else if (item.kind === 'button' && !item.text && item.glyph) {
      const picture = document.createElement('img');
      picture.src = `/icons/${item.glyph}.svg`;
      picture.alt = item.hint;
      item.node.replaceChildren(picture);
    } else if (item.kind === 'label' || item.kind === 'button') item.node.textContent = item.text || (item.kind === 'button' ? item.hint : '');
  }

  showSelection(item) {
    if (item.kind === 'grid') {
      showBoxSelection(item);
      return;
    }
    if (!item.sel || document.activeElement !== item.node) return;
    const [anchor, caret] = item.sel.map((chars) => toUnits(item.text, chars));
    item.node.setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret), caret < anchor ? 'backward' : 'forward');
    keepCaretInView(item.node, caret);
  }

  // Lays the tabs out; when they need other rows than the model has, the page tells it, once for
  // each change of the rows they need: changes already on their way still carry the model's rows
  // from before it heard.
  showTabs(item) {
    if (!item.tabList || !item.bounds) return;
    const rows = layoutTabs(item.tabs, item.tabList, item.active, Boolean(item.multiLine), item.bounds[2]);
    if (item.multiLine && item.rows !== undefined && rows !== item.rows && rows !== item.toldRows) {
      item.toldRows = rows;
      this.tell({ t: 'tabRows', id: item.id, rows });
    }
  }

  // The grid's pick list below its current cell.
  dropDown(item, entries) {
    const cell = item.paint?.cell;
    if (!cell || !entries.length) return;
    const at = item.node.getBoundingClientRect();
    openPickList(entries, { left: at.left + cell[0], bottom: at.top + cell[3], width: cell[2] - cell[0] },
      (index) => this.tell({ t: 'pick', id: item.id, index }));
  }

  // Shows the element's text again as the model has it (after an input method's composition).
  refresh(item) {
    if (item.kind === 'edit') this.showText(item);
    if (item.kind === 'grid') showGrid(item);
  }

  // A box, or a button without a caption, that has no hint is named by the label beside it, as a
  // person reads the screen: the nearest label of the same container left of it, on its line; or
  // else by the caption of the group box it stands in.
  nameBoxes() {
    if (!this.unnamed) return;
    this.unnamed = false;
    const items = [...this.byId.values()].filter((item) => item.bounds);
    for (const box of items) {
      if (box.kind !== 'edit' && (box.kind !== 'button' || box.text)) continue;
      const [left, top, , height] = box.bounds;
      let nearest;
      for (const label of items) {
        if (label.kind !== 'label' || label.node.parentElement !== box.node.parentElement) continue;
        const [labelLeft, labelTop, labelWidth, labelHeight] = label.bounds;
        const middle = labelTop + labelHeight / 2;
        if (middle < top || middle > top + height || labelLeft >= left) continue;
        if (!nearest || labelLeft + labelWidth > nearest.bounds[0] + nearest.bounds[2]) nearest = label;
      }
      const group = this.itemOf(box.node.parentElement);
      const label = nearest?.node.id ?? (group?.kind === 'group' ? group.caption.id : undefined);
      if (label && !box.hint) box.node.setAttribute('aria-labelledby', label);
      else box.node.removeAttribute('aria-labelledby');
    }
  }

  focus(id) {
    this.byId.get(this.focusId)?.node.classList.remove('focus');
    this.focusId = id;
    const item = this.byId.get(id);
    if (!item) return;
    item.node.classList.add('focus');
    (item.box || item.node).focus({ preventScroll: true });
    this.showSelection(item);
  }

  remove(id) {
    this.byId.get(id)?.node.remove();
    this.byId.delete(id);
  }

  // The element an event happened in, with its model id.
  itemOf(node) {
    const found = node instanceof Element ? node.closest('[data-id]') : null;
    return found ? this.byId.get(Number(found.dataset.id)) : undefined;
  }

  formOf(item) {
    let node = item?.node;
    while (node && !node.classList.contains('form')) node = node.parentElement?.closest('[data-id]');
    return node ? this.byId.get(Number(node.dataset.id)) : undefined;
  }
}
