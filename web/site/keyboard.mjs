// Focus and the keyboard, by the desktop window's rules: the tab row, Tab
// round the visible page, arrows among a container's controls, F1.

import { closeHelp, helpTopicFor, requestHelp } from "./help.mjs";
import { byId, pageCount } from "./page.mjs";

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

export function restoreFocus(element) {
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
export let current = 1;

export function selectedTab() {
  return tabs[current - 1];
}

export function selectPage(n) {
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
// buttons, as the desktop window's Tab does; then what only the page has:
// while it is open, the help viewer's close button and its text, and the
// language switch; and wraps.
function tabChain() {
  const chain = [selectedTab(), ...pageStops(current), ...windowButtons];
  if (!byId("HelpPanel").hidden) chain.push(byId("HelpClose"), ...(byId("HelpFrame") ? [byId("HelpFrame")] : []));
  chain.push(byId("LanguageSwitch"));
  return chain;
}

export function stepChain(from, step) {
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

export function onKeyDown(event) {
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
