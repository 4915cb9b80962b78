// The colours controls take where a layout gives none: one fixed light scheme, whatever the desktop's theme.
#pragma once

#include <QColor>
#include <QPalette>

// Every role of every group set, so that no colour of a desktop theme shows through.
const QPalette &systemPalette();
// The window-text colour of that scheme.
QColor clWindowText();
// The white of the forms and group boxes, and of what the controls on them fill with.
inline QColor formWhite() { return QColor(Qt::white); }
