// The browser's decimal separator for a language, read here rather than in
// the page: the first use of the browser's number formats loads their locale
// data, which would hold the page's main thread for tens of milliseconds just
// after start-up.  Asked with the language, it answers with the language and
// the separator, as Intl.NumberFormat writes it.
self.addEventListener("message", (event) => {
  const language = event.data;
  const parts = new Intl.NumberFormat(language).formatToParts(1.5);
  self.postMessage([language, parts.find((p) => p.type === "decimal")?.value ?? "."]);
});
