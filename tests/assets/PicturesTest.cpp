// The board pictures and icons: sizes, the pure-white mask and its share, the quarter reduction.
#include "assets/IconReduction.h"
#include "assets/Pictures.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

double whiteShare(const QImage &image)
{
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixel(x, y) == assets::kTransparentWhite;
    return double(white) / (image.width() * image.height());
}

// Columns (or rows) from the edge before the first one that touches the ball: a pixel that is
// dark, or tinted as no grey of the shadow is.
int marginBefore(const QImage &image, bool columns)
{
    const int length = columns ? image.width() : image.height();
    for (int i = 0; i < length; ++i)
        for (int j = 0; j < (columns ? image.height() : image.width()); ++j) {
            const QRgb pixel = columns ? image.pixel(i, j) : image.pixel(j, i);
            if (qGray(pixel) < 200 || std::abs(qRed(pixel) - qBlue(pixel)) > 10)
                return i;
        }
    return length;
}

struct PictureSetCase {
    const char *name;
    QImage (*picture)(int);
    int size;
    double minWhite, maxWhite;
    int left;
    // The icons' ball starts 1.75 px down, so its faint top may reach into the row above 2.
    int topMin, topMax;
};

void PrintTo(const PictureSetCase &set, std::ostream *out)
{
    *out << set.name;
}

class PictureSetTest : public testing::TestWithParam<PictureSetCase>
{
};

TEST_P(PictureSetTest, EveryPictureHasItsSizeFormatMaskShareAndPlacement)
{
    const PictureSetCase &set = GetParam();
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QImage image = set.picture(index);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(set.size, set.size));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        const double share = whiteShare(image);
        EXPECT_GE(share, set.minWhite);
        EXPECT_LE(share, set.maxWhite);
        EXPECT_EQ(marginBefore(image, true), set.left);
        EXPECT_GE(marginBefore(image, false), set.topMin);
        EXPECT_LE(marginBefore(image, false), set.topMax);
        // The corner up-left of the ball is the surround: transparent. Its middle is opaque.
        EXPECT_EQ(image.pixel(0, 0), assets::kTransparentWhite);
        EXPECT_NE(image.pixel(set.size * 66 / 160, set.size * 69 / 160), assets::kTransparentWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PictureSetTest,
                         testing::Values(PictureSetCase{"Board", assets::boardPicture, 160, 0.16, 0.18, 4, 7, 7},
                                         PictureSetCase{"Icons", assets::turnIcon, 40, 0.17, 0.18, 1, 1, 2},
                                         PictureSetCase{"Board2x", assets::boardPicture2x, 320, 0.16, 0.18, 8, 14, 14},
                                         PictureSetCase{"Icons2x", assets::turnIcon2x, 80, 0.17, 0.18, 2, 3, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

// The plain set and the one for screens of twice the density.
struct ScaleCase {
    const char *name;
    QImage (*board)(int);
    QImage (*icon)(int);
    const char *boardFolder;
    const char *iconFolder;
};

void PrintTo(const ScaleCase &scale, std::ostream *out)
{
    *out << scale.name;
}

class PictureScaleTest : public testing::TestWithParam<ScaleCase>
{
};

INSTANTIATE_TEST_SUITE_P(Scales, PictureScaleTest,
                         testing::Values(ScaleCase{"Plain", assets::boardPicture, assets::turnIcon, "pictures", "icons"},
                                         ScaleCase{"Double", assets::boardPicture2x, assets::turnIcon2x, "pictures-2x",
                                                   "icons-2x"}),
                         [](const auto &info) { return std::string(info.param.name); });

QImage committedPng(const char *folder, int index)
{
    const QString name = QStringLiteral("%1/%2/ball%3.png")
                             .arg(QStringLiteral(MIRELO_ASSETS_DIR), QLatin1String(folder))
                             .arg(index + 1, 2, 10, QLatin1Char('0'));
    return QImage(name).convertToFormat(QImage::Format_RGB32);
}

TEST_P(PictureScaleTest, CarriedPixelsAreTheCommittedPngsInTheirOrder)
{
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QImage board = committedPng(GetParam().boardFolder, index);
        ASSERT_FALSE(board.isNull());
        EXPECT_EQ(GetParam().board(index), board);
        EXPECT_EQ(GetParam().icon(index), committedPng(GetParam().iconFolder, index));
    }
}

TEST_P(PictureScaleTest, PureWhiteOnlyInTheSurroundNeverInsideTheBall)
{
    // Transparent exactly where pure white: every pure-white pixel must be reachable from the
    // picture's edge through pure white, or it would punch a hole into the ball.
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QImage image = GetParam().board(index);
        const int size = image.width();
        std::vector<char> reached(size_t(size * size), 0);
        std::vector<QPoint> stack;
        for (int i = 0; i < size; ++i)
            for (QPoint p : {QPoint(i, 0), QPoint(i, size - 1), QPoint(0, i), QPoint(size - 1, i)})
                stack.push_back(p);
        while (!stack.empty()) {
            const QPoint p = stack.back();
            stack.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= size || p.y() >= size)
                continue;
            char &seen = reached[size_t(p.y() * size + p.x())];
            if (seen || image.pixel(p) != assets::kTransparentWhite)
                continue;
            seen = 1;
            stack.insert(stack.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
        }
        int holes = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                holes += image.pixel(x, y) == assets::kTransparentWhite && !reached[size_t(y * size + x)];
        EXPECT_EQ(holes, 0);
    }
}

TEST_P(PictureScaleTest, IconsAreTheQuarterReductionsOfTheBoardPictures)
{
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetParam().icon(index), assets::reduceToQuarter(GetParam().board(index)));
    }
}

TEST(PicturesTest, TheDoubleSetIsTheSameBallDrawnAfreshNotEnlarged)
{
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QImage dense = assets::boardPicture2x(index);
        // Reduced to the plain size it looks like the plain picture ...
        const QImage reduced = dense.scaled(160, 160, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage plain = assets::boardPicture(index);
        double difference = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                difference += std::abs(qGray(reduced.pixel(x, y)) - qGray(plain.pixel(x, y)));
        EXPECT_LT(difference / (160 * 160), 6.0);
        // ... but no 2x2 block is one enlarged pixel throughout the ball's disc.
        int flatBlocks = 0;
        for (int y = 100; y < 180; y += 2)
            for (int x = 100; x < 180; x += 2)
                flatBlocks += dense.pixel(x, y) == dense.pixel(x + 1, y) && dense.pixel(x, y) == dense.pixel(x, y + 1)
                    && dense.pixel(x, y) == dense.pixel(x + 1, y + 1);
        EXPECT_LT(flatBlocks, 40 * 40 / 2);
    }
}

TEST(PicturesTest, QuarterReductionKeepsTheMask)
{
    // One 8x4 strip: a wholly white block, and a block with a single near-white pixel whose
    // plain average would round to pure white.
    QImage strip(8, 4, QImage::Format_RGB32);
    strip.fill(assets::kTransparentWhite);
    strip.setPixel(6, 2, assets::kOpaqueNearWhite);
    const QImage icon = assets::reduceToQuarter(strip);
    ASSERT_EQ(icon.size(), QSize(2, 1));
    EXPECT_EQ(icon.pixel(0, 0), assets::kTransparentWhite);
    EXPECT_EQ(icon.pixel(1, 0), assets::kOpaqueNearWhite);

    // A block of four colours averages them.
    QImage colours(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            colours.setPixel(x, y, x < 2 ? qRgb(200, 0, 0) : qRgb(0, 100, 40));
    EXPECT_EQ(assets::reduceToQuarter(colours).pixel(0, 0), qRgb(100, 50, 20));
}

TEST_P(PictureScaleTest, DistinctIndexesGiveDistinctPictures)
{
    QSet<QByteArray> boards, icons;
    for (int index = 0; index < game::kPictureCount; ++index) {
        const QImage board = GetParam().board(index);
        const QImage icon = GetParam().icon(index);
        boards.insert(QByteArray(reinterpret_cast<const char *>(board.constBits()), board.sizeInBytes()));
        icons.insert(QByteArray(reinterpret_cast<const char *>(icon.constBits()), icon.sizeInBytes()));
    }
    EXPECT_EQ(boards.size(), game::kPictureCount);
    EXPECT_EQ(icons.size(), game::kPictureCount);
}

TEST_P(PictureScaleTest, IndexesOutsideTheSetGiveNullPictures)
{
    for (int index : {-1, 15, 16, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(GetParam().board(index).isNull());
        EXPECT_TRUE(GetParam().icon(index).isNull());
    }
}

TEST(PicturesTest, PicturesAreReadInPlaceWithoutACopy)
{
    // Two requests wrap the same bytes: nothing was decoded or copied for either.
    EXPECT_EQ(assets::boardPicture(3).constBits(), assets::boardPicture(3).constBits());
    EXPECT_EQ(assets::turnIcon2x(3).constBits(), assets::turnIcon2x(3).constBits());
    // A change goes to a copy of its own and leaves the carried picture as it was.
    QImage changed = assets::boardPicture(3);
    const QRgb before = changed.pixel(0, 0);
    changed.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_NE(changed.constBits(), assets::boardPicture(3).constBits());
    EXPECT_EQ(assets::boardPicture(3).pixel(0, 0), before);
}

// Whether any whole page inside the image's bytes is mapped in this process.
static bool anyPageMapped(const QImage &image)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(image.constBits()) + page - 1) / page;
    const std::uintptr_t last = (std::uintptr_t(image.constBits()) + std::uintptr_t(image.sizeInBytes())) / page;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    bool mapped = pagemap < 0;
    for (std::uintptr_t index = first; index < last && !mapped; ++index) {
        std::uint64_t entry = 0;
        // An unreadable entry counts as mapped: the test must not pass on what it cannot see.
        mapped = pread(pagemap, &entry, sizeof entry, off_t(index * sizeof entry)) != sizeof entry || (entry >> 63) != 0;
    }
    if (pagemap >= 0)
        close(pagemap);
    return mapped;
}

// A band of a picture's rows, as the window draws a picture pixel for pixel: its middle third.
QImage middleRows(const QImage &picture)
{
    const int top = picture.height() / 3;
    return QImage(picture.constScanLine(top), picture.width(), top, picture.bytesPerLine(), picture.format());
}

TEST(PicturesTest, APictureForDrawingHasItsPixelsReadFromTheFileNotTheMapping)
{
    struct Case {
        const char *name;
        QImage (*picture)(int);
    };
    for (const Case &set :
         {Case{"board", assets::boardPicture}, Case{"icon", assets::turnIcon},
          Case{"board 2x", assets::boardPicture2x}, Case{"icon 2x", assets::turnIcon2x},
          Case{"band of a board", [](int index) { return middleRows(assets::boardPicture(index)); }},
          Case{"band of a board 2x", [](int index) { return middleRows(assets::boardPicture2x(index)); }}}) {
        for (int index = 0; index < game::kPictureCount; ++index) {
            SCOPED_TRACE(testing::Message() << set.name << " " << index);
            const QImage carried = set.picture(index);
            // The pages this process has mapped are given back first, so that only the read can map them.
            const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
            const std::uintptr_t first = (std::uintptr_t(carried.constBits()) + page - 1) & ~(page - 1);
            const std::uintptr_t last = (std::uintptr_t(carried.constBits()) + std::uintptr_t(carried.sizeInBytes())) & ~(page - 1);
            if (last > first) {
                ASSERT_EQ(madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED), 0);
            }
            const QImage drawn = assets::pixelsForDrawing(carried);
            EXPECT_FALSE(anyPageMapped(carried));
            EXPECT_NE(drawn.constBits(), carried.constBits());
            EXPECT_EQ(drawn, carried);
        }
    }
}

TEST(PicturesTest, APictureForDrawingKeepsItsPixelsWhileHeldAndOtherImagesPassAsTheyAre)
{
    // A picture still held when the next of its size is drawn keeps its own pixels.
    const QImage zero = assets::pixelsForDrawing(assets::boardPicture(0));
    const QImage one = assets::pixelsForDrawing(assets::boardPicture(1));
    EXPECT_EQ(zero, assets::boardPicture(0));
    EXPECT_EQ(one, assets::boardPicture(1));
    // Pixels of the program's own or drawn on since are not the file's: they are drawn as they are.
    QImage ownPixels(64, 64, QImage::Format_RGB32);
    ownPixels.fill(qRgb(10, 20, 30));
    QImage changed = assets::boardPicture2x(5);
    changed.setPixel(0, 0, qRgb(1, 2, 3));
    for (const QImage &image : {ownPixels, changed, QImage()}) {
        const QImage drawn = assets::pixelsForDrawing(image);
        EXPECT_EQ(drawn.constBits(), image.constBits());
        EXPECT_EQ(drawn, image);
    }
}

TEST(PicturesTest, ProgramIconHasTheSmallSizeAndTheLauncherSizes)
{
    const QList<QSize> all = {QSize(30, 32), QSize(48, 48), QSize(64, 64)};
    QList<QSize> sizes = assets::programIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, all);
    // What the window needs at first: the small one alone.
    EXPECT_EQ(assets::programIcon(false).availableSizes(), QList<QSize>{QSize(30, 32)});
    const QImage small = assets::programIcon(false).pixmap(QSize(30, 32)).toImage();
    // The committed picture, as a pixmap holds it.
    const QImage committed(QStringLiteral(MIRELO_ASSETS_DIR "/program/mirelo-30x32.png"));
    EXPECT_EQ(small, QPixmap::fromImage(committed).toImage());
    ASSERT_EQ(small.size(), QSize(30, 32));
    EXPECT_TRUE(small.hasAlphaChannel());
    // Clear in the corner, an opaque black ball, and a cream disc with a black 8 in its middle.
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(small.pixel(4, 16)), 255);
    EXPECT_LT(qGray(small.pixel(4, 20)), 60);
    int cream = 0, ink = 0;
    for (int y = 10; y < 22; ++y)
        for (int x = 9; x < 21; ++x) {
            const QRgb pixel = small.pixel(x, y);
            cream += qRed(pixel) > 190 && qRed(pixel) > qBlue(pixel) + 8;
            ink += qGray(pixel) < 70;
        }
    EXPECT_GT(cream, 20);
    EXPECT_GT(ink, 10);
}

} // namespace
