// Image lists: pictures drawn through their masks onto white, their double-density copies, and indexes outside the list.
#include "toolkit/TImageList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// A 4x4 picture: white (transparent) left half, near-white and red on the right.
QImage quarterPicture()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 4; ++y) {
        picture.setPixelColor(2, y, QColor(0xFE, 0xFE, 0xFE));
        picture.setPixelColor(3, y, Qt::red);
    }
    return picture;
}

TEST(ImageListTest, GetBitmapSizesFillsWhiteAndDrawsOnlyOpaquePixels)
{
    TImageList list(nullptr);
    list.setSize(4, 4);
    ASSERT_EQ(list.AddMasked(quarterPicture(), Qt::white), 0);

    TBitmap bitmap;
    bitmap.SetSize(7, 3);
    bitmap.image().fill(Qt::black); // what an earlier picture left
    ASSERT_TRUE(list.GetBitmap(0, &bitmap));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(bitmap.image().pixelColor(0, y), QColor(Qt::white));
        EXPECT_EQ(bitmap.image().pixelColor(1, y), QColor(Qt::white));
        EXPECT_EQ(bitmap.image().pixelColor(2, y), QColor(0xFE, 0xFE, 0xFE)); // near-white stays opaque
        EXPECT_EQ(bitmap.image().pixelColor(3, y), QColor(Qt::red));
    }

    TBitmap sameSize;
    sameSize.SetSize(4, 4);
    sameSize.image().fill(Qt::blue);
    ASSERT_TRUE(list.GetBitmap(0, &sameSize));
    EXPECT_EQ(sameSize.image().pixelColor(0, 0), QColor(Qt::white)); // nothing of the old pixels survives
}

TEST(ImageListTest, PixelsOfAnyMaskColourShowWhiteAndOtherSizesSitTopLeftOnWhite)
{
    TImageList list(nullptr);
    list.setSize(4, 4);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    picture.setPixelColor(1, 1, Qt::white);
    list.AddMasked(picture, Qt::magenta);
    TBitmap bitmap;
    ASSERT_TRUE(list.GetBitmap(0, &bitmap));
    EXPECT_EQ(bitmap.image().size(), QSize(4, 4));
    EXPECT_EQ(bitmap.image().pixelColor(0, 0), QColor(Qt::white)); // masked
    EXPECT_EQ(bitmap.image().pixelColor(1, 1), QColor(Qt::white)); // white, opaque
    EXPECT_EQ(bitmap.image().pixelColor(3, 3), QColor(Qt::white)); // beyond the picture
}

TEST(ImageListTest, DrawingOnAFilledBitmapLeavesTheListsPictureAlone)
{
    TImageList list(nullptr);
    list.setSize(4, 4);
    list.AddMasked(quarterPicture(), Qt::white);
    TBitmap first, second;
    list.GetBitmap(0, &first);
    first.image().fill(Qt::black);
    list.GetBitmap(0, &second);
    EXPECT_EQ(second.image().pixelColor(3, 0), QColor(Qt::red));
}

TEST(ImageListTest, AnIndexOutsideTheListLeavesTheBitmapUntouched)
{
    TImageList list(nullptr);
    list.setSize(4, 4);
    list.AddMasked(quarterPicture(), Qt::white);
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.image().fill(Qt::green);
    for (int index : {-1, 1, 15}) {
        EXPECT_FALSE(list.GetBitmap(index, &bitmap)) << index;
        EXPECT_EQ(bitmap.Width(), 2);
        EXPECT_EQ(bitmap.image().pixelColor(1, 1), QColor(Qt::green));
    }
}

TEST(ImageListTest, TheDoubleDensityPictureIsMaskedAlikeAndDroppedWhenTheBitmapIsDrawnOn)
{
    TImageList list(nullptr);
    list.setSize(2, 2);
    QImage plain(2, 2, QImage::Format_RGB32);
    plain.fill(Qt::red);
    plain.setPixelColor(0, 0, Qt::magenta);
    // Smaller than twice the list's size: the rest of its box shows white.
    QImage dense(3, 4, QImage::Format_RGB32);
    dense.fill(Qt::red);
    dense.setPixelColor(1, 1, Qt::magenta);
    list.AddMasked(plain, Qt::magenta, dense);
    list.AddMasked(plain, Qt::magenta);

    TBitmap bitmap;
    ASSERT_TRUE(list.GetBitmap(0, &bitmap));
    const QImage &got = bitmap.doubleDensity();
    ASSERT_EQ(got.size(), QSize(4, 4));
    EXPECT_EQ(got.pixelColor(1, 1), QColor(Qt::white)); // masked
    EXPECT_EQ(got.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(got.pixelColor(3, 0), QColor(Qt::white)); // beyond the picture
    // The list's own copy keeps its mask colour for the next bitmap.
    EXPECT_EQ(dense.pixelColor(1, 1), QColor(Qt::magenta));

    // Reading the pixels keeps it; pixels drawn into the bitmap are not in it, so it goes.
    TBitmap *held = &bitmap;
    EXPECT_EQ(held->image().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_FALSE(bitmap.doubleDensity().isNull());
    bitmap.image().setPixelColor(1, 1, Qt::green);
    EXPECT_TRUE(bitmap.doubleDensity().isNull());
    // A picture added without one has none.
    ASSERT_TRUE(list.GetBitmap(1, &bitmap));
    EXPECT_TRUE(bitmap.doubleDensity().isNull());
}

TEST(ImageListTest, EveryBitmapSharesAWhiteMaskedPicturesPixelsAtBothDensities)
{
    // As the game's pictures are: read in place from data that nothing may write to.
    const QRgb plainPixels[4] = {0xFFFF0000, 0xFFFFFFFF, 0xFF00FF00, 0xFF0000FF};
    QRgb densePixels[16];
    std::fill(std::begin(densePixels), std::end(densePixels), 0xFF123456);
    const QImage plain(reinterpret_cast<const uchar *>(plainPixels), 2, 2, 8, QImage::Format_RGB32);
    const QImage dense(reinterpret_cast<const uchar *>(densePixels), 4, 4, 16, QImage::Format_RGB32);
    TImageList list(nullptr);
    list.setSize(2, 2);
    list.AddMasked(plain, Qt::white, dense);

    // A copy for each tile at each deal was 400 kB a tile on a dense screen.
    TBitmap first, second;
    for (TBitmap *bitmap : {&first, &second}) {
        ASSERT_TRUE(list.GetBitmap(0, bitmap));
        EXPECT_EQ(bitmap->image().constBits(), plain.constBits());
        EXPECT_EQ(bitmap->doubleDensity().constBits(), dense.constBits());
    }
    EXPECT_EQ(first.doubleDensity().pixel(3, 3), 0xFF123456);
}

TEST(ImageListTest, ANewBitmapSizeStartsWhite)
{
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.SetSize(3, 2);
    EXPECT_EQ(bitmap.image().pixelColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(changes, 1);
}

} // namespace
