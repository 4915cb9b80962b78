"""The menu entry and the metainfo in every shipped language, and the catalogues in step with the template."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from isolated import Sandbox

BUILD_DIR = os.environ["MIRELO_BUILD_DIR"]
APP_ID = os.environ["MIRELO_APP_ID"]
PO_DIR = os.environ["MIRELO_PO_DIR"]
MSGFMT = os.environ["MIRELO_MSGFMT"]
MSGMERGE = os.environ["MIRELO_MSGMERGE"]
ENTRY = os.path.join(BUILD_DIR, "desktop", f"{APP_ID}.desktop")
METAINFO = os.path.join(BUILD_DIR, "desktop", f"{APP_ID}.metainfo.xml")
# The languages of the game, from the build's one list, which the entry and the metainfo must speak as well.
GAME_LANGUAGES = set(os.environ["MIRELO_LANGUAGES"].split())
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

# A menu reads the entry through GLib, in the language of its environment.
READ_ENTRY = """
import json, sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
entry = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
print(json.dumps([entry.get_name(), entry.get_generic_name(), entry.get_description(), entry.get_keywords()]))
"""


def shipped_languages():
    with open(os.path.join(PO_DIR, "LINGUAS"), encoding="utf-8") as linguas:
        return [line.strip() for line in linguas if line.strip() and not line.startswith("#")]


def lang_of(element):
    """The element's language as LINGUAS names it: gettext 0.23 writes BCP 47 tags, pt-BR where 0.21
    writes pt_BR, and zh-Hans-CN, with the script, where 0.21 writes zh_CN."""
    lang = element.get(XML_LANG)
    if not lang:
        return lang
    parts = [part for part in lang.replace("_", "-").split("-") if not (len(part) == 4 and part.istitle())]
    return "_".join(parts)


def entry_as_read(language):
    """Name, GenericName, Comment and Keywords as GLib gives them under LANGUAGE=language (None: English)."""
    sandbox = Sandbox()
    try:
        # GLib takes no entry whose program is not on the PATH.
        shown = sandbox.run([sys.executable, "-c", READ_ENTRY, ENTRY], env={
            "LANG": "C.UTF-8", "LANGUAGE": language or "",
            "PATH": os.path.dirname(os.environ["MIRELO_PROGRAM"]) + os.pathsep + os.environ["PATH"]},
            check=True, capture_output=True, text=True, timeout=60)
    finally:
        sandbox.remove()
    return json.loads(shown.stdout)


class TranslationsTest(unittest.TestCase):
    def test_the_game_languages_are_all_shipped(self):
        self.assertIn("de", GAME_LANGUAGES, "the build's language list did not come through")
        self.assertLessEqual(GAME_LANGUAGES, set(shipped_languages()))
        self.assertEqual(len(shipped_languages()), len(set(shipped_languages())), "a language twice in LINGUAS")

    def test_a_menu_in_each_language_shows_the_entry_in_that_language(self):
        name, *english = entry_as_read(None)
        self.assertEqual(name, "Mirelo")
        for language in shipped_languages():
            with self.subTest(language=language):
                shown_name, generic_name, comment, keywords = entry_as_read(language)
                # A key without a translation falls back to the English one.
                self.assertEqual(shown_name, "Mirelo", "the name is not translated")
                for key, shown, untranslated in zip(("GenericName", "Comment", "Keywords"),
                                                    (generic_name, comment, keywords), english):
                    self.assertNotEqual(shown, untranslated, f"{key} is not translated")
                self.assertTrue(all(word.strip() for word in keywords), keywords)

    def test_the_entry_file_ends_every_keyword_list_with_a_semicolon(self):
        with open(ENTRY, encoding="utf-8") as entry:
            lists = re.findall(r"^Keywords(?:\[[^]]*\])?=(.*)$", entry.read(), re.MULTILINE)
        self.assertEqual(len(lists), 1 + len(shipped_languages()))
        for value in lists:
            self.assertRegex(value, r"^([^;]+;)+$")

    def test_the_metainfo_has_every_text_in_each_language(self):
        component = ElementTree.parse(METAINFO).getroot()

        def texts(language):
            """The translatable texts in one language: the summary, the developer, each paragraph, the caption."""
            found = []
            for path in ("summary", "developer_name", "description/p", "screenshots/screenshot/caption"):
                found += [(path, " ".join(element.text.split())) for element in component.findall(path)
                          if lang_of(element) == language]
            return found

        english = texts(None)
        self.assertEqual(len([path for path, _ in english if path == "description/p"]), 2)
        self.assertEqual([lang_of(element) for element in component.findall("name")], [None])
        for language in shipped_languages():
            with self.subTest(language=language):
                translated = texts(language)
                self.assertEqual([path for path, _ in translated], [path for path, _ in english])
                for (path, text), (_, untranslated) in zip(translated, english):
                    self.assertTrue(text and text != untranslated, f"{path}: {text!r}")

    def test_every_catalogue_is_complete_and_in_step_with_the_template(self):
        template = os.path.join(PO_DIR, "mirelo.pot")
        with tempfile.TemporaryDirectory() as scratch:
            for language in shipped_languages():
                with self.subTest(language=language):
                    catalogue = os.path.join(PO_DIR, f"{language}.po")
                    checked = subprocess.run([MSGFMT, "--check", "-o", os.devnull, catalogue],
                                             capture_output=True, text=True)
                    self.assertEqual(checked.returncode, 0, checked.stderr)
                    with open(catalogue, encoding="utf-8") as file:
                        header = re.search(r'^"Language: (.*)\\n"$', file.read(), re.MULTILINE)
                    self.assertEqual(header and header.group(1), language, "the Language header")
                    # Merged with the template, a text of the template missing from the catalogue comes out
                    # untranslated, and one the template no longer has comes out obsolete.
                    merged = os.path.join(scratch, f"{language}.po")
                    subprocess.run([MSGMERGE, "--quiet", "--no-fuzzy-matching", "-o", merged, catalogue, template],
                                   check=True, timeout=60)
                    statistics = subprocess.run([MSGFMT, "--statistics", "-o", os.devnull, merged],
                                                capture_output=True, text=True, check=True).stderr
                    self.assertRegex(statistics.strip(), r"^\d+ translated messages?\.$")
                    with open(merged, encoding="utf-8") as file:
                        obsolete = [line for line in file if line.startswith("#~")]
                    self.assertEqual(obsolete, [])


if __name__ == "__main__":
    unittest.main()
