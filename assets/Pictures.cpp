// Loads the embedded pictures once, on first use, and hands out shared copies after that.
#include "assets/Pictures.h"

#include "assets/JpegDecoder.h"

#include <QFile>
#include <QPixmap>
#include <array>
#include <vector>
#include <future>

namespace assets {

namespace {

struct PictureSet {
    std::array<QImage, game::kPictureCount> board;
    std::array<QImage, game::kPictureCount> icons;
    std::vector<QImage> programIcon;
};

QImage loadPng(const QString &path)
{
    QImage image(path, "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

PictureSet loadPictures()
{
    PictureSet loaded;
    for (int i = 0; i < game::kPictureCount; ++i) {
        const QString name = QStringLiteral("ball%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        loaded.board[size_t(i)] = loadPng(QStringLiteral(":/assets/pictures/") + name);
        loaded.icons[size_t(i)] = loadPng(QStringLiteral(":/assets/icons/") + name);
    }
    loaded.programIcon.emplace_back(QStringLiteral(":/assets/program/mirelo-30x32.png"), "PNG");
    for (int size : {48, 64, 128, 256})
        loaded.programIcon.emplace_back(QStringLiteral(":/assets/program/mirelo-%1.png").arg(size), "PNG");
    return loaded;
}

// Decoding runs on a thread of its own from the first request, so that start-up can go on meanwhile.
const std::shared_future<PictureSet> &pictureLoad()
{
    static const std::shared_future<PictureSet> load = std::async(std::launch::async, loadPictures).share();
    return load;
}

// QImage is implicitly shared, so every caller gets the same pixels without a copy.
const PictureSet &pictures()
{
    return pictureLoad().get();
}

} // namespace

void preloadPictures()
{
    pictureLoad();
}

QImage boardPicture(int index)
{
    if (index < 0 || index >= game::kPictureCount)
        return {};
    return pictures().board[size_t(index)];
}

QImage turnIcon(int index)
{
    if (index < 0 || index >= game::kPictureCount)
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
    // Pixmaps, not files: a file name makes Qt look through its icon-engine plugins first.
    QIcon icon;
    for (const QImage &image : pictures().programIcon)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace assets
