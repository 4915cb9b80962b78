// Fonts as the layout names them (face, em height in pixels, style, colour), mapped to installed faces.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct TFont {
    QString Name;
    int Height = 11; // em height in pixels
    int Style = 0;   // TFontStyle flags
    QColor Color = Qt::black;

    // The Qt font: the named face when installed, else the stand-in we ship the set-up for.
    QFont toQFont() const;
    // Line box and baseline as the named face would give them, so layouts keep their heights
    // whatever stand-in draws the glyphs.
    int lineHeight() const;
    int baseline() const;

    bool operator==(const TFont &) const = default;
};

// The window-text colour of the desktop's palette.
QColor clWindowText();
