// mirelo_rawpixels: turns the committed PNGs into one file of raw 32-bit pixels, read in place by the game.
#include "assets/PictureSize.h"

#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Usage: mirelo_rawpixels OUT [--pictures SCALE | --icons SCALE | --any] PNG... Each picture is
// written row after row in the order given: RGB32 when it has no alpha, ARGB32 when it has, 4 bytes
// a pixel with no padding, so that the game can wrap its QImage round the bytes. The PNGs after
// --pictures or --icons must have the size the game reads them at (PictureSize.h) times SCALE, so
// that a size changed without new pictures stops the build instead of showing torn ones.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mirelo_rawpixels OUT [--pictures SCALE | --icons SCALE | --any] PNG...\n");
        return 2;
    }
    QByteArray pixels;
    int expected = 0; // the side every following PNG must have; 0 for any
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--any") == 0) {
            expected = 0;
            continue;
        }
        if ((std::strcmp(argv[i], "--pictures") == 0 || std::strcmp(argv[i], "--icons") == 0) && i + 1 < argc) {
            const int side = std::strcmp(argv[i], "--pictures") == 0 ? assets::kPictureSize : assets::kIconSize;
            const int scale = std::atoi(argv[++i]);
            // A scale that reads as none would let pictures of any size through unchecked.
            if (scale <= 0) {
                std::fprintf(stderr, "mirelo_rawpixels: %s needs a scale of 1 or more, not '%s'\n", argv[i - 1], argv[i]);
                return 2;
            }
            expected = side * scale;
            continue;
        }
        QImage image(QString::fromLocal8Bit(argv[i]), "PNG");
        if (image.isNull()) {
            std::fprintf(stderr, "mirelo_rawpixels: cannot read %s\n", argv[i]);
            return 1;
        }
        if (expected && (image.width() != expected || image.height() != expected)) {
            std::fprintf(stderr, "mirelo_rawpixels: %s is %dx%d, the game reads it at %dx%d (assets/PictureSize.h): "
                                 "make the pictures again with mirelo_assetgen\n",
                         argv[i], image.width(), image.height(), expected, expected);
            return 1;
        }
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(pixels) != pixels.size() || !out.flush()) {
        std::fprintf(stderr, "mirelo_rawpixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
