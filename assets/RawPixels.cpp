// mirelo_rawpixels: turns the committed PNGs into one file of raw 32-bit pixels, read in place by the game.
#include <QFile>
#include <QImage>

#include <cstdio>

// Usage: mirelo_rawpixels OUT PNG... Each picture is written row after row in the order given:
// RGB32 when it has no alpha, ARGB32 when it has, 4 bytes a pixel with no padding, so that the
// game can wrap its QImage round the bytes.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mirelo_rawpixels OUT PNG...\n");
        return 2;
    }
    QByteArray pixels;
    for (int i = 2; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]), "PNG");
        if (image.isNull()) {
            std::fprintf(stderr, "mirelo_rawpixels: cannot read %s\n", argv[i]);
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
