// Loads the embedded pictures once, on first use, and hands out shared copies after that.
#include "assets/Pictures.h"

#include "assets/JpegDecoder.h"

#include <QFile>
#include <array>

namespace assets {

namespace {

struct PictureSet {
    std::array<QImage, kPictureCount> board;
    std::array<QImage, kPictureCount> icons;
};

QImage loadPng(const QString &path)
{
    QImage image(path, "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

// QImage is implicitly shared, so every caller gets the same pixels without a copy.
const PictureSet &pictures()
{
    static const PictureSet set = [] {
        PictureSet loaded;
        for (int i = 0; i < kPictureCount; ++i) {
            const QString name = QStringLiteral("ball%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
            loaded.board[size_t(i)] = loadPng(QStringLiteral(":/assets/pictures/") + name);
            loaded.icons[size_t(i)] = loadPng(QStringLiteral(":/assets/icons/") + name);
        }
        return loaded;
    }();
    return set;
}

} // namespace

QImage boardPicture(int index)
{
    if (index < 0 || index >= kPictureCount)
        return {};
    return pictures().board[size_t(index)];
}

QImage turnIcon(int index)
{
    if (index < 0 || index >= kPictureCount)
        return {};
    return pictures().icons[size_t(index)];
}

QByteArray footerJpeg()
{
    QFile file(QStringLiteral(":/assets/footer/megaphone.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage footerPicture()
{
    static const QImage footer = decodeJpeg(footerJpeg());
    return footer;
}

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/program/mirelo-30x32.png"), QSize(30, 32));
    for (int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/program/mirelo-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace assets
