#!/usr/bin/env python3
"""Reads the program's text catalogues (po/korvelix.pot, the Russian source,
and po/LL.po, one file per other language) and writes what the front ends are
built from:

  catalogue.py check PO_DIR
  catalogue.py cpp PO_DIR OUT.h OUT.cpp     C++ tables of Windows-1251 texts
  catalogue.py json PO_DIR OUT.json         the same texts in UTF-8, for the page
  catalogue.py pseudo PO_DIR OUT.po         the pseudo-language, for a look

Every text is keyed by its context (msgctxt), never by its Russian words: the
Russian texts have double blanks, trailing blanks and near-duplicates that
must survive byte for byte.  A language's file must translate every entry of
the template, and its msgid must be the template's text of the day; a fuzzy or
empty translation is an error, since a window half in one language and half in
another is worse than none.  Every text must be writable in Windows-1251, the
code page of every field.

The pseudo-language is made here, not kept in a file: every non-empty text
between "\u2039" and "\u203a" (both in Windows-1251), so a test can tell a
text that came from the catalogue from one written in code.
"""
import json
import re
import sys
from pathlib import Path

TEMPLATE = "korvelix.pot"
SOURCE_LANGUAGE = "ru"
PSEUDO = "pseudo"
PSEUDO_OPEN, PSEUDO_CLOSE = "\u2039", "\u203a"
# The language's own name, for the page's language switch.
NAME_CONTEXT = "language.name"


class CatalogueError(Exception):
    pass


def unquote(text, where):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogueError(f"{where}: expected a quoted string")
    out, i, body = [], 0, text[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise CatalogueError(f"{where}: unknown escape")
            out.append(escapes[body[i + 1]])
            i += 2
        elif c == '"':
            raise CatalogueError(f"{where}: unescaped quote")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse_po(path):
    """Entries of a .po file as a list of dicts: ctx, id, str, fuzzy, comment."""
    entries, entry, key = [], None, None

    def finish():
        nonlocal entry
        if entry is not None and "id" in entry:
            entries.append(entry)
        entry = None

    for number, raw in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path}:{number}"
        line = raw.strip()
        if not line:
            finish()
            key = None
            continue
        if entry is None:
            entry = {"ctx": None, "fuzzy": False, "comment": []}
        if line.startswith("#"):
            if line.startswith("#,") and "fuzzy" in line:
                entry["fuzzy"] = True
            elif line.startswith("#."):
                entry["comment"].append(line[2:].strip())
            continue
        match = re.match(r"(msgctxt|msgid|msgstr)\s+(.*)$", line)
        if match:
            key = {"msgctxt": "ctx", "msgid": "id", "msgstr": "str"}[match.group(1)]
            if key in entry and entry[key] is not None:
                raise CatalogueError(f"{where}: {match.group(1)} twice in one entry")
            entry[key] = unquote(match.group(2), where)
        elif line.startswith('"') and key is not None:
            entry[key] += unquote(line, where)
        else:
            raise CatalogueError(f"{where}: cannot read this line")
    finish()
    # The header entry (empty msgid, no context) describes the file.
    return [e for e in entries if not (e["id"] == "" and e["ctx"] is None)]


def writable(text):
    try:
        text.encode("cp1251")
        return True
    except UnicodeEncodeError:
        return False


def load(po_dir):
    """[(code, {ctx: text})], the source language first, then the others by
    code, then the pseudo-language; and the template's entries in order."""
    po_dir = Path(po_dir)
    template = parse_po(po_dir / TEMPLATE)
    order, source, problems = [], {}, []
    for e in template:
        ctx = e["ctx"]
        if not ctx:
            problems.append(f"{TEMPLATE}: '{e['id']}' has no context")
            continue
        if not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*(?:[.-][A-Za-z0-9]+)*", ctx):
            problems.append(f"{TEMPLATE}: context '{ctx}' is not a dotted name")
        if ctx in source:
            problems.append(f"{TEMPLATE}: context '{ctx}' twice")
        if not writable(e["id"]):
            problems.append(f"{TEMPLATE}: {ctx}: not writable in Windows-1251")
        source[ctx] = e["id"]
        order.append(ctx)
    if NAME_CONTEXT not in source:
        problems.append(f"{TEMPLATE}: no '{NAME_CONTEXT}' entry")
    languages = [(SOURCE_LANGUAGE, source)]
    for path in sorted(po_dir.glob("*.po")):
        code = path.stem
        texts = {}
        for e in parse_po(path):
            ctx = e["ctx"]
            if ctx not in source:
                problems.append(f"{path.name}: context '{ctx}' is not in the template")
            elif e["id"] != source[ctx]:
                problems.append(f"{path.name}: {ctx}: translates an older text ('{e['id']}')")
            elif e["fuzzy"] or (e["str"] == "" and source[ctx] != ""):
                problems.append(f"{path.name}: {ctx}: not translated")
            elif not writable(e["str"]):
                problems.append(f"{path.name}: {ctx}: not writable in Windows-1251")
            else:
                texts[ctx] = e["str"]
        for ctx in order:
            if ctx not in texts and not any(p.startswith(f"{path.name}: {ctx}:") for p in problems):
                problems.append(f"{path.name}: {ctx}: missing")
        languages.append((code, texts))
    if problems:
        raise CatalogueError("\n".join(problems))
    pseudo = {ctx: (PSEUDO_OPEN + text + PSEUDO_CLOSE if text else "") for ctx, text in source.items()}
    pseudo[NAME_CONTEXT] = "Pseudo"
    languages.append((PSEUDO, pseudo))
    return languages, order


def identifier(ctx):
    """'Label6.inductance.prefix' -> 'Label6InductancePrefix'"""
    return "".join(part[:1].upper() + part[1:] for part in re.split(r"[.-]", ctx))


def cpp_string(text):
    """A C++ literal of the Windows-1251 bytes; octal escapes, which never run
    into the characters after them."""
    out = []
    for byte in text.encode("cp1251"):
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F and byte != 0x3F:  # '?' would start a trigraph
            out.append(chr(byte))
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


GENERATED = "// Generated by tools/catalogue/catalogue.py from po/; edit the catalogues, not this file.\n"


def write_cpp(languages, order, header, source):
    ids = [identifier(ctx) for ctx in order]
    if len(set(ids)) != len(ids):
        raise CatalogueError("two contexts give the same identifier")
    h = [GENERATED, "#pragma once\n", "#include <array>", "#include <cstddef>", "#include <cstdint>",
         "#include <string_view>\n", "namespace korvelix::core {\n",
         "// One per entry of the catalogue, in the template's order.",
         "enum class TextId : std::uint16_t {"]
    h += [f"  {i},  // {ctx}" for i, ctx in zip(ids, order)]
    h += ["};", f"inline constexpr std::size_t kTextCount = {len(order)};\n",
          "namespace catalogue {\n",
          "struct LanguageEntry {",
          "  std::string_view code;  // \"ru\", \"en\", ...",
          "  bool shipped;           // false for the pseudo-language, which only tests use",
          "};",
          f"inline constexpr std::size_t kLanguageCount = {len(languages)};",
          "inline constexpr std::array<LanguageEntry, kLanguageCount> kLanguages = {{"]
    h += [f"    {{\"{code}\", {'false' if code == PSEUDO else 'true'}}}," for code, _ in languages]
    h += ["}};\n", "// Windows-1251 texts, [language][text].",
          "extern const std::array<std::array<std::string_view, kTextCount>, kLanguageCount> kTexts;\n",
          "}  // namespace catalogue", "}  // namespace korvelix::core", ""]
    c = [GENERATED, f'#include "{Path(header).name}"\n', "namespace korvelix::core::catalogue {\n",
         "const std::array<std::array<std::string_view, kTextCount>, kLanguageCount> kTexts = {{"]
    for code, texts in languages:
        c.append(f"    {{{{  // {code}")
        c += [f"        std::string_view({cpp_string(texts[ctx])}, {len(texts[ctx].encode('cp1251'))})," for ctx in order]
        c.append("    }},")
    c += ["}};\n", "}  // namespace korvelix::core::catalogue", ""]
    replace_if_changed(header, "\n".join(h))
    replace_if_changed(source, "\n".join(c))


def write_json(languages, order, out):
    data = {
        "languages": [{"code": code, "name": texts[NAME_CONTEXT], "shipped": code != PSEUDO}
                      for code, texts in languages],
        "texts": {code: {ctx: texts[ctx] for ctx in order} for code, texts in languages},
    }
    replace_if_changed(out, json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def write_pseudo(languages, order, out):
    source = languages[0][1]
    pseudo = dict(languages)[PSEUDO]
    lines = ['msgid ""', 'msgstr ""', '"Language: pseudo\\n"', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for ctx in order:
        lines += [f"msgctxt {json.dumps(ctx, ensure_ascii=False)}", f"msgid {json.dumps(source[ctx], ensure_ascii=False)}",
                  f"msgstr {json.dumps(pseudo[ctx], ensure_ascii=False)}", ""]
    replace_if_changed(out, "\n".join(lines))


def replace_if_changed(path, text):
    """Leaves an unchanged output alone, so what depends on it is not rebuilt."""
    path = Path(path)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) < 3 or argv[1] not in ("check", "cpp", "json", "pseudo"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        languages, order = load(argv[2])
        if argv[1] == "cpp" and len(argv) == 5:
            write_cpp(languages, order, argv[3], argv[4])
        elif argv[1] == "json" and len(argv) == 4:
            write_json(languages, order, argv[3])
        elif argv[1] == "pseudo" and len(argv) == 4:
            write_pseudo(languages, order, argv[3])
        elif argv[1] != "check":
            print(__doc__, file=sys.stderr)
            return 2
    except CatalogueError as error:
        print(f"catalogue: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
