// The web page's behaviour.  Every calculation runs in the core through the
// binding (korvelix-web.mjs): this module only forwards what the user does to
// it and replays what the action did, writes and boxes in the order they
// happened, with the desktop window's keyboard rules.

const info = JSON.parse(document.getElementById("PageInfo").textContent);
const fieldNames = Object.keys(info.fields);
const pageCount = info.pages;
const byId = (id) => document.getElementById(id);

// ---- The binding ---------------------------------------------------------

const decoder = new TextDecoder();
const encoder = new TextEncoder();

// Calls into the core.  A trap or an exception thrown out of the binding ends
// the call; the stack is put back so the next call starts clean, and the
// caller shows the empty error box, as the desktop does for a failure outside
// the error family.
class Core {
  constructor(module) {
    this.m = module;
  }

  guarded(call) {
    const stack = this.m.stackSave();
    try {
      return call();
    } catch (e) {
      this.m.stackRestore(stack);
      throw new CoreFailure(e);
    }
  }

  // Calls `call` with the text's UTF-8 bytes and their length; a NUL in the
  // text is kept, as the desktop keeps it.  A lone surrogate (JavaScript can
  // make one; no keyboard does) becomes U+FFFD, as Qt makes it before the
  // text reaches the core.
  withText(text, call) {
    // At most three bytes for each UTF-16 unit.
    const room = 3 * text.length + 1;
    const p = this.m._kv_alloc(room);
    try {
      const { written } = encoder.encodeInto(text, this.m.HEAPU8.subarray(p, p + room));
      this.m.HEAPU8[p + written] = 0;
      return call(p, written);
    } finally {
      this.m._kv_free(p);
    }
  }

  // The UTF-8 text at p, of the length the binding gives for the text it
  // returned last.
  string(p) {
    return decoder.decode(this.m.HEAPU8.subarray(p, p + this.m._kv_length()));
  }

  // The texts the binding returned last as a list, each ended by U+FFFF.
  list(p) {
    return this.string(p).split("\uffff").slice(0, -1);
  }

  setSeparator(symbol) {
    this.guarded(() => this.withText(symbol, (p) => this.m._kv_set_separator(p)));
  }
  reset() {
    this.guarded(() => this.m._kv_reset());
  }
  // Both return what the action did, in order: {field, text} for a field
  // written, {kind, text, errorClass} for a box; null when the core has no
  // handler for it.
  type(field, text) {
    return this.guarded(() => this.steps(this.withText(text, (p, n) => this.m._kv_type(info.fields[field], p, n))));
  }
  click(button) {
    return this.guarded(() => this.steps(this.m._kv_click(info.buttons[button])));
  }
  text(field) {
    return this.guarded(() => this.string(this.m._kv_text(info.fields[field])));
  }
  // The texts of several fields, decoded in one call.
  texts(names) {
    return this.guarded(() => {
      if (this.fieldList === undefined) this.fieldList = this.m._kv_alloc(fieldNames.length);
      this.m.HEAPU8.set(names.map((name) => info.fields[name]), this.fieldList);
      return this.list(this.m._kv_texts(this.fieldList, names.length));
    });
  }
  // What an error box shows of `text` (the desktop's rule, in the core),
  // with widths as `width` measures them.
  boxText(text, width, maxWordWidth) {
    this.m.textWidth = width;
    return this.guarded(() => this.withText(text, (p, n) => this.string(this.m._kv_box_text(p, n, maxWordWidth))));
  }
  storedInductance() {
    return this.guarded(() => this.string(this.m._kv_stored_inductance()));
  }

  steps(count) {
    if (count < 0) return null;
    const kinds = ["message", "mathError", "error"];
    const texts = this.list(this.m._kv_step_texts());
    const steps = [];
    for (let i = 0; i < count; ++i) {
      const field = this.m._kv_step_field(i);
      const text = texts[i];
      steps.push(field >= 0 ? { field: fieldNames[field], text }
        : { kind: kinds[this.m._kv_box_kind(i)], text, errorClass: this.string(this.m._kv_box_class(i)) });
    }
    return steps;
  }
}

class CoreFailure extends Error {
  constructor(cause) {
    super("the core failed", { cause });
  }
}

// ---- Fields --------------------------------------------------------------

const captionOf = new Map(info.captions.map((c) => [c.edit, c]));
const edits = fieldNames.filter((n) => n.startsWith("Edit"));

// Shows a field's text.  In the box being typed into only a real change is
// written (a character the code page lacks has just become "?"), keeping the
// caret where it was: after as many characters as before it.  A character
// outside the Basic Multilingual Plane is two UTF-16 units in the box and
// one "?" in the core's text, so the caret is counted in characters.
function showText(name, text) {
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
const shown = new Set(shownFields);

function showFields(core, names) {
  core.texts(names).forEach((text, i) => showText(names[i], text));
}

// An edit box is named by its caption; while the caption is blank, by the
// caption's first text.
function nameEdit(edit) {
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

function showAllFields(core) {
  showFields(core, shownFields);
}

// ---- Boxes ---------------------------------------------------------------

const boxIds = { message: "MessageBox", mathError: "MathErrorBox", error: "ErrorBox" };
let boxQueue = Promise.resolve();

// Shows one modal box and resolves when it is closed; the focus goes back to
// where it was.
function showModal(dialog, setUp) {
  return new Promise((resolve) => {
    const focus = document.activeElement;
    setUp?.();
    dialog.addEventListener(
      "close",
      () => {
        restoreFocus(focus);
        resolve();
      },
      { once: true },
    );
    dialog.showModal();
    dialog.querySelector("button").focus();
  });
}

// Text widths in a box's font.
function textWidth(element) {
  const context = document.createElement("canvas").getContext("2d");
  const style = getComputedStyle(element);
  context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  return (text) => context.measureText(text).width;
}

// The core, once it has started; the boxes measure their texts through it.
let core = null;

function showBox(box) {
  const dialog = byId(boxIds[box.kind]);
  return showModal(dialog, () => {
    const shown = byId(`${dialog.id}Text`);
    let text = box.text;
    if (box.kind !== "message") {
      try {
        text = core.boxText(text, textWidth(shown), Math.floor(screen.availWidth / 4));
      } catch (e) {
        // A core that failed shows the whole text.
        if (!(e instanceof CoreFailure)) throw e;
      }
    }
    shown.textContent = text;
    // Where the box shows less, a screen reader reads the whole text.
    byId(`${dialog.id}Whole`).textContent = box.text;
    dialog.setAttribute("aria-describedby", text === box.text ? shown.id : `${dialog.id}Whole`);
  });
}

// Shows an action's steps as the desktop window shows them while its handler
// runs: the writes up to a box, the box until it is closed, then the rest.
// Writes before the first box show at once, unless an earlier box is still
// waiting its turn.
let waiting = 0;
function replay(steps) {
  let i = 0;
  if (waiting === 0) {
    for (; i < steps.length && !steps[i].kind; ++i) showStep(steps[i]);
  }
  for (const step of steps.slice(i)) {
    ++waiting;
    boxQueue = boxQueue.then(() => (step.kind ? showBox(step) : showStep(step))).finally(() => --waiting);
  }
  return boxQueue;
}

function showStep(step) {
  if (shown.has(step.field)) showText(step.field, step.text);
}

function showFailure() {
  return replay([{ kind: "error", text: "" }]);
}

for (const id of Object.values(boxIds)) {
  const dialog = byId(id);
  // OK is the default and the cancel button: Enter, Space and Esc close.
  dialog.querySelector("button").addEventListener("click", () => dialog.close());
}

// ---- Focus ---------------------------------------------------------------

// Whether the focus is moving because of the mouse: then an edit box only
// takes the caret; from the keyboard its text is selected.
let pointerFocus = false;
let restoringFocus = false;
document.addEventListener("pointerdown", () => {
  pointerFocus = true;
}, true);
document.addEventListener("keydown", () => {
  pointerFocus = false;
}, true);

function restoreFocus(element) {
  if (!element || !element.isConnected || element.closest("[hidden]")) return;
  restoringFocus = true;
  element.focus();
  restoringFocus = false;
}

document.addEventListener("focusin", (event) => {
  const target = event.target;
  if (target instanceof HTMLInputElement && target.classList.contains("edit") && !pointerFocus && !restoringFocus) {
    target.select();
  }
});

// ---- Pages and the keyboard ------------------------------------------------

const tabs = Array.from({ length: pageCount }, (_, i) => byId(`Tab${i + 1}`));
const pages = Array.from({ length: pageCount }, (_, i) => byId(`Page${i + 1}`));
const windowButtons = [byId("Button5"), byId("Button11")];
let current = 1;

function selectedTab() {
  return tabs[current - 1];
}

function selectPage(n) {
  if (n === current) return;
  const active = document.activeElement;
  const focusOnNotebook = byId("TabbedNotebook1").contains(active);
  tabs[current - 1].setAttribute("aria-selected", "false");
  tabs[current - 1].tabIndex = -1;
  pages[current - 1].hidden = true;
  current = n;
  tabs[n - 1].setAttribute("aria-selected", "true");
  tabs[n - 1].tabIndex = 0;
  pages[n - 1].hidden = false;
  if (focusOnNotebook) tabs[n - 1].focus();
}

// The page's edit boxes and buttons in its tab order (the DOM order).
function pageStops(n) {
  return Array.from(pages[n - 1].querySelectorAll("input, button"));
}

// Tab walks the tab row, the visible page's controls and the two window
// buttons, then, while it is open, the help viewer's close button and its
// text, and wraps.
function tabChain() {
  const chain = [selectedTab(), ...pageStops(current), ...windowButtons];
  if (!byId("HelpPanel").hidden) chain.push(byId("HelpClose"), ...(byId("HelpFrame") ? [byId("HelpFrame")] : []));
  return chain;
}

function stepChain(from, step) {
  const chain = tabChain();
  const at = chain.indexOf(from);
  if (at < 0) return false;
  chain[(at + step + chain.length) % chain.length].focus();
  return true;
}

// Inside an open box Tab and Shift+Tab go round its own buttons, as on the
// desktop, where a modal box keeps the focus.
function keepFocusInBox(dialog, event) {
  const stops = Array.from(dialog.querySelectorAll("button, input, [tabindex]:not([tabindex='-1'])"));
  if (stops.length === 0) return;
  event.preventDefault();
  const at = stops.indexOf(document.activeElement);
  const step = event.shiftKey ? -1 : 1;
  stops[at < 0 ? 0 : (at + step + stops.length) % stops.length].focus();
}

tabs.forEach((tab, i) => {
  tab.addEventListener("click", () => {
    selectPage(i + 1);
    tab.focus();
  });
});

function onKeyDown(event) {
  if (event.key === "F1") {
    event.preventDefault();
    if (!document.querySelector("dialog[open]")) requestHelp(helpTopicFor(document.activeElement));
    return;
  }
  const isTab = event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey;
  const openBox = document.querySelector("dialog[open]");
  if (openBox) {
    if (isTab) keepFocusInBox(openBox, event);
    return;
  }
  const active = document.activeElement;
  if (isTab) {
    if (stepChain(active, event.shiftKey ? -1 : 1)) event.preventDefault();
    return;
  }
  if (event.key === "Escape" && byId("HelpPanel").contains(active)) {
    event.preventDefault();
    closeHelp();
    return;
  }
  const arrows = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
  if (!(event.key in arrows) || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  const step = arrows[event.key];
  if (tabs.includes(active)) {
    event.preventDefault();
    selectPage(((current - 1 + step + pageCount) % pageCount) + 1);
    selectedTab().focus();
  } else if (active instanceof HTMLButtonElement && !active.closest("dialog, #HelpPanel")) {
    // Among the controls of the button's own container, wrapping.
    const siblings = windowButtons.includes(active) ? [selectedTab(), ...windowButtons] : pageStops(current);
    const at = siblings.indexOf(active);
    if (at < 0) return;
    event.preventDefault();
    siblings[(at + step + siblings.length) % siblings.length].focus();
  }
}

// ---- Help ----------------------------------------------------------------

// The topic of the focused control: its page's on a page, otherwise the
// window's (the tab row and the window buttons), none inside a box or the
// help viewer.
function helpTopicFor(element) {
  if (element?.closest?.("dialog, #HelpPanel")) return 0;
  const page = element?.closest?.(".page");
  if (page && element !== page) return Number(page.dataset.help);
  return 1;
}

let helpText = null;
let shownTopic = 0;
// Where the focus was when the viewer opened: it goes back there when the
// viewer closes.
let focusBeforeHelp = null;

async function requestHelp(topic) {
  if (topic === 0) return;
  const panel = byId("HelpPanel");
  if (panel.hidden) focusBeforeHelp = document.activeElement;
  if (!panel.hidden && topic === shownTopic) return;
  panel.hidden = false;
  await showTopic(topic);
  revealHelp(panel);
  byId("HelpFrame").focus({ preventScroll: true });
}

// Brings as much of the viewer on screen as fits without the tab row leaving
// it: the user reads the topic beside the page it is about.
function revealHelp(panel) {
  const tabRowTop = byId("TabRow").getBoundingClientRect().top + scrollY;
  const panelBottom = panel.getBoundingClientRect().bottom + scrollY;
  const wanted = Math.min(panelBottom - innerHeight, tabRowTop);
  if (wanted > scrollY) scrollTo({ top: wanted });
}

function closeHelp() {
  byId("HelpPanel").hidden = true;
  shownTopic = 0;
  const back = focusBeforeHelp;
  focusBeforeHelp = null;
  if (back && back !== document.body && back.isConnected && !back.closest("[hidden]")) {
    back.focus();
  } else {
    selectedTab().focus();
  }
}

// The viewer's frame is made on the first request: a frame costs the page's
// start a document of its own.
function helpFrame() {
  let frame = byId("HelpFrame");
  if (frame) return frame;
  frame = document.createElement("iframe");
  frame.id = "HelpFrame";
  frame.title = "Справка";
  // Inside a topic only "#topic-N" leads anywhere: to topic N.
  frame.addEventListener("load", () => {
    const doc = frame.contentDocument;
    doc?.addEventListener("click", (event) => {
      const link = event.target.closest?.("a");
      if (!link) return;
      event.preventDefault();
      const match = /^#topic-(\d{1,4})$/.exec(link.getAttribute("href") ?? "");
      if (match) showTopic(Number(match[1]));
    });
    // The help viewer has no topic of its own: F1 there shows nothing, and
    // not the browser's help either.  Esc closes it; Tab past its last link
    // (Shift+Tab before its first) goes on round the page's chain.
    doc?.addEventListener("keydown", (event) => {
      if (event.key === "F1") {
        event.preventDefault();
      } else if (event.key === "Escape") {
        event.preventDefault();
        closeHelp();
      } else if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
        const links = Array.from(doc.querySelectorAll("a[href]"));
        const at = links.indexOf(doc.activeElement);
        const leaving = event.shiftKey ? at <= 0 : at === links.length - 1;
        if (leaving) {
          event.preventDefault();
          stepChain(frame, event.shiftKey ? -1 : 1);
        }
      }
    });
    // The topic whose document now hears these keys.
    frame.dataset.shown = doc?.body?.dataset.topic ?? "";
  });
  byId("HelpPanel").append(frame);
  return frame;
}

async function showTopic(topic) {
  const frame = helpFrame();
  delete frame.dataset.shown;
  if (helpText === null) {
    try {
      const response = await fetch("help/KORVELIX.HLP");
      if (!response.ok) throw new Error(String(response.status));
      helpText = await response.text();
    } catch {
      frame.srcdoc = notice("Справка недоступна", "Файл справки KORVELIX.HLP не найден.");
      shownTopic = 0;
      return;
    }
  }
  const doc = new DOMParser().parseFromString(helpText, "text/html");
  const section = doc.getElementById(`topic-${topic}`);
  if (!section || section.tagName !== "SECTION") {
    frame.srcdoc = notice("Раздел не найден", `В файле справки KORVELIX.HLP нет раздела ${topic}.`);
    shownTopic = 0;
    return;
  }
  shownTopic = topic;
  const title = doc.title || "Справка";
  byId("HelpTitle").textContent = title;
  frame.title = title;
  frame.srcdoc =
    `<!DOCTYPE html><html lang="ru"><head>${doc.head.innerHTML}</head>` +
    `<body data-topic="${topic}">${section.innerHTML}</body></html>`;
}

function notice(heading, text) {
  return `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>${heading}</title></head>` +
    `<body><h2>${heading}</h2><p>${text}</p></body></html>`;
}

byId("HelpButton").addEventListener("click", () => requestHelp(current));
byId("HelpClose").addEventListener("click", closeHelp);

// ---- About box -----------------------------------------------------------

const about = byId("AboutBox");
// Enter clicks OK wherever the focus is; Esc does nothing.
about.addEventListener("cancel", (event) => event.preventDefault());
about.addEventListener("keydown", (event) => {
  if (event.key === "Escape") event.preventDefault();
});
byId("AboutOK").addEventListener("click", () => about.close());

// ---- Start ---------------------------------------------------------------

// The browser's decimal separator, as Intl.NumberFormat writes it for its
// language.
function browserDecimalSymbol() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  return parts.find((p) => p.type === "decimal")?.value ?? ".";
}

// The core, instantiated from the module the page's head began compiling.
// Any failure on the way rejects, with `why` where it is known.
async function loadCore() {
  const compiled = window.korvelixCoreModule;
  await compiled;
  const { default: createKorvelixCore } = await import("./korvelix-web.mjs");
  return new Promise((resolve, reject) => {
    createKorvelixCore({
      instantiateWasm(imports, receive) {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance))
          .catch(reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

const cannotStart = {
  wasm: "Калькулятор не может работать в этом браузере: он не поддерживает WebAssembly, " +
    "на котором выполняются расчеты. Откройте страницу в современном браузере.",
  missing: "Калькулятор не может запуститься: на сервере нет его вычислительного ядра " +
    "(файл korvelix-web.wasm). Расчеты невозможны; сообщите об этом владельцу сайта.",
  other: "Калькулятор не может запуститься: не удалось загрузить его вычислительное ядро. " +
    "Расчеты невозможны; проверьте подключение к сети и обновите страницу.",
};

// In place of the window, which would only pretend to work, the reason.
function showCannotStart(error) {
  byId("Form1").hidden = true;
  document.querySelector(".under-form").hidden = true;
  byId("HelpPanel").hidden = true;
  const alert = byId("StartFailure");
  alert.textContent = cannotStart[error?.why] ?? cannotStart.other;
  alert.hidden = false;
  document.documentElement.dataset.ready = "failed";
}

async function start() {
  let module;
  try {
    module = await loadCore();
  } catch (e) {
    showCannotStart(e);
    return;
  }
  core = new Core(module);
  // Reading the browser's number format costs its locale data; it is read
  // once the page is up, and at the latest before the first action.
  let separatorRead = false;
  const readSeparator = () => {
    core.setSeparator(browserDecimalSymbol());
    separatorRead = true;
  };
  window.addEventListener("languagechange", readSeparator);
  setTimeout(() => separatorRead || readSeparator(), 0);

  // Runs a user's action and shows what it did, in order.
  function act(run) {
    if (!separatorRead) readSeparator();
    let steps;
    try {
      steps = run();
    } catch (e) {
      if (!(e instanceof CoreFailure)) throw e;
      showAllFields(core);
      return showFailure();
    }
    return steps ? replay(steps) : Promise.resolve();
  }

  for (const edit of edits) {
    const input = byId(edit);
    input.addEventListener("input", () => act(() => core.type(edit, input.value)));
    // What was typed before the core was there.
    if (input.value !== core.text(edit)) act(() => core.type(edit, input.value));
  }

  // The exit buttons cannot close a browser tab: they give the start-up state.
  function restart() {
    core.reset();
    showAllFields(core);
    selectPage(1);
    byId("HelpPanel").hidden = true;
    shownTopic = 0;
    selectedTab().focus();
  }

  for (const name of Object.keys(info.buttons)) {
    const button = byId(name);
    if (!button) continue;
    if (name === "Button2" || name === "Button5") {
      button.addEventListener("click", restart);
    } else if (name === "Button11") {
      button.addEventListener("click", () => showModal(about));
    } else {
      button.addEventListener("click", () => act(() => core.click(name)));
    }
  }

  document.addEventListener("keydown", onKeyDown);

  // For the tests and the benchmark: the binding as the page uses it.
  window.korvelix = { core, act };
  document.getElementById("Form1").removeAttribute("aria-busy");
  document.documentElement.dataset.ready = "true";
  performance.mark("korvelix-usable");
  // Only the first page load keeps the tab row for the focus; a reload of a
  // page the user had scrolled keeps the browser's choice.
  if (document.activeElement === document.body) selectedTab().focus({ preventScroll: true });

  if ("serviceWorker" in navigator && location.protocol !== "file:") keepUpToDate();
}

// ---- Updates ---------------------------------------------------------------

// The worker is asked for a new version at every load (its script never from
// the HTTP cache); a new version that has all its files waits, and a notice
// beside the help button offers it.  Following the notice hands over to it
// and reloads the page into it.
async function keepUpToDate() {
  let registration;
  try {
    registration = await navigator.serviceWorker.register("sw.js", { updateViaCache: "none" });
  } catch {
    return;
  }
  const offer = (worker) => {
    if (!worker || !navigator.serviceWorker.controller) return;
    const notice = byId("UpdateNotice");
    notice.onclick = () => worker.postMessage("take-over");
    notice.hidden = false;
  };
  const watch = (worker) => {
    worker?.addEventListener("statechange", () => {
      if (worker.state === "installed") offer(worker);
    });
  };
  let reloading = false;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    // Only a hand-over the user asked for reloads: the first worker's taking
    // control changes nothing on screen.
    if (!byId("UpdateNotice").hidden && !reloading) {
      reloading = true;
      location.reload();
    }
  });
  offer(registration.waiting);
  watch(registration.installing);
  registration.addEventListener("updatefound", () => watch(registration.installing));
  registration.update().catch(() => {});
}

start();
