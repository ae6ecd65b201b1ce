// The modal windows the worker asks the page to show, by the question's op; each calls `reply`
// once with its answer ({button, ...}) and is gone.
import { showMessage } from '../message.js';
import { showDesigner } from './designer.js';
import { showFinder } from './finder.js';
import { showOpen } from './open.js';
import { showSearch } from './search.js';

const windows = {
  message: (op, reply) => showMessage(op, (button) => reply({ button })),
  search: showSearch,
  find: showFinder,
  open: showOpen,
  designer: showDesigner,
};

export const isQuestion = (op) => Object.hasOwn(windows, op.op);
export const showQuestion = (op, reply) => windows[op.op](op, reply);
// Removes any window shown (the page starts again from a whole state).
export const removeQuestions = () => document.querySelectorAll('.message, .dialog').forEach((veil) => veil.remove());
