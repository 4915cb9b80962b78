// The faces the window's layout names, and what draws each where it is not installed, as the
// stand-ins were measured and chosen for this layout: written here, apart from the program's table.
#pragma once

#include <QString>

struct IntendedFace {
    const char *name;    // as the layout names it
    const char *standIn; // what draws it where it is not installed
    const char *package; // the Debian package of the stand-in
};

inline constexpr IntendedFace kIntendedFaces[] = {
    {"Georgia", "C059", "fonts-urw-base35"},
    {"Garamond", "EB Garamond", "fonts-ebgaramond"},
    {"MS Sans Serif", "DejaVu Sans", "fonts-dejavu-core"},
};

inline const IntendedFace *intendedFace(const QString &layoutName)
{
    for (const IntendedFace &face : kIntendedFaces)
        if (layoutName == QLatin1String(face.name))
            return &face;
    return nullptr;
}
