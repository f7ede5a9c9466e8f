// What the page is made of: the page data the site builder wrote into it
// (fields, buttons, pages and captions, from the desktop window's layout).

export const info = JSON.parse(document.getElementById("PageInfo").textContent);
export const fieldNames = Object.keys(info.fields);
export const pageCount = info.pages;
export const byId = (id) => document.getElementById(id);
