// Hands out the pictures read in place from the program's data, and decodes the megaphone.
#include "assets/Pictures.h"

#include "assets/IconSizes.h"
#include "assets/JpegDecoder.h"

#include <QFile>
#include <QPixmap>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// Made by PixelData.cpp from the raw pixel files, in the order the build lists the PNGs.
extern "C" {
extern const unsigned char mirelo_pixels_1x[], mirelo_pixels_1x_end[];
extern const unsigned char mirelo_pixels_2x[], mirelo_pixels_2x_end[];
extern const unsigned char mirelo_pixels_launcher[], mirelo_pixels_launcher_end[];
}

namespace assets {

namespace {

constexpr std::ptrdiff_t bytes(int width, int height)
{
    return std::ptrdiff_t(width) * height * 4;
}

// A set is the kinds' board pictures, then their icons, then what follows them.
struct PixelSet {
    const unsigned char *begin;
    const unsigned char *end;
    int scale;

    std::ptrdiff_t boardBytes() const { return bytes(kPictureSize * scale, kPictureSize * scale); }
    std::ptrdiff_t iconBytes() const { return bytes(kIconSize * scale, kIconSize * scale); }
    std::ptrdiff_t picturesBytes() const { return game::kPictureCount * (boardBytes() + iconBytes()); }
};

const PixelSet kSingle{mirelo_pixels_1x, mirelo_pixels_1x_end, 1};
const PixelSet kDouble{mirelo_pixels_2x, mirelo_pixels_2x_end, 2};

// The image over the bytes at offset, or a null one when the set is shorter than it should be.
QImage inPlace(const unsigned char *begin, const unsigned char *end, std::ptrdiff_t offset, int width, int height,
               QImage::Format format)
{
    if (offset < 0 || end - begin < offset + bytes(width, height))
        return {};
    // The const constructor: Qt never writes to these bytes, a change would detach to a copy.
    return QImage(begin + offset, width, height, width * 4, format);
}

QImage picture(const PixelSet &set, int index, bool icon)
{
    if (index < 0 || index >= game::kPictureCount || set.end - set.begin < set.picturesBytes())
        return {};
    const int size = (icon ? kIconSize : kPictureSize) * set.scale;
    const std::ptrdiff_t offset = icon ? game::kPictureCount * set.boardBytes() + index * set.iconBytes()
                                       : index * set.boardBytes();
    return inPlace(set.begin, set.end, offset, size, size, QImage::Format_RGB32);
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QImage boardPicture(int index)
{
    return picture(kSingle, index, false);
}

QImage turnIcon(int index)
{
    return picture(kSingle, index, true);
}

QImage boardPicture2x(int index)
{
    return picture(kDouble, index, false);
}

QImage turnIcon2x(int index)
{
    return picture(kDouble, index, true);
}

void releasePages(const QImage &picture)
{
    const auto *bits = picture.constBits();
    if (!bits)
        return;
    for (const PixelSet *set : {&kSingle, &kDouble}) {
        if (bits < set->begin || bits + picture.sizeInBytes() > set->end)
            continue;
        // Whole pages, a neighbour's edge too (it maps again as it was), but none beyond the set:
        // its first page is its own, its last may hold what follows it.
        const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const std::uintptr_t first = std::uintptr_t(bits) & ~(page - 1);
        const std::uintptr_t last = std::min((std::uintptr_t(bits + picture.sizeInBytes()) + page - 1) & ~(page - 1),
                                             std::uintptr_t(set->end) & ~(page - 1));
        if (last > first)
            madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
        return;
    }
}

QByteArray footerJpeg()
{
    return resource(QStringLiteral(":/assets/footer/megaphone.jpg"));
}

QByteArray footerJpeg2x()
{
    return resource(QStringLiteral(":/assets/footer/megaphone-2x.jpg"));
}

QImage footerPicture()
{
    static const QImage footer = decodeJpeg(footerJpeg());
    return footer;
}

QImage footerPicture2x()
{
    return decodeJpeg(footerJpeg2x());
}

QIcon programIcon(bool withLauncherSizes)
{
    // Pixmaps, not files: a file name makes Qt look through its icon-engine plugins first.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(
        inPlace(kSingle.begin, kSingle.end, kSingle.picturesBytes(), kWindowIconWidth, kWindowIconHeight,
                QImage::Format_ARGB32)));
    if (!withLauncherSizes)
        return icon;
    std::ptrdiff_t offset = 0;
    for (int size : kCarriedIconSizes) {
        icon.addPixmap(QPixmap::fromImage(
            inPlace(mirelo_pixels_launcher, mirelo_pixels_launcher_end, offset, size, size, QImage::Format_ARGB32)));
        offset += bytes(size, size);
    }
    return icon;
}

} // namespace assets
