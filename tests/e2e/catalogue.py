"""A shipped catalogue (translations/mirelo_LANG.ts) as what a run in its language must show and say."""
import os
import re
import xml.etree.ElementTree as ElementTree

TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations")
PLACEHOLDER = re.compile(r"%(n|\d)")


class Sentence:
    """Matches a sentence in any of its plural forms; each placeholder is a named group, numbers as digits."""

    def __init__(self, forms, groups, text):
        self.patterns = []
        for form in forms:
            pieces, named = [], set()
            for index, piece in enumerate(PLACEHOLDER.split(form)):
                if index % 2 == 0:
                    pieces.append(re.escape(piece))
                    continue
                name = groups.get(piece)
                body = r".*" if name in text else r"\d+"
                # A placeholder said twice in a form is a second group of no name.
                pieces.append(f"(?P<{name}>{body})" if name and name not in named else f"({body})")
                named.add(name)
            self.patterns.append(re.compile("".join(pieces)))

    def search(self, text):
        for pattern in self.patterns:
            match = pattern.search(text)
            if match:
                return match
        return None

    def __repr__(self):
        return " | ".join(pattern.pattern for pattern in self.patterns)


class Catalogue:
    """English, the code's own texts, where language is "en"."""

    def __init__(self, language):
        self.language = language
        self.messages = {}
        if language == "en":
            return
        root = ElementTree.parse(os.path.join(TRANSLATIONS, f"mirelo_{language}.ts")).getroot()
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                forms = [form.text or "" for form in translation.iter("numerusform")] or [translation.text or ""]
                self.messages[(name, message.findtext("source"))] = forms

    def forms(self, source, context="TForm1"):
        if self.language == "en":
            return [source]
        return self.messages[(context, source)]

    def text(self, source, context="TForm1", *args):
        """The one form of a text without plurals, its %1, %2 … filled with args."""
        [form] = self.forms(source, context)
        return PLACEHOLDER.sub(lambda m: str(args[int(m.group(1)) - 1]), form)

    def sentence(self, source, groups=None, text=(), context="TForm1"):
        """groups names the placeholders ("n", "1", …); those named in text match any text, the others digits."""
        # Orca may say a sentence without its closing period.
        forms = [form[:-1] if form.endswith(".") else form for form in self.forms(source, context)]
        return Sentence(forms, groups or {}, set(text))
