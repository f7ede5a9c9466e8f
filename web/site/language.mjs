// The page in its language.  The head's script chose it (korvelixLanguage:
// the address's ?lang=, the switch's remembered choice, the browser's
// languages, else Russian) and fetched its texts; the page's first HTML is
// Russian, and until these texts stand in its place the page is not shown.
// The language switch remembers the user's choice and reloads the page in
// it: the page starts afresh, as the driver does on its language command.

import { edits, nameEdit } from "./fields.mjs";
import { byId, info } from "./page.mjs";

const chosen = window.korvelixLanguage ?? { code: "ru", shipped: ["ru"], texts: Promise.resolve(null) };
const source = chosen.shipped[0];

// The language the page shows, once applyLanguage() has run: the source
// language where the chosen one's texts could not be read.
export let language = source;

// A text of the catalogue the page script uses, its %1, %2 ... filled in.
export function say(context, ...values) {
  return info.texts[context].replace(/%(\d)/g, (whole, n) => (n >= 1 && n <= values.length ? values[n - 1] : whole));
}

function translate(t) {
  document.title = t.title;
  document.querySelector('meta[name="description"]')?.setAttribute("content", t.description);
  for (const [id, text] of Object.entries(t.contents)) {
    const element = byId(id);
    if (element) element.textContent = text;
  }
  for (const [id, value] of Object.entries(t.values)) {
    const input = byId(id);
    if (input) input.value = input.defaultValue = value;
  }
  for (const [id, name] of Object.entries(t.names)) byId(id)?.setAttribute("aria-label", name);
  for (const caption of info.captions) caption.whileEmpty = t.whileEmpty[caption.edit] ?? caption.whileEmpty;
  for (const edit of edits) nameEdit(edit);
  Object.assign(info.texts, t.texts);
}

// Puts the chosen language's texts in place, shows the page and wires the
// switch; returns the language's code.
export async function applyLanguage() {
  if (chosen.code !== source) {
    const t = await chosen.texts;
    if (t && t.lang === chosen.code) {
      translate(t);
      language = chosen.code;
    } else {
      document.documentElement.lang = source;
    }
    document.documentElement.classList.remove("translating");
  }
  const select = byId("LanguageSwitch");
  // The pseudo-language is for tests: it has no entry, and the switch shows none.
  // Only when it changes: selecting an option costs the switch a style
  // update, and the first HTML already selects the source language.
  const shown = chosen.shipped.includes(language) ? language : "";
  if (select.value !== shown) select.value = shown;
  select.addEventListener("change", () => {
    try {
      localStorage.setItem("korvelix-language", select.value);
    } catch {
      // Not remembered (storage refused): the address carries the choice.
      location.assign(`${location.pathname}?lang=${encodeURIComponent(select.value)}`);
      return;
    }
    location.assign(location.pathname);
  });
  return language;
}
