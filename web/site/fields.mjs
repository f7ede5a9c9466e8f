// The edit boxes and labels: the core's field texts on the page, and the
// names a screen reader gives the edit boxes.

import { byId, fieldNames, info } from "./page.mjs";

const captionOf = new Map(info.captions.map((c) => [c.edit, c]));
export const edits = fieldNames.filter((n) => n.startsWith("Edit"));

// Shows a field's text.  In the box being typed into only a real change is
// written (a character the code page lacks has just become "?"), keeping the
// caret where it was: after as many characters as before it.  A character
// outside the Basic Multilingual Plane is two UTF-16 units in the box and
// one "?" in the core's text, so the caret is counted in characters.
export function showText(name, text) {
  const element = byId(name);
  if (element instanceof HTMLInputElement) {
    if (element.value === text) return;
    const focused = document.activeElement === element;
    const caret = element.selectionStart;
    const charactersBefore = caret === null ? 0 : [...element.value.slice(0, caret)].length;
    element.value = text;
    if (focused && caret !== null) {
      const at = Math.min([...text].slice(0, charactersBefore).join("").length, text.length);
      element.setSelectionRange(at, at);
    }
  } else {
    element.textContent = text;
    for (const [edit, caption] of captionOf) {
      if (caption.label === name) nameEdit(edit);
    }
  }
}

// The fields the page shows: every edit box and label.  The window caption
// ("Form1") is the document's title and never changes.
const shownFields = fieldNames.filter((name) => byId(name)?.matches(".edit, .label"));
export const shown = new Set(shownFields);

function showFields(core, names) {
  core.texts(names).forEach((text, i) => showText(names[i], text));
}

// An edit box is named by its caption; while the caption is blank, by the
// caption's first text.
export function nameEdit(edit) {
  const caption = captionOf.get(edit);
  const input = byId(edit);
  if (byId(caption.label).textContent.trim() === "") {
    input.removeAttribute("aria-labelledby");
    input.setAttribute("aria-label", caption.whileEmpty);
  } else {
    input.removeAttribute("aria-label");
    input.setAttribute("aria-labelledby", caption.label);
  }
}

export function showAllFields(core) {
  showFields(core, shownFields);
}
