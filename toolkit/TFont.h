// Fonts as the layout names them (face, em height in pixels, style, colour), mapped to installed faces.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

enum TFontStyle { fsBold = 1, fsItalic = 2 };

struct TFont {
    QString Name;
    int Height = 11; // em height in pixels
    int Style = 0;   // TFontStyle flags
    QColor Color = Qt::black;

    // The Qt font: the named face when installed, else its first installed stand-in; at a zoom,
    // its em height scaled to the nearest whole pixel. Given the text it draws, a bold whose cut
    // lacks one of its letters comes from the face's plain cut, emboldened by Qt: bold cuts often
    // carry fewer letters (EB Garamond's has no accents). Letters that no cut of the face has
    // (Chinese, Arabic, Hebrew …) are drawn by an installed face that has them, the rest by the face.
    QFont toQFont(const QString &text = {}, qreal zoom = 1) const;
    // Line box and baseline as the named face would give them, so layouts keep their heights
    // whatever stand-in draws the glyphs.
    int lineHeight() const;
    int baseline() const;
    // What text in this font may cover at most, known without a font engine: for the program's
    // faces only, -1 for others.
    int widthBound(const QString &text) const;
    int lineHeightBound() const;

    bool operator==(const TFont &) const = default;
};

// The face of a control's font until it is given one of its own.
inline constexpr char kDefaultFace[] = "MS Sans Serif";
// That font: kDefaultFace at 11 pixels, in the window text colour.
TFont defaultFont();

// How a face that a layout names is drawn where it is not installed.
struct TFontFace {
    QString name;
    QStringList standIns; // in order of likeness
    double ascent = 0;    // the named face's design metrics per em; 0 takes the drawn face's own
    double descent = 0;
    double widest = 0; // no glyph of the face or its stand-ins advances further, per em; 0: unknown
};

// The program's faces. Fonts of other names are drawn as fontconfig resolves them.
void setFontFaces(std::vector<TFontFace> faces);

// The language the captions are written in ("zh_TW", "ja"), so that letters the program's faces
// lack are drawn in that language's forms; empty leaves it to the desktop's locale.
void setTextLanguage(const QString &language);

// The letters of the text that the font has no glyph for, each once; invisible format characters
// (joiners, direction marks) are left out, since nothing draws them.
QString lettersMissing(const QFont &font, const QString &text);

// One installed font file as fontconfig lists it.
struct InstalledFont {
    QString family;
    QString foundry;
    QString format; // fontconfig's name: "CFF", "TrueType", "Type 1", "PCF" …
};

// The family name to give Qt for the first candidate that is installed, with the foundry of its
// best file ("C059 [UKWN]") when more than one foundry installs it; empty when none is installed.
QString chooseInstalledFamily(const QStringList &candidates, const std::vector<InstalledFont> &installed);
// Every installed file of the family, whatever foundry or format.
std::vector<InstalledFont> installedFonts(const QString &family);
