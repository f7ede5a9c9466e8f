"""The catalogue reader refuses what would put a wrong or missing text on
screen: a language file that misses an entry, translates an older Russian
text, is marked fuzzy, or holds a character no field can store."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "catalogue"))
import catalogue  # noqa: E402

TEMPLATE = '''msgid ""
msgstr ""
"Language: ru\\n"

msgctxt "language.name"
msgid "Русский"
msgstr ""

#. A caption with a trailing blank.
msgctxt "Label2.form"
msgid "Введите частоту, МГц  "
msgstr ""

msgctxt "Label6.prefix"
msgid "Величина "
"индуктивности = "
msgstr ""
'''

GOOD_EN = '''msgctxt "language.name"
msgid "Русский"
msgstr "English"

msgctxt "Label2.form"
msgid "Введите частоту, МГц  "
msgstr "Frequency, MHz"

msgctxt "Label6.prefix"
msgid "Величина индуктивности = "
msgstr "Inductance = "
'''


class CatalogueTest(unittest.TestCase):
    def folder(self, **files):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        for name, text in files.items():
            Path(directory.name, name.replace("_", ".")).write_text(text, encoding="utf-8")
        return directory.name

    def problems(self, en):
        with self.assertRaises(catalogue.CatalogueError) as caught:
            catalogue.load(self.folder(korvelix_pot=TEMPLATE, en_po=en))
        return str(caught.exception)

    def test_reads_blanks_and_continued_strings_as_they_stand(self):
        languages, order = catalogue.load(self.folder(korvelix_pot=TEMPLATE, en_po=GOOD_EN))
        self.assertEqual(order, ["language.name", "Label2.form", "Label6.prefix"])
        texts = dict(languages)
        self.assertEqual(texts["ru"]["Label2.form"], "Введите частоту, МГц  ")
        self.assertEqual(texts["ru"]["Label6.prefix"], "Величина индуктивности = ")
        self.assertEqual(texts["en"]["Label6.prefix"], "Inductance = ")
        self.assertEqual(texts["pseudo"]["Label2.form"], "\u2039Введите частоту, МГц  \u203a")
        self.assertEqual([code for code, _ in languages], ["ru", "en", "pseudo"])

    def test_refuses_a_missing_entry(self):
        self.assertIn("en.po: Label6.prefix: missing", self.problems(GOOD_EN.split("\n\nmsgctxt \"Label6")[0]))

    def test_refuses_a_translation_of_an_older_text(self):
        stale = GOOD_EN.replace('msgid "Введите частоту, МГц  "', 'msgid "Введите частоту, МГц"')
        self.assertIn("Label2.form: translates an older text", self.problems(stale))

    def test_refuses_fuzzy_and_empty_translations(self):
        fuzzy = GOOD_EN.replace('msgctxt "Label2.form"', '#, fuzzy\nmsgctxt "Label2.form"')
        self.assertIn("Label2.form: not translated", self.problems(fuzzy))
        empty = GOOD_EN.replace('msgstr "Inductance = "', 'msgstr ""')
        self.assertIn("Label6.prefix: not translated", self.problems(empty))

    def test_refuses_what_windows_1251_cannot_hold(self):
        self.assertIn("not writable in Windows-1251", self.problems(GOOD_EN.replace("MHz", "\u03a9")))
        # The micro sign is there.
        catalogue.load(self.folder(korvelix_pot=TEMPLATE, en_po=GOOD_EN.replace("MHz", "\u00b5H")))

    def test_refuses_an_unknown_context(self):
        extra = GOOD_EN + '\nmsgctxt "Label99.form"\nmsgid "x"\nmsgstr "y"\n'
        self.assertIn("context 'Label99.form' is not in the template", self.problems(extra))

    def test_cpp_literals_keep_every_byte(self):
        # Octal escapes never swallow a following digit, and '?' never starts a trigraph.
        self.assertEqual(catalogue.cpp_string('a"\\1?\u00b5'), '"a\\"\\\\1\\077\\265"')
        self.assertEqual(catalogue.identifier("Label6.inductance-prefix"), "Label6InductancePrefix")


if __name__ == "__main__":
    unittest.main()
