"""End to end: the game started on a Chinese or a Japanese desktop draws its captions' letters, read
from a screenshot of a real X server. The layout's faces have no such letters: a face of the system
draws them. The same window with every Chinese, Japanese and Korean face hidden from fontconfig
shows what the captions would be without that face (empty boxes, or nothing), and the real one
must differ from it in each caption, while the Latin ones stay the same."""
import os
import unittest

from PIL import ImageChops

import xsession
from catalogue import Catalogue
from xsession import Game, XServer

PROGRAM = os.environ["MIRELO_PROGRAM"]
# The footer's boxes in the window's design: the group box at (8, 648) and what it holds.
FOOTER = (8, 648)
BUTTONS = {"Pause": (373, 14, 81, 33), "New game": (461, 14, 81, 33), "Exit": (549, 14, 75, 33)}
TITLE = (10, 10, 91, 38)  # "Mirelo", in the layout's face whatever the language
HEADING = (64, 112, 533, 109)  # "Hall of fame", under the board until Pause shows it
# fontconfig as the machine has it, less every face with Chinese, Japanese or Korean letters.
WITHOUT_CJK_FACES = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="lang"><string>zh-cn</string></patelt></pattern>
      <pattern><patelt name="lang"><string>zh-tw</string></patelt></pattern>
      <pattern><patelt name="lang"><string>ja</string></patelt></pattern>
      <pattern><patelt name="lang"><string>ko</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
"""


def in_footer(box):
    left, top, width, height = box
    return (FOOTER[0] + left, FOOTER[1] + top, FOOTER[0] + left + width, FOOTER[1] + top + height)


def ink(image, box, threshold=200):
    """How many pixels of the box are darker than the paper and the buttons: the text's ink."""
    return sum(1 for pixel in image.crop(box).getdata() if sum(pixel[:3]) < 3 * threshold)


class ScriptFaces:
    """One language's run; a subclass names it."""

    language = locale = None

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.stop)
        self.catalogue = Catalogue(self.language)

    def look(self, env, screenshot=None):
        """The dealt window, and the hall of fame's heading once Pause shows it."""
        workdir = xsession.new_workdir()
        self.addCleanup(xsession.remove_workdir, workdir)
        game_env = {"LANGUAGE": self.language, "LANG": f"{self.locale}.UTF-8", **env}
        game = Game(self.server, PROGRAM, workdir, env=game_env)
        self.addCleanup(game.kill)
        dealt = game.wait_for(xsession.board_shown, timeout=20)
        x, y, width, height = BUTTONS["Pause"]
        game.click(FOOTER[0] + x + width // 2, FOOTER[1] + y + height // 2)
        paused = game.wait_for(lambda image: not xsession.board_shown(image), timeout=20)
        if screenshot:
            paused.save(screenshot)
        game.kill()
        return dealt, paused

    def test_every_caption_is_drawn_in_letters_not_in_empty_boxes(self):
        faceless_conf = os.path.join(xsession.new_workdir(), "fonts.conf")
        self.addCleanup(xsession.remove_workdir, os.path.dirname(faceless_conf))
        with open(faceless_conf, "w", encoding="utf-8") as out:
            out.write(WITHOUT_CJK_FACES)
        shot = os.environ.get("MIRELO_SCRIPT_SCREENSHOT_DIR")
        dealt, paused = self.look({}, shot and os.path.join(shot, f"window-{self.language}.png"))
        bare_dealt, bare_paused = self.look({"FONTCONFIG_FILE": faceless_conf})

        captions = [(source, in_footer(box), dealt, bare_dealt) for source, box in BUTTONS.items()]
        left, top, width, height = HEADING
        captions.append(("Hall of fame", (left, top, left + width, top + height), paused, bare_paused))
        for source, box, real, bare in captions:
            with self.subTest(caption=source):
                text = self.catalogue.text(source)
                self.assertNotEqual(text, source, "the catalogue has no translation to look at")
                self.assertTrue(any(ord(c) > 0x2e80 for c in text), f"{text!r} has no letter of the script")
                self.assertGreater(ink(real, box), 0, f"{text!r} shows no ink")
                self.assertIsNotNone(ImageChops.difference(real.crop(box), bare.crop(box)).getbbox(),
                                     f"{text!r} looks as it does with no face for its letters: empty boxes")
        # The Latin title is the layout's face in both: hiding the other faces changed nothing else.
        title = in_footer(TITLE)
        self.assertGreater(ink(dealt, title), 0)
        self.assertIsNone(ImageChops.difference(dealt.crop(title), bare_dealt.crop(title)).getbbox(),
                          "the Latin title changed with the Chinese, Japanese and Korean faces")


class ChineseTest(ScriptFaces, unittest.TestCase):
    language, locale = "zh_CN", "zh_CN"


class JapaneseTest(ScriptFaces, unittest.TestCase):
    language, locale = "ja", "ja_JP"


if __name__ == "__main__":
    unittest.main()
