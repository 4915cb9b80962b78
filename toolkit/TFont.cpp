// Fonts resolved to installed faces: the program's table of stand-ins, looked up in fontconfig.
#include "toolkit/TFont.h"

#include "toolkit/SystemColors.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>

namespace {

std::vector<TFontFace> &fontFaces()
{
    static std::vector<TFontFace> faces;
    return faces;
}

// Qt's family name for each face, once looked up.
QHash<QString, QString> &chosenFamilies()
{
    static QHash<QString, QString> chosen;
    return chosen;
}

const TFontFace *faceNamed(const QString &name)
{
    for (const TFontFace &face : fontFaces())
        if (name.compare(face.name, Qt::CaseInsensitive) == 0)
            return &face;
    return nullptr;
}

// OpenType and TrueType outlines are hinted and shaped best; Type 1 and bitmap files come after.
int formatRank(const QString &format)
{
    if (format == QLatin1String("CFF") || format == QLatin1String("TrueType"))
        return 0;
    if (format == QLatin1String("Type 1"))
        return 1;
    return 2;
}

// The face's Qt family: asked of fontconfig once, since Qt would otherwise search fallbacks of every
// missing candidate for every font made.
QString familyFor(const TFontFace &face)
{
    auto found = chosenFamilies().constFind(face.name);
    if (found != chosenFamilies().constEnd())
        return *found;
    const QStringList candidates = QStringList{face.name} + face.standIns;
    std::vector<InstalledFont> installed;
    for (const QString &candidate : candidates) {
        std::vector<InstalledFont> files = installedFonts(candidate);
        installed.insert(installed.end(), files.begin(), files.end());
    }
    QString family = chooseInstalledFamily(candidates, installed);
    if (family.isEmpty())
        family = face.name; // none installed: fontconfig's own substitute draws it
    chosenFamilies().insert(face.name, family);
    return family;
}

QString fcString(FcPattern *pattern, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

} // namespace

void setFontFaces(std::vector<TFontFace> faces)
{
    fontFaces() = std::move(faces);
    chosenFamilies().clear();
}

QString chooseInstalledFamily(const QStringList &candidates, const std::vector<InstalledFont> &installed)
{
    for (const QString &candidate : candidates) {
        const InstalledFont *best = nullptr;
        bool severalFoundries = false;
        for (const InstalledFont &file : installed) {
            if (file.family.compare(candidate, Qt::CaseInsensitive) != 0)
                continue;
            if (best && file.foundry != best->foundry)
                severalFoundries = true;
            if (!best || formatRank(file.format) < formatRank(best->format))
                best = &file;
        }
        if (!best)
            continue;
        // Qt lists such a family once for each foundry and picks between them as it likes.
        if (severalFoundries && !best->foundry.isEmpty())
            return QStringLiteral("%1 [%2]").arg(best->family, best->foundry);
        return best->family;
    }
    return {};
}

std::vector<InstalledFont> installedFonts(const QString &family)
{
    std::vector<InstalledFont> fonts;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FOUNDRY, FC_FONTFORMAT, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        // A file may carry several family names ("EB Garamond" and "EB Garamond 12"): keep the one asked.
        for (int index = 0;; ++index) {
            const QString name = fcString(set->fonts[i], FC_FAMILY, index);
            if (name.isEmpty())
                break;
            if (name.compare(family, Qt::CaseInsensitive) == 0) {
                fonts.push_back({name, fcString(set->fonts[i], FC_FOUNDRY, 0), fcString(set->fonts[i], FC_FONTFORMAT, 0)});
                break;
            }
        }
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return fonts;
}

TFont defaultFont()
{
    return TFont{QString::fromLatin1(kDefaultFace), 11, 0, clWindowText()};
}

QString lettersMissing(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QString missing;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Format || metrics.inFontUcs4(c))
            continue;
        const QString letter = QString::fromUcs4(&c, 1);
        if (!missing.contains(letter))
            missing += letter;
    }
    return missing;
}

namespace {

// The face's upright or italic plain cut that lacks fewest letters of the text, fewer than the
// bold cut does; among those, the one whose style name shares most with the bold cut's ("12
// Regular" for "12 Bold"). None leaves the bold as it is.
QFont plainCutFor(const QFont &bold, const QString &text, qsizetype boldMissing)
{
    const QFontInfo info(bold);
    const QString family = info.family();
    const QString boldStyle = info.styleName();
    QFont best = bold;
    qsizetype bestMissing = boldMissing, bestShared = -1;
    for (const QString &style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold || QFontDatabase::italic(family, style) != bold.italic())
            continue;
        qsizetype shared = 0;
        while (shared < style.size() && shared < boldStyle.size() && style[shared] == boldStyle[shared])
            ++shared;
        QFont plain = bold;
        plain.setStyleName(style); // the bold weight stays asked for, so Qt emboldens the cut
        const qsizetype missing = lettersMissing(plain, text).size();
        if (missing < bestMissing || (missing == bestMissing && missing < boldMissing && shared > bestShared)) {
            best = plain;
            bestMissing = missing;
            bestShared = shared;
        }
    }
    return best;
}

QString &textLanguage()
{
    static QString language;
    return language;
}

// Each face's stand-in for letters it lacks, by face, cut and language: one fontconfig match for
// the captions of a script, and only for captions that need one.
struct Fallback {
    QString family;       // empty when no installed face has every letter
    bool upright = false; // it has them in an upright cut only
};

struct ChosenFallback {
    Fallback fallback;
    FcCharSet *letters = nullptr; // every letter the chosen face has, or none chosen: those asked
};

QHash<QString, std::vector<ChosenFallback>> &fallbacks()
{
    static QHash<QString, std::vector<ChosenFallback>> chosen;
    return chosen;
}

void forgetFallbacks()
{
    for (const std::vector<ChosenFallback> &each : std::as_const(fallbacks()))
        for (const ChosenFallback &chosen : each)
            FcCharSetDestroy(chosen.letters);
    fallbacks().clear();
}

// Whether the matched file is an italic cut itself: the match's own slant may be fontconfig's
// synthetic oblique of an upright cut.
bool italicCut(FcPattern *match)
{
    FcChar8 *file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return false;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPattern *same = FcPatternBuild(nullptr, FC_FILE, FcTypeString, file, FC_INDEX, FcTypeInteger, index, nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_SLANT, nullptr);
    FcFontSet *set = FcFontList(nullptr, same, objects);
    int slant = FC_SLANT_ROMAN;
    if (set && set->nfont > 0)
        FcPatternGetInteger(set->fonts[0], FC_SLANT, 0, &slant);
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(same);
    return slant != FC_SLANT_ROMAN;
}

// The installed face that has every one of the letters, as like the font as fontconfig finds it
// (its serif or sans, its weight and slant) and in the captions' language.
Fallback fallbackFor(const QFont &font, const QString &missing)
{
    QString family = QFontInfo(font).family();
    if (const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        foundry > 0 && family.endsWith(QLatin1Char(']')))
        family.truncate(foundry);
    const QString language = textLanguage().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString key = QStringList{family, QString::number(font.weight()), QString::number(font.italic()), language}
                            .join(QLatin1Char('\n'));
    FcCharSet *letters = FcCharSetCreate();
    for (const char32_t c : missing.toUcs4())
        FcCharSetAddChar(letters, c);
    // A face chosen for another caption of the script that has these letters too draws them: the
    // same face throughout, and no match more. A face that has only some of them is matched anew.
    std::vector<ChosenFallback> &chosenForKey = fallbacks()[key];
    for (const ChosenFallback &chosen : chosenForKey) {
        const bool hasThem = chosen.fallback.family.isEmpty() ? FcCharSetEqual(letters, chosen.letters)
                                                              : FcCharSetIsSubset(letters, chosen.letters);
        if (hasThem) {
            FcCharSetDestroy(letters);
            return chosen.fallback;
        }
    }

    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddCharSet(pattern, FC_CHARSET, letters); // fontconfig weighs coverage before the family
    if (!language.isEmpty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>(language.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    ChosenFallback chosen{{}, letters};
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcCharSet *has = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetIsSubset(letters, has)) {
            chosen.fallback.family = fcString(match, FC_FAMILY, 0);
            chosen.fallback.upright = font.italic() && !italicCut(match);
            FcCharSetDestroy(letters);
            chosen.letters = FcCharSetCopy(has);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    chosenForKey.push_back(chosen);
    return chosen.fallback;
}

} // namespace

void setTextLanguage(const QString &language)
{
    textLanguage() = language;
    forgetFallbacks();
}

QFont TFont::toQFont(const QString &text, qreal zoom) const
{
    QFont font;
    const TFontFace *face = faceNamed(Name);
    font.setFamily(face ? familyFor(*face) : Name);
    font.setPixelSize(zoom == 1 ? Height : std::max(1, qRound(Height * zoom)));
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    // Glyph positions on whole pixels keep text crisp at these small sizes.
    font.setHintingPreference(QFont::PreferFullHinting);
    if (!face)
        return font;
    // A caption the program's face draws whole needs no fallback faces; asking fontconfig for them
    // costs more than all else in making a window's labels.
    font.setStyleStrategy(QFont::NoFontMerging);
    if (text.isEmpty())
        return font;
    QString missing = lettersMissing(font, text);
    if (missing.isEmpty())
        return font;
    if (Style & fsBold) {
        font = plainCutFor(font, text, missing.size());
        missing = lettersMissing(font, text);
        if (missing.isEmpty())
            return font;
    }
    // The face draws what it has (the Latin names and digits among Chinese words); a face of the
    // system that has the other letters draws them, and Qt's own fallbacks whatever that one lacks.
    const Fallback fallback = fallbackFor(font, missing);
    if (!fallback.family.isEmpty())
        font.setFamilies({font.families().value(0), fallback.family});
    // Asked for italic, Qt would take the face's italic cut, which may lack the letters (DejaVu
    // Sans Oblique has no Arabic); these scripts have no italics of their own, so it stands upright.
    if (fallback.upright)
        font.setItalic(false);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

namespace {

// Whole pixels of a metric, rounded up as hinted fonts do, but not for a hair over a pixel.
int hintedPixels(double perEm, int height)
{
    return int(std::ceil(perEm * height - 0.05));
}

} // namespace

int TFont::lineHeight() const
{
    const TFontFace *face = faceNamed(Name);
    if (face && face->ascent > 0)
        return hintedPixels(face->ascent, Height) + hintedPixels(face->descent, Height);
    return QFontMetrics(toQFont()).height();
}

int TFont::baseline() const
{
    const TFontFace *face = faceNamed(Name);
    if (face && face->ascent > 0)
        return hintedPixels(face->ascent, Height);
    return QFontMetrics(toQFont()).ascent();
}

int TFont::widthBound(const QString &text) const
{
    const TFontFace *face = faceNamed(Name);
    if (!face || face->widest <= 0)
        return -1;
    // A pixel more per glyph for hinting. Kerning may push glyphs apart too (W after W by 0.03 em
    // in C059), but by far less than the widest glyph falls short of the bound.
    return int(text.size()) * (int(std::ceil(face->widest * Height)) + 1);
}

int TFont::lineHeightBound() const
{
    const TFontFace *face = faceNamed(Name);
    return face && face->ascent > 0 ? lineHeight() : -1;
}
