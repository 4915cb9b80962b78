"""The game's numbers where players and packagers read them, held to the code's constants."""
import collections
import os
import re
import unittest

ROOT = os.environ["MIRELO_SOURCE_DIR"]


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
SIDE = constant("game/Board.h", "kBoardSize")
BALLS = constant("game/Board.h", "kPictureCount")
TURNS = constant("game/Board.h", "kTurnsPerGame")
PLACES = constant("hiscore/THiscore.h", "kPlaces")
NAME_MAX = constant("hiscore/THiscore.h", "kNameMax")
RECORD = constant("hiscore/THiscore.h", "kRecordSize")
DEFAULT_SCORE = constant("hiscore/THiscore.h", "kDefaultScore")
INTERVAL = int(re.search(r'\.name = "Timer1", \.interval = (\d+)', read("ui/Form1Description.cpp")).group(1))

# Each language's words for the numbers its texts say, written here and not taken from the code:
# when one of the game's numbers changes, every catalogue fails until its language's words for the
# new number stand here and its texts say them. Regular expressions, case-insensitive, matched as
# whole words (after the prefixes the language joins to a word) except where a script puts no
# space between words; digits of any script count in every language.
NUMBER_WORDS = {
    "en": {4: "four", 5: "five", 15: "fifteen|fifteenth"},
    "ar": {4: "أربعة|أربع", 5: "خمسة|خمس", 15: "خمس عشرة|خمسة عشر"},
    "bg": {4: "четири", 5: "пет|петте", 15: "петнадесет|петнадесетте"},
    "ca": {4: "quatre", 5: "cinc", 15: "quinze"},
    "cs": {4: "čtyři|čtyřmi", 5: "pět|pěti", 15: "patnáct|patnácti"},
    "da": {4: "fire", 5: "fem", 15: "femten"},
    "de": {4: "vier", 5: "fünf", 15: "fünfzehn"},
    "el": {4: "τέσσερα|τέσσερις|τεσσάρων", 5: "πέντε", 15: "δεκαπέντε"},
    "es": {4: "cuatro", 5: "cinco", 15: "quince"},
    "fa": {4: "چهار", 5: "پنج", 15: "پانزده"},
    "fi": {4: "neljä|neljän", 5: "viisi|viiden", 15: "viisitoista|viidentoista"},
    "fr": {4: "quatre", 5: "cinq", 15: "quinze"},
    # Gaelic says the noun between the two words of fifteen: "còig buill deug".
    "gd": {4: "ceithir", 5: "còig", 15: r"còig(?: [\w-]+)? deug|còig-deug"},
    "he": {4: "ארבע|ארבעה|ארבעת", 5: "חמש|חמישה|חמשת", 15: "חמש[־ -]עשרה|חמישה[־ -]עשר"},
    "hr": {4: "četiri", 5: "pet", 15: "petnaest"},
    "hu": {4: "négy|négyszer|négyes", 5: "öt", 15: "tizenöt"},
    "it": {4: "quattro", 5: "cinque", 15: "quindici"},
    "ja": {4: "四", 5: "五", 15: "十五"},
    "ko": {4: "넷|네", 5: "다섯", 15: "열다섯"},
    "lv": {4: "četri|četriem", 5: "pieci|piecas|piecu", 15: "piecpadsmit"},
    "nb": {4: "fire", 5: "fem", 15: "femten"},
    "nl": {4: "vier", 5: "vijf", 15: "vijftien"},
    "nn": {4: "fire", 5: "fem", 15: "femten"},
    "pl": {4: "cztery|czterech", 5: "pięć|pięciu", 15: "piętnaście|piętnastu"},
    "pt_BR": {4: "quatro", 5: "cinco", 15: "quinze"},
    "ro": {4: "patru", 5: "cinci", 15: "cincisprezece"},
    "ru": {4: "четыре|четырёх|четырех", 5: "пять|пяти", 15: "пятнадцать|пятнадцати"},
    "sk": {4: "štyri|štyroch", 5: "päť|piatich", 15: "pätnásť|pätnástich"},
    "sv": {4: "fyra", 5: "fem", 15: "femton"},
    "tr": {4: "dört|dörde|dörtlük", 5: "beş", 15: "on beş"},
    "uk": {4: "чотири|чотирьох", 5: "п[’']ять|п[’']яти", 15: "п[’']ятнадцять|п[’']ятнадцяти"},
    "zh_CN": {4: "四", 5: "五", 15: "十五"},
    "zh_TW": {4: "四", 5: "五", 15: "十五"},
}
PREFIXES = {"ar": "(?:و|ب|ل|ال|وال)?", "he": "[ובהלמשכ]?"}
UNSPACED = {"ja", "zh_CN", "zh_TW"}


def number_pattern(language):
    words = [(n, form) for n, forms in NUMBER_WORDS[language].items() for form in forms.split("|")]
    # A compound first, so that "fünfzehn" is not read as "fünf" and "十五" not as "五".
    words.sort(key=lambda word: (-word[0], -len(word[1])))
    before, after = ("", "") if language in UNSPACED else (r"(?<!\w)", r"(?!\w)")
    prefix = PREFIXES.get(language, "")
    alternatives = [f"(?P<n{n}_{i}>{before}{prefix}(?:{form}){after})" for i, (n, form) in enumerate(words)]
    return re.compile("|".join(alternatives + [r"(?P<digits>\d+)"]), re.IGNORECASE)


def numbers_said(text, language):
    said = collections.Counter()
    for match in number_pattern(language).finditer(text):
        group = match.lastgroup
        said[int(match.group()) if group == "digits" else int(group[1:].split("_")[0])] += 1
    return said


def english_number(word):
    said = numbers_said(word, "en")
    assert sum(said.values()) == 1, f"'{word}' is no number the test knows in English: add it to NUMBER_WORDS"
    return next(iter(said))


# Each claim: an English pattern whose groups name numbers, and what each must be. A text written
# otherwise is no claim; the documents below must each make the claims they are listed with.
CLAIMS = {
    "start": (r"starts at \**(\w+)\**", [START]),
    "tick": (r"takes \**(\w+)\** every (\w+) ms", [TICK, INTERVAL]),
    "miss": (r"every wrong click\s+takes \**(\w+)\**", [MISS]),
    "balls": (r"deals (\w+) pool balls", [BALLS]),
    "board": (r"(\w+)(?:×| by |\\\(mu)(\w+) board", [SIDE, SIDE]),
    "turns": (r"(\w+) hits make a game", [TURNS]),
    "last hit": (r"after the (\w+) hit", [TURNS]),
    "places": (r"the (\w+) best totals", [PLACES]),
    "records": (r"(\w+) records of (\w+) bytes", [PLACES, RECORD]),
    "file": (r"(\d+) bytes(?:, \w+ records| in all)", [PLACES * RECORD]),
    "name": (r"(\d+) characters", [NAME_MAX]),
    "default": (r'"Mirelo" at (\d+) points', [DEFAULT_SCORE]),
}
DOCUMENTS = {
    "README.md": ["start", "tick", "miss", "balls", "board", "turns", "last hit", "places", "records", "file",
                  "name", "default"],
    "desktop/mirelo.6.in": ["start", "tick", "miss", "balls", "board", "turns", "places", "records", "file"],
    "desktop/metainfo.xml.in": ["start", "balls", "board", "turns", "places"],
    "debian/control": ["start", "balls", "board", "turns", "places"],
}


def claimed(claim, text):
    """The numbers of each place where the text makes the claim."""
    pattern, _ = CLAIMS[claim]
    for match in re.finditer(pattern, text, re.IGNORECASE):
        yield [english_number(value) for value in match.groups()]


def messages(path):
    """The catalogue's translated messages as (source, translation) pairs."""
    text = read(path)
    for msgid, msgstr in re.findall(r'msgid ((?:"[^"\n]*"\s*)+)msgstr ((?:"[^"\n]*"\s*)+)', text):
        source = "".join(re.findall(r'"([^"\n]*)"', msgid))
        translation = "".join(re.findall(r'"([^"\n]*)"', msgstr))
        if source and translation:
            yield source, translation


class GameNumbersTest(unittest.TestCase):
    def test_the_documents_give_the_codes_numbers(self):
        for path, claims in DOCUMENTS.items():
            text = re.sub(r"\s+", " ", read(path))
            for claim in claims:
                with self.subTest(document=path, claim=claim):
                    found = list(claimed(claim, text))
                    self.assertTrue(found, f"{path} no longer says the {claim} number as '{CLAIMS[claim][0]}'")
                    for numbers in found:
                        self.assertEqual(numbers, CLAIMS[claim][1])

    def test_every_catalogue_language_has_its_number_words(self):
        languages = read("desktop/po/LINGUAS").split()
        self.assertTrue(languages)
        for language in languages:
            with self.subTest(language=language):
                self.assertIn(language, NUMBER_WORDS)

    def test_the_menu_entrys_catalogues_say_the_codes_numbers(self):
        # The English message must say the code's numbers, so that a catalogue not yet merged with a
        # new template fails too; the translation says each of those numbers as often as the English,
        # in words of its language or in digits (Persian's ۱۰۵۰, Japanese 15 個).
        for language in read("desktop/po/LINGUAS").split():
            path = f"desktop/po/{language}.po"
            for source, translation in messages(path):
                english = numbers_said(source, "en")
                if not english:
                    continue
                for claim, (_, expected) in CLAIMS.items():
                    for numbers in claimed(claim, source):
                        with self.subTest(catalogue=path, claim=claim):
                            self.assertEqual(numbers, expected, source)
                said = numbers_said(translation, language)
                for number, times in english.items():
                    with self.subTest(catalogue=path, number=number):
                        self.assertEqual(said[number], times,
                                         f"{path} says {number} {said[number]} times where the English says it "
                                         f"{times} times (if it says it in words, are they in NUMBER_WORDS?): "
                                         f"{translation}")


if __name__ == "__main__":
    unittest.main()
