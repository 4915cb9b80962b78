// The footer megaphones as carried: their JPEG headers, their decoded pixels, and damaged copies.
#include "assets/JpegDecoder.h"
#include "assets/Pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>

#include <algorithm>

namespace {

struct Segment {
    uint8_t marker;
    QByteArray body; // without the length field
};

// The marker segments from SOI up to the start of scan.
std::vector<Segment> headerSegments(const QByteArray &jpeg)
{
    std::vector<Segment> segments;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uint8_t(jpeg[at]) == 0xFF) {
        const auto marker = uint8_t(jpeg[at + 1]);
        const int length = (uint8_t(jpeg[at + 2]) << 8) | uint8_t(jpeg[at + 3]);
        segments.push_back({marker, jpeg.mid(at + 4, length - 2)});
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

const Segment *find(const std::vector<Segment> &segments, uint8_t marker)
{
    for (const Segment &segment : segments)
        if (segment.marker == marker)
            return &segment;
    return nullptr;
}

// The megaphone for plain screens and the one drawn at twice the size for dense ones.
struct FooterCase {
    const char *name;
    QByteArray (*jpeg)();
    QImage (*picture)();
    int scale;
    qsizetype bytes, bytesTolerance;
};

void PrintTo(const FooterCase &footer, std::ostream *out)
{
    *out << footer.name;
}

class FooterScaleTest : public testing::TestWithParam<FooterCase>
{
};

TEST_P(FooterScaleTest, IsABaselineJfif102OfItsSizeWithoutSubsampling)
{
    const FooterCase &footer = GetParam();
    const QByteArray jpeg = footer.jpeg();
    ASSERT_GT(jpeg.size(), 4);
    EXPECT_EQ(uint8_t(jpeg[0]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[1]), 0xD8);
    EXPECT_EQ(uint8_t(jpeg[jpeg.size() - 2]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[jpeg.size() - 1]), 0xD9);
    EXPECT_NEAR(jpeg.size(), footer.bytes, footer.bytesTolerance);

    const std::vector<Segment> segments = headerSegments(jpeg);
    ASSERT_FALSE(segments.empty());
    // JFIF APP0 comes first, version 1.02.
    EXPECT_EQ(segments.front().marker, 0xE0);
    const QByteArray &app0 = segments.front().body;
    ASSERT_GE(app0.size(), 7);
    EXPECT_EQ(app0.left(5), QByteArray("JFIF", 5));
    EXPECT_EQ(int(app0[5]), 1);
    EXPECT_EQ(int(app0[6]), 2);

    // Baseline only: SOF0 present, no progressive or extended frame.
    for (uint8_t other : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})
        EXPECT_EQ(find(segments, other), nullptr);
    const Segment *frame = find(segments, 0xC0);
    ASSERT_NE(frame, nullptr);
    const QByteArray &sof = frame->body;
    ASSERT_EQ(sof.size(), 6 + 3 * 3);
    EXPECT_EQ(int(sof[0]), 8);
    EXPECT_EQ((uint8_t(sof[1]) << 8) | uint8_t(sof[2]), 45 * footer.scale);
    EXPECT_EQ((uint8_t(sof[3]) << 8) | uint8_t(sof[4]), 60 * footer.scale);
    EXPECT_EQ(int(sof[5]), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(uint8_t(sof[6 + 3 * c + 1]), 0x11) << "component " << c;
}

TEST_P(FooterScaleTest, DecodesToTheMegaphoneWithOnlyNearWhiteOutsideTheShownPart)
{
    const FooterCase &footer = GetParam();
    const int k = footer.scale;
    const QImage picture = footer.picture();
    ASSERT_EQ(picture.size(), QSize(60 * k, 45 * k));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    // The control shows 57x41 of it, at either density.
    auto nearWhite = [](QRgb pixel) { return qRed(pixel) >= 240 && qGreen(pixel) >= 240 && qBlue(pixel) >= 240; };
    for (int y = 0; y < 45 * k; ++y)
        for (int x = 0; x < 60 * k; ++x)
            if (x >= 57 * k || y >= 41 * k) {
                EXPECT_TRUE(nearWhite(picture.pixel(x, y))) << x << "," << y;
            }
    // Blue dominates somewhere in the shown part: the megaphone is there.
    int blue = 0;
    for (int y = 0; y < 41 * k; ++y)
        for (int x = 0; x < 57 * k; ++x)
            blue += qBlue(picture.pixel(x, y)) > qRed(picture.pixel(x, y)) + 60;
    EXPECT_GT(blue, 200 * k * k);
}

TEST_P(FooterScaleTest, DecodesToThePixelsQtsOwnJpegReaderGives)
{
    // Qt's image plugin reads the same bytes through a decoder of its own: a wrong colour
    // conversion, row order or channel order in ours shows here, pixel by pixel.
    const FooterCase &footer = GetParam();
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg")) << "Qt's JPEG plugin is missing";
    QImage reference = QImage::fromData(footer.jpeg(), "JPEG");
    ASSERT_FALSE(reference.isNull());
    reference = reference.convertToFormat(QImage::Format_RGB32);
    const QImage picture = footer.picture();
    ASSERT_EQ(picture.size(), reference.size());
    int worst = 0;
    QPoint where;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = reference.pixel(x, y);
            const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
            if (off > worst) {
                worst = off;
                where = {x, y};
            }
        }
    EXPECT_EQ(worst, 0) << "at " << where.x() << "," << where.y();
}

INSTANTIATE_TEST_SUITE_P(Scales, FooterScaleTest,
                         testing::Values(FooterCase{"Plain", assets::footerJpeg, assets::footerPicture, 1, 1528, 60},
                                         FooterCase{"Double", assets::footerJpeg2x, assets::footerPicture2x, 2, 3200, 200}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FooterJpegTest, EveryTruncationGivesANullImage)
{
    const QByteArray jpeg = assets::footerJpeg();
    for (qsizetype length = 0; length < jpeg.size(); ++length)
        EXPECT_TRUE(assets::decodeJpeg(QByteArrayView(jpeg).first(length)).isNull()) << "cut at " << length;
}

TEST(FooterJpegTest, DamagedOrForeignDataGivesANullImage)
{
    const QByteArray jpeg = assets::footerJpeg();
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);

    struct Case {
        const char *name;
        QByteArray data;
    };
    std::vector<Case> cases;
    QByteArray garbage(2000, '\0');
    QRandomGenerator random(7);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    cases.push_back({"random bytes", garbage});
    cases.push_back({"a PNG", QByteArray("\x89PNG\r\n\x1a\n", 8) + garbage});
    QByteArray noSoi = jpeg;
    noSoi[1] = '\xD9';
    cases.push_back({"no start of image", noSoi});
    QByteArray zeroHeight = jpeg;
    zeroHeight[sof + 5] = 0;
    zeroHeight[sof + 6] = 0;
    cases.push_back({"zero height", zeroHeight});
    QByteArray hugeFrame = jpeg;
    hugeFrame[sof + 5] = '\xFF';
    hugeFrame[sof + 7] = '\xFF';
    cases.push_back({"frame of 65000 square", hugeFrame});
    QByteArray badPrecision = jpeg;
    badPrecision[sof + 4] = 3;
    cases.push_back({"3-bit samples", badPrecision});
    QByteArray badLength = jpeg;
    badLength[sof + 2] = '\x7F';
    cases.push_back({"frame length past the end", badLength});
    QByteArray noTables = jpeg;
    const qsizetype dqt = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    noTables[dqt + 1] = '\xFE'; // the quantisation table becomes a comment
    cases.push_back({"quantisation table missing", noTables});
    QByteArray scanCut = jpeg.left(jpeg.size() / 2) + QByteArray("\xFF\xD9", 2);
    cases.push_back({"scan cut short but ended", scanCut});

    for (const Case &c : cases)
        EXPECT_TRUE(assets::decodeJpeg(c.data).isNull()) << c.name;
    // The intact bytes still decode after all that.
    EXPECT_FALSE(assets::decodeJpeg(jpeg).isNull());
}

TEST(FooterJpegTest, AnyDamagedByteDecodesToNothingOrToAWholePicture)
{
    // Bit damage in the scan may well decode without a complaint; what must never happen is a
    // crash or a picture of some other shape. Run under the sanitizers this finds bad reads.
    const QByteArray jpeg = assets::footerJpeg();
    for (qsizetype at = 0; at < jpeg.size(); ++at) {
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(jpeg[at] ^ 0x10)}) {
            QByteArray damaged = jpeg;
            damaged[at] = char(value);
            const QImage image = assets::decodeJpeg(damaged);
            if (!image.isNull()) {
                EXPECT_EQ(image.format(), QImage::Format_RGB32) << "byte " << at;
                EXPECT_EQ(image.size(), QSize(60, 45)) << "byte " << at;
            }
        }
    }
}

} // namespace

TEST(FooterJpegTest, LibjpegIsMappedOnlyWhileItDecodes)
{
    // The window decodes one small picture: the library's pages must not stay for the whole game.
    const auto libjpegMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libjpeg.so");
    };
    ASSERT_FALSE(libjpegMapped()) << "linked, or loaded before the test";
    EXPECT_FALSE(assets::decodeJpeg(assets::footerJpeg()).isNull());
    EXPECT_FALSE(libjpegMapped());
}
