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

namespace {

bool drawsEveryLetter(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QList<uint> letters = text.toUcs4();
    return std::all_of(letters.begin(), letters.end(), [&](uint c) { return metrics.inFontUcs4(c); });
}

// The face's upright or italic plain cut that has every letter of the text, the one whose style
// name shares most with the bold cut's ("12 Regular" for "12 Bold"); none leaves the bold as it is.
QFont plainCutFor(const QFont &bold, const QString &text)
{
    const QFontInfo info(bold);
    const QString family = info.family();
    const QString boldStyle = info.styleName();
    QFont best = bold;
    qsizetype bestShared = -1;
    for (const QString &style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold || QFontDatabase::italic(family, style) != bold.italic())
            continue;
        qsizetype shared = 0;
        while (shared < style.size() && shared < boldStyle.size() && style[shared] == boldStyle[shared])
            ++shared;
        if (shared <= bestShared)
            continue;
        QFont plain = bold;
        plain.setStyleName(style); // the bold weight stays asked for, so Qt emboldens the cut
        if (drawsEveryLetter(plain, text)) {
            best = plain;
            bestShared = shared;
        }
    }
    return best;
}

} // namespace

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
    // The program's faces cover every letter it draws, so no fallback faces are needed; asking
    // fontconfig for them costs more than all else in making a window's labels.
    if (!face)
        return font;
    font.setStyleStrategy(QFont::NoFontMerging);
    if ((Style & fsBold) && !text.isEmpty() && !drawsEveryLetter(font, text))
        return plainCutFor(font, text);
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
