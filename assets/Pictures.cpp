// The pictures, read in place from the program's data or out of its file for drawing; the megaphone decoded.
#include "assets/Pictures.h"

#include "assets/IconSizes.h"
#include "assets/JpegDecoder.h"

#include <QFile>
#include <QPixmap>

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#include <string>
#include <vector>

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

// The program's file, open for reading the pictures, and where in it the loaded image starts.
struct ProgramFile {
    int fd = -1;
    std::uintptr_t base = 0;
    std::vector<ElfW(Phdr)> segments;
};

const ProgramFile &programFile()
{
    static const ProgramFile file = [] {
        ProgramFile found;
        // The object that holds the pixels: the program itself, or a library built with them.
        struct Search {
            std::uintptr_t address;
            ProgramFile *into;
            std::string path;
        } search{std::uintptr_t(mirelo_pixels_1x), &found, {}};
        dl_iterate_phdr(
            [](dl_phdr_info *info, size_t, void *data) {
                auto *search = static_cast<Search *>(data);
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr) &segment = info->dlpi_phdr[i];
                    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                    if (segment.p_type != PT_LOAD || search->address < start
                        || search->address >= start + segment.p_filesz)
                        continue;
                    search->into->base = info->dlpi_addr;
                    search->into->segments.assign(info->dlpi_phdr, info->dlpi_phdr + info->dlpi_phnum);
                    search->path = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
                    return 1;
                }
                return 0;
            },
            &search);
        if (!search.path.empty())
            found.fd = ::open(search.path.c_str(), O_RDONLY | O_CLOEXEC);
        return found;
    }();
    return file;
}

// Reads bytes of the program's loaded data from its file: false if they are not all there.
bool readFromFile(const unsigned char *bytes, std::size_t size, unsigned char *into)
{
    const ProgramFile &file = programFile();
    if (file.fd < 0)
        return false;
    const std::uintptr_t address = std::uintptr_t(bytes) - file.base;
    for (const ElfW(Phdr) &segment : file.segments) {
        if (segment.p_type != PT_LOAD || address < segment.p_vaddr || address + size > segment.p_vaddr + segment.p_filesz)
            continue;
        off_t offset = off_t(segment.p_offset + (address - segment.p_vaddr));
        for (std::size_t done = 0; done < size;) {
            const ssize_t got = ::pread(file.fd, into + done, size - done, offset + off_t(done));
            if (got <= 0)
                return false;
            done += std::size_t(got);
        }
        return true;
    }
    return false;
}

// A copy on the heap of an image over the program's data, read from its file, or the image itself
// where the file does not give its pixels.
QImage readOut(const QImage &inPlaceImage)
{
    QImage copy(inPlaceImage.size(), inPlaceImage.format());
    const bool read = !copy.isNull() && copy.bytesPerLine() == inPlaceImage.bytesPerLine()
        && readFromFile(inPlaceImage.constBits(), std::size_t(inPlaceImage.sizeInBytes()), copy.bits());
    return read ? copy : inPlaceImage;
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

QImage pixelsForDrawing(const QImage &picture)
{
    const auto *bits = picture.constBits();
    if (!bits || picture.bytesPerLine() != picture.width() * 4)
        return picture;
    for (const PixelSet *set : {&kSingle, &kDouble}) {
        if (bits < set->begin || bits + picture.sizeInBytes() > set->end)
            continue;
        // A buffer for the one draw, given back after it: buffers kept for the next draw of their
        // size stayed in the heap beside everything the window holds.
        return readOut(picture);
    }
    return picture;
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
    // Read out of the file, not the mapping: a pixmap holds its own copy anyway.
    icon.addPixmap(QPixmap::fromImage(readOut(
        inPlace(kSingle.begin, kSingle.end, kSingle.picturesBytes(), kWindowIconWidth, kWindowIconHeight,
                QImage::Format_ARGB32))));
    if (!withLauncherSizes)
        return icon;
    std::ptrdiff_t offset = 0;
    for (int size : kCarriedIconSizes) {
        icon.addPixmap(QPixmap::fromImage(readOut(
            inPlace(mirelo_pixels_launcher, mirelo_pixels_launcher_end, offset, size, size, QImage::Format_ARGB32))));
        offset += bytes(size, size);
    }
    return icon;
}

} // namespace assets
