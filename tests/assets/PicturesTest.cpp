// The board pictures and icons: sizes, the pure-white mask and its share, the quarter reduction.
#include "assets/IconReduction.h"
#include "assets/Pictures.h"

#include <gtest/gtest.h>

#include <QSet>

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
                                         PictureSetCase{"Icons", assets::turnIcon, 40, 0.17, 0.18, 1, 1, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PicturesTest, PureWhiteOnlyInTheSurroundNeverInsideTheBall)
{
    // Transparent exactly where pure white: every pure-white pixel must be reachable from the
    // picture's edge through pure white, or it would punch a hole into the ball.
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QImage image = assets::boardPicture(index);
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

TEST(PicturesTest, IconsAreTheQuarterReductionsOfTheBoardPictures)
{
    for (int index = 0; index < game::kPictureCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(assets::turnIcon(index), assets::reduceToQuarter(assets::boardPicture(index)));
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

TEST(PicturesTest, DistinctIndexesGiveDistinctPictures)
{
    QSet<QByteArray> boards, icons;
    for (int index = 0; index < game::kPictureCount; ++index) {
        const QImage board = assets::boardPicture(index);
        const QImage icon = assets::turnIcon(index);
        boards.insert(QByteArray(reinterpret_cast<const char *>(board.constBits()), board.sizeInBytes()));
        icons.insert(QByteArray(reinterpret_cast<const char *>(icon.constBits()), icon.sizeInBytes()));
    }
    EXPECT_EQ(boards.size(), game::kPictureCount);
    EXPECT_EQ(icons.size(), game::kPictureCount);
}

TEST(PicturesTest, IndexesOutsideTheSetGiveNullPictures)
{
    for (int index : {-1, 15, 16, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(assets::boardPicture(index).isNull());
        EXPECT_TRUE(assets::turnIcon(index).isNull());
    }
}

TEST(PicturesTest, ProgramIconHasTheSmallSizeAndTheLauncherSizes)
{
    const QIcon icon = assets::programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (QSize size : {QSize(30, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)}) {
        SCOPED_TRACE(size.width());
        EXPECT_TRUE(sizes.contains(size));
    }
    const QImage small(QStringLiteral(":/assets/program/mirelo-30x32.png"));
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
