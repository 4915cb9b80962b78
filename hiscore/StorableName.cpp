// Names in any script made storable: ICU's transliteration into Latin letters, then the page's letters.
#include "hiscore/StorableName.h"

#include "hiscore/THiscore.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <QList>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace hiscore {

namespace {

bool pageHoldsAll(const QString &text)
{
    for (char32_t c : text.toUcs4())
        if (!codePageHolds(c))
            return false;
    return true;
}

// Building a transliterator from ICU's rules takes milliseconds and its data: each is built the first
// time a name needs it, never for a name the page holds as it is (start-up's "Mirelo" included).
// ICU's transliterators are not safe for concurrent use, so one lock guards them and their use.
class Transliterators {
public:
    const icu::Transliterator *get(const char *id)
    {
        auto &made = m_made[id];
        if (!made) {
            UErrorCode status = U_ZERO_ERROR;
            made.reset(icu::Transliterator::createInstance(icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, status));
            if (U_FAILURE(status))
                made.reset();
        }
        return made.get();
    }

private:
    std::map<std::string, std::unique_ptr<icu::Transliterator>> m_made;
};

std::mutex transliteratorsLock;

Transliterators &transliterators()
{
    static Transliterators made;
    return made;
}

UScriptCode scriptOf(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return U_SUCCESS(status) ? script : USCRIPT_UNKNOWN;
}

bool joinsAnyScript(UScriptCode script)
{
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
}

QString fromChars(const QList<uint> &chars, qsizetype from, qsizetype count)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()) + from, count);
}

bool isMark(UChar32 c)
{
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

bool isInWord(UChar32 c)
{
    return u_isalpha(c) || isMark(c);
}

// A Cyrillic name is read as Russian, unless a letter that only another language's alphabet has
// says whose it is (Belarusian and Macedonian first: they share letters with Ukrainian and Serbian).
const char *cyrillicReading(const icu::UnicodeString &text)
{
    static const struct {
        const char16_t *letters;
        const char *reading;
    } kLanguages[] = {
        {u"Ўў", "Belarusian-Latin/BGN"},
        {u"ЃѓЌќЅѕ", "Macedonian-Latin/BGN"},
        {u"ЂђЋћЏџЉљЊњЈј", "Serbian-Latin/BGN"},
        {u"ІіЇїЄєҐґ", "Ukrainian-Latin/BGN"},
    };
    for (const auto &language : kLanguages)
        for (const char16_t *letter = language.letters; *letter; ++letter)
            if (text.indexOf(*letter) >= 0)
                return language.reading;
    return "Russian-Latin/BGN";
}

const char *readingFor(UScriptCode script, const icu::UnicodeString &text)
{
    switch (script) {
    case USCRIPT_CYRILLIC:
        return cyrillicReading(text);
    // Today's reading, whose stress accents the page has: "Níkos", "Eléni".
    case USCRIPT_GREEK:
        return "Greek-Latin/BGN";
    // Pinyin, with the readings that characters have as surnames.
    case USCRIPT_HAN:
        return "Han-Latin/Names";
    default:
        return "Any-Latin";
    }
}

// Transliterates text[start, limit) with the whole text as context and returns the run's new end.
int32_t transliterateRun(const icu::Transliterator &reading, icu::UnicodeString &text, int32_t start, int32_t limit)
{
    bool cased = false;
    for (int32_t i = start; i < limit; i = text.moveIndex32(i, 1))
        cased = cased || u_hasBinaryProperty(text.char32At(i), UCHAR_CASED);
    // A capital that ends the text starts a word still being typed: read before a small "a" of its
    // script, "Щ" gives "Shch", not "SHCH". (Its own small letter could make a pair, as "γγ" is "ng".)
    const UChar32 last = text.char32At(text.moveIndex32(limit, -1));
    const UScriptCode script = scriptOf(last);
    const UChar32 small = script == USCRIPT_CYRILLIC ? U'а' : script == USCRIPT_GREEK ? U'α' : u_tolower(last);
    const bool wordGoesOn = u_isupper(last) && (limit == text.length() || !isInWord(text.char32At(limit)));
    if (wordGoesOn)
        text.insert(limit, small);
    UTransPosition position{0, text.length(), start, limit};
    reading.filteredTransliterate(text, position, false);
    if (wordGoesOn)
        text.remove(position.limit, U16_LENGTH(small));
    // Pinyin comes with a space before each syllable: one at the start or after a space goes.
    for (int32_t i = start; i < position.limit;) {
        if (text.charAt(i) == u' ' && (i == 0 || text.charAt(i - 1) == u' ')) {
            text.remove(i, 1);
            --position.limit;
        } else {
            ++i;
        }
    }
    // A script without capitals comes out in small letters: a name's words begin with a capital.
    if (!cased) {
        for (int32_t i = start; i < position.limit; i = text.moveIndex32(i, 1)) {
            const UChar32 c = text.char32At(i);
            if (u_isalpha(c) && (i == 0 || !isInWord(text.char32At(text.moveIndex32(i, -1)))))
                text.replace(i, U16_LENGTH(c), u_totitle(c));
        }
    }
    return position.limit;
}

// Each run of characters that the page lacks, of one script, goes through that script's reading.
void transliterateRuns(icu::UnicodeString &text)
{
    int32_t at = 0;
    while (at < text.length()) {
        if (codePageHolds(char32_t(text.char32At(at)))) {
            at = text.moveIndex32(at, 1);
            continue;
        }
        UScriptCode script = USCRIPT_COMMON;
        int32_t end = at;
        for (; end < text.length(); end = text.moveIndex32(end, 1)) {
            const UChar32 c = text.char32At(end);
            if (codePageHolds(char32_t(c)))
                break;
            const UScriptCode own = scriptOf(c);
            if (joinsAnyScript(own))
                continue;
            if (joinsAnyScript(script))
                script = own;
            else if (own != script)
                break;
        }
        const icu::Transliterator *reading = transliterators().get(readingFor(script, text));
        at = reading ? transliterateRun(*reading, text, at, end) : end;
    }
}

QString asciiReading(const QString &letter)
{
    const icu::Transliterator *ascii = transliterators().get("Latin-ASCII");
    if (!ascii)
        return letter;
    icu::UnicodeString text(reinterpret_cast<const UChar *>(letter.utf16()), int32_t(letter.size()));
    ascii->transliterate(text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The letter with its accents dropped from the last one on until the page has it; without even its
// base letter there, its compatibility form ("ﬁ", a full-width "Ａ") or its ASCII reading ("æ" is
// "ae", "ʹ" is "'"). Empty where none has a place in the page.
QString inThePage(const QString &letter)
{
    const QList<uint> parts = letter.normalized(QString::NormalizationForm_D).toUcs4();
    for (qsizetype kept = parts.size(); kept > 0; --kept) {
        const QString fewer = fromChars(parts, 0, kept).normalized(QString::NormalizationForm_C);
        if (pageHoldsAll(fewer))
            return fewer;
    }
    const QString base = fromChars(parts, 0, 1);
    for (const QString &reading : {base.normalized(QString::NormalizationForm_KC), asciiReading(base)})
        if (reading != base && pageHoldsAll(reading))
            return reading;
    return {};
}

// One character as a reader sees it: a base with its marks, an emoji with its skin tone or the
// emoji it is joined to.
qsizetype clusterEnd(const QList<uint> &chars, qsizetype start)
{
    qsizetype end = start + 1;
    while (end < chars.size()) {
        const UChar32 c = UChar32(chars[end]);
        if (isMark(c) || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER))
            ++end;
        else if (c == 0x200D && end + 1 < chars.size())
            end += 2;
        else
            break;
    }
    return end;
}

} // namespace

StorableName storableName(const QString &typed)
{
    StorableName storable;
    const QString composed = typed.normalized(QString::NormalizationForm_C);
    if (pageHoldsAll(composed)) {
        storable.text = composed;
        return storable;
    }
    const std::lock_guard lock(transliteratorsLock);
    icu::UnicodeString text(reinterpret_cast<const UChar *>(composed.utf16()), int32_t(composed.size()));
    transliterateRuns(text);
    const QList<uint> chars = QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length()).toUcs4();
    for (qsizetype at = 0; at < chars.size();) {
        const qsizetype end = clusterEnd(chars, at);
        const QString letter = fromChars(chars, at, end - at);
        at = end;
        if (const QString kept = inThePage(letter); !kept.isEmpty()) {
            storable.text += kept;
            continue;
        }
        // Only what was typed is named: a sign that a reading left behind goes in silence, and so
        // does an invisible one (a joiner, a direction mark).
        const bool invisible = (U_GET_GC_MASK(UChar32(letter.toUcs4().front())) & U_GC_CF_MASK) != 0;
        if (!invisible && composed.contains(letter) && !storable.refused.contains(letter))
            storable.refused.append(letter);
    }
    return storable;
}

} // namespace hiscore
