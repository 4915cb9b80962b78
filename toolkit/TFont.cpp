// Stand-in faces and their design metrics for the layout's fonts.
#include "toolkit/TFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QFontMetrics>
#include <QPalette>
#include <cmath>

namespace {

struct FaceInfo {
    const char *name;
    QStringList families; // the face itself first, then stand-ins in order of likeness
    double ascent;        // design metrics per em, 0 where the installed face's own are used
    double descent;
};

// C059 is a Scotch-style serif with Georgia's widths and x-height; EB Garamond is a true Garamond.
const FaceInfo kFaces[] = {
    {"Georgia", {"Georgia", "C059", "TeX Gyre Schola", "DejaVu Serif"}, 0.917, 0.219},
    {"Garamond", {"Garamond", "EB Garamond", "EB Garamond 12", "DejaVu Serif"}, 0.850, 0.270},
    {"MS Sans Serif", {"MS Sans Serif", "DejaVu Sans"}, 0, 0},
};

const FaceInfo *faceInfo(const QString &name)
{
    for (const FaceInfo &face : kFaces)
        if (name.compare(QLatin1String(face.name), Qt::CaseInsensitive) == 0)
            return &face;
    return nullptr;
}

// The first of the face's families that is installed. Naming only that one spares Qt a search
// for fallbacks of every missing family, for every font made.
QString installedFamily(const FaceInfo &face)
{
    static QHash<QString, QString> chosen;
    const QString key = QLatin1String(face.name);
    auto found = chosen.constFind(key);
    if (found != chosen.constEnd())
        return *found;
    // The plain list, not hasFamily(): that resolves fontconfig's aliases, and "Georgia" is one.
    static const QStringList installed = QFontDatabase::families();
    QString family = face.families.last();
    for (const QString &candidate : face.families)
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    chosen.insert(key, family);
    return family;
}

} // namespace

QFont TFont::toQFont() const
{
    QFont font;
    const FaceInfo *face = faceInfo(Name);
    font.setFamily(face ? installedFamily(*face) : Name);
    font.setPixelSize(Height);
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    // Glyph positions on whole pixels keep text crisp at these small sizes.
    font.setHintingPreference(QFont::PreferFullHinting);
    // The faces cover every letter of the names' code page, so no fallback faces are needed; asking
    // fontconfig for them costs more than all else in making the window's labels.
    font.setStyleStrategy(QFont::NoFontMerging);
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
    const FaceInfo *face = faceInfo(Name);
    if (face && face->ascent > 0)
        return hintedPixels(face->ascent, Height) + hintedPixels(face->descent, Height);
    return QFontMetrics(toQFont()).height();
}

int TFont::baseline() const
{
    const FaceInfo *face = faceInfo(Name);
    if (face && face->ascent > 0)
        return hintedPixels(face->ascent, Height);
    return QFontMetrics(toQFont()).ascent();
}

QColor clWindowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}
