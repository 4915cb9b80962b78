// Box-filter reduction of board pictures to icons, keeping the pure-white mask intact.
#include "assets/IconReduction.h"

namespace assets {

// Sums each channel over a 4x4 block while a flag tracks whether all sixteen pixels are pure
// white; that flag, not the average, decides whether the icon pixel is transparent.
QImage reduceToQuarter(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // Integer division drops up to three leftover columns or rows, so no block reads past the
    // source's edge.
    const int width = source.width() / 4;
    const int height = source.height() / 4;
    QImage icon(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(icon.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int red = 0, green = 0, blue = 0;
            bool allWhite = true;
            for (int dy = 0; dy < 4; ++dy) {
                const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(4 * y + dy));
                for (int dx = 0; dx < 4; ++dx) {
                    // The mask colour has 0xFF in its top byte, so that byte is forced before
                    // comparing.
                    const QRgb pixel = row[4 * x + dx] | 0xFF000000u;
                    allWhite = allWhite && pixel == kTransparentWhite;
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            }
            // Adding 8 rounds to nearest: fifteen 255s and one 247 sum to 4072, and 4080 / 16 is
            // 255, white despite the darker pixel.
            QRgb average = qRgb((red + 8) / 16, (green + 8) / 16, (blue + 8) / 16);
            if (!allWhite && average == kTransparentWhite)
                average = kOpaqueNearWhite;
            out[x] = allWhite ? kTransparentWhite : average;
        }
    }
    return icon;
}

} // namespace assets
