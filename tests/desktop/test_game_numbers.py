"""The game's numbers where players and packagers read them, held to the code's constants."""
import os
import re
import unittest

ROOT = os.environ["MIRELO_SOURCE_DIR"]
WORDS = {5: "five", 15: "fifteen"}


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as file:
        return file.read()


def constant(path, name):
    match = re.search(rf"\b{name}\s*=\s*(\d+)\s*;", read(path))
    assert match, f"{path} defines no {name}"
    return int(match.group(1))


START = constant("game/GameState.h", "kTurnStartPoints")
TICK = constant("game/GameState.h", "kTickCost")
MISS = constant("game/GameState.h", "kMissCost")
TURNS = constant("game/Board.h", "kTurnsPerGame")
PLACES = constant("hiscore/THiscore.h", "kPlaces")
INTERVAL = int(re.search(r'\.name = "Timer1", \.interval = (\d+)', read("ui/Form1Description.cpp")).group(1))

# Each claim: a pattern whose groups name numbers, and what each must be. A text written
# otherwise is no claim; the documents below must each make the claims they are listed with.
CLAIMS = {
    "start": (r"starts at \**(\d+)\**", [START]),
    "tick": (r"takes \**(\d+)\** every (\d+) ms", [TICK, INTERVAL]),
    "miss": (r"every wrong click\s+takes \**(\d+)\**", [MISS]),
    "turns": (r"(\w+) hits make a game", [WORDS[TURNS]]),
    "places": (r"the (\w+) best totals", [WORDS[PLACES]]),
}
DOCUMENTS = {
    "README.md": ["start", "tick", "miss", "turns", "places"],
    "desktop/mirelo.6.in": ["start", "tick", "miss", "turns", "places"],
    "desktop/metainfo.xml.in": ["start", "turns", "places"],
    "debian/control": ["start", "turns", "places"],
}


class GameNumbersTest(unittest.TestCase):
    def test_the_documents_give_the_codes_numbers(self):
        for path, claims in DOCUMENTS.items():
            text = re.sub(r"\s+", " ", read(path))
            for claim in claims:
                pattern, expected = CLAIMS[claim]
                with self.subTest(document=path, claim=claim):
                    found = re.findall(pattern, text, re.IGNORECASE)
                    self.assertTrue(found, f"{path} no longer says the {claim} number as '{pattern}'")
                    for match in found:
                        values = [match] if isinstance(match, str) else list(match)
                        self.assertEqual([v.lower() if not v.isdigit() else int(v) for v in values], expected)

    def test_the_menu_entrys_catalogues_keep_the_numbers_of_their_source(self):
        # A number in a translated message is the one its English message gives, which the test
        # above holds to the code: translators write the words around it, never other digits.
        for name in sorted(os.listdir(os.path.join(ROOT, "desktop/po"))):
            if not name.endswith(".po"):
                continue
            text = read(f"desktop/po/{name}")
            for msgid, msgstr in re.findall(r'msgid ((?:"[^"\n]*"\s*)+)msgstr ((?:"[^"\n]*"\s*)+)', text):
                source = "".join(re.findall(r'"([^"\n]*)"', msgid))
                translation = "".join(re.findall(r'"([^"\n]*)"', msgstr))
                if not translation:
                    continue
                for number in re.findall(r"\d+", source):
                    with self.subTest(catalogue=name, number=number):
                        # In the language's own digits where it writes them (Persian's ۱۰۵۰).
                        self.assertIn(int(number), [int(d) for d in re.findall(r"\d+", translation)], translation)


if __name__ == "__main__":
    unittest.main()
