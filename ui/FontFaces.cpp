// The layout's faces and their stand-ins from Debian's font packages, which the set-up installs.
#include "ui/FontFaces.h"

namespace {

// Twice the widest letter of these book faces: a label's box is known from its caption's length
// before any font engine is made for it.
constexpr double kWidest = 2.0;

} // namespace

std::vector<TFontFace> windowFontFaces()
{
    return {
        // C059 (fonts-urw-base35) is a Scotch-style serif with Georgia's widths and x-height; its
        // ascent is 0.2 em taller, so line boxes and baselines keep Georgia's own metrics.
        {QStringLiteral("Georgia"), {QStringLiteral("C059")}, 0.917, 0.219, kWidest},
        // EB Garamond (fonts-ebgaramond) is a true Garamond.
        {QStringLiteral("Garamond"), {QStringLiteral("EB Garamond")}, 0.850, 0.270, kWidest},
        // The window font shows no text of its own: any plain sans serves.
        {QString::fromLatin1(kDefaultFace), {QStringLiteral("DejaVu Sans")}},
    };
}
