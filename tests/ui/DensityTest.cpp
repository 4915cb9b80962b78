// The window at the screen's pixel density: run as it is and with QT_SCALE_FACTOR=2, 1.5, 1.25 and 1.75, its
// grab shows each picture at that density, pixel for pixel.
#include "FormFixture.h"

#include "assets/Pictures.h"

#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

class DensityTest : public FormFixture {
protected:
    qreal ratio() const { return form->widget()->devicePixelRatio(); }

    // What a control's box in the window shows in the grab, in device pixels: from its corner
    // rounded to a whole pixel, as its clip is where the corner falls between pixels (at 1.25).
    QImage grabbed(const QImage &shot, const TControl *control) const
    {
        const QRect bounds = control->BoundsRect();
        const QPointF origin = QPointF(control->Parent()->widget()->mapTo(form->widget(), bounds.topLeft())) * ratio();
        const QPoint first(int(std::floor(origin.x() + 0.5)), int(std::floor(origin.y() + 0.5)));
        return shot.copy(QRect(first, (QSizeF(bounds.size()) * ratio()).toSize()));
    }

    // The picture as the screen must show it in a box of `size`, worked out here pixel by pixel
    // rather than by a painter: the plain set at ratio 1, the double-density set unscaled at 2, and
    // between or beyond those the double set sampled bilinearly at each device pixel's centre.
    QImage expected(const QImage &single, const QImage &dense, QSize size) const
    {
        const QSize device = (QSizeF(size) * ratio()).toSize();
        if (ratio() == 1)
            return single.copy(QRect(QPoint(), size)).convertToFormat(QImage::Format_RGB32);
        if (ratio() == 2)
            return dense.copy(QRect(QPoint(), device)).convertToFormat(QImage::Format_RGB32);
        return bilinear(dense, 2 / ratio(), device);
    }

    // The source sampled at ((x + 0.5) * step - 0.5, likewise y) for each pixel of a picture of
    // `size`, edges clamped: what a smooth scale of the source by 1/step shows.
    static QImage bilinear(const QImage &source, qreal step, QSize size)
    {
        const QImage from = source.convertToFormat(QImage::Format_RGB32);
        QImage out(size, QImage::Format_RGB32);
        const auto at = [&](int x, int y) {
            return from.pixel(std::clamp(x, 0, from.width() - 1), std::clamp(y, 0, from.height() - 1));
        };
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const qreal u = (x + 0.5) * step - 0.5, v = (y + 0.5) * step - 0.5;
                const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
                const qreal fx = u - x0, fy = v - y0;
                const QRgb p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
                const auto mix = [&](int (*channel)(QRgb)) {
                    const qreal top = channel(p00) * (1 - fx) + channel(p10) * fx;
                    const qreal bottom = channel(p01) * (1 - fx) + channel(p11) * fx;
                    return int(std::lround(top * (1 - fy) + bottom * fy));
                };
                out.setPixel(x, y, qRgb(mix(qRed), mix(qGreen), mix(qBlue)));
            }
        return out;
    }

    // Whether the grab shows the expected picture. Pixel for pixel at ratios 1 and 2; scaled, Qt's
    // raster engine interpolates in fixed point with weights of a few bits, and a channel strays by
    // up to 3 levels from the exact mix (Qt 6.4); a plain picture enlarged strays by far more.
    ::testing::AssertionResult shows(const QImage &drawn, const QImage &want) const
    {
        if (drawn.size() != want.size())
            return ::testing::AssertionFailure() << "drawn " << drawn.width() << "x" << drawn.height()
                                                 << ", expected " << want.width() << "x" << want.height();
        const int tolerance = (ratio() == 1 || ratio() == 2) ? 0 : kScaledTolerance;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = want.pixel(x, y);
                const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                          std::abs(qBlue(a) - qBlue(b))});
                if (off > tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is #" << QString::number(a & 0xFFFFFF, 16).toStdString()
                           << ", expected #" << QString::number(b & 0xFFFFFF, 16).toStdString() << " (off by " << off
                           << ", allowed " << tolerance << ")";
            }
        return ::testing::AssertionSuccess();
    }
    static constexpr int kScaledTolerance = 6;

    QImage shot() const
    {
        QImage image = form->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
};

TEST_F(DensityTest, TilesShowTheirPictureAtTheScreensDensityWithTheTwinTwice)
{
    show();
    ASSERT_EQ(shot().size(), (QSizeF(form->widget()->size()) * ratio()).toSize());
    for (int deal = 0; deal < 3; ++deal) {
        SCOPED_TRACE(deal);
        const QImage window = shot();
        std::map<QByteArray, int> copies;
        for (int row = 1; row <= game::kBoardSize; ++row)
            for (int column = 1; column <= game::kBoardSize; ++column) {
                SCOPED_TRACE(QStringLiteral("tile %1%2").arg(row).arg(column).toStdString());
                const int picture = form->State.cell(row, column);
                const QImage drawn = grabbed(window, tile(row, column));
                ASSERT_TRUE(shows(drawn, expected(assets::boardPicture(picture), assets::boardPicture2x(picture),
                                                  tile(row, column)->BoundsRect().size())));
                ++copies[QByteArray(reinterpret_cast<const char *>(drawn.constBits()), drawn.sizeInBytes())];
            }
        // Fifteen different pictures: one of them twice, as the twin.
        int twice = 0;
        for (const auto &[pixels, count] : copies)
            twice += count == 2;
        EXPECT_EQ(copies.size(), size_t(game::kBoardSize * game::kBoardSize - 1));
        EXPECT_EQ(twice, 1);
        clickTwin();
    }
}

TEST_F(DensityTest, TurnIconsAndTheMegaphoneShowTheirPictureAtTheScreensDensity)
{
    show();
    // The sound switch sits on the megaphone; out of the way, the whole picture shows.
    form->hang->setVisible(false);
    const QImage window = shot();
    for (int turn = 0; turn < game::kTurnsPerGame; ++turn) {
        SCOPED_TRACE(turn);
        const TImage *icon = form->TurnIcons[size_t(turn)];
        EXPECT_TRUE(
            shows(grabbed(window, icon), expected(assets::turnIcon(turn), assets::turnIcon2x(turn), icon->BoundsRect().size())));
    }
    // The megaphone is cut to its control's box from the top-left, not scaled into it.
    const QSize box = form->Image1->BoundsRect().size();
    ASSERT_LT(box.width(), assets::footerPicture().width());
    EXPECT_TRUE(shows(grabbed(window, form->Image1), expected(assets::footerPicture(), assets::footerPicture2x(), box)));
}

TEST_F(DensityTest, DenseScreensDrawPicturesThatDifferFromThePlainOnesEnlarged)
{
    // Guards the comparison above: at a higher density, the plain picture enlarged, as smoothly as
    // the window draws or pixel by pixel, would not pass it.
    if (ratio() == 1) {
        GTEST_SKIP() << "a plain screen";
    }
    show();
    const QImage window = shot();
    for (int row = 1; row <= game::kBoardSize; ++row)
        for (int column = 1; column <= game::kBoardSize; ++column) {
            SCOPED_TRACE(QStringLiteral("tile %1%2").arg(row).arg(column).toStdString());
            const QSize device = (QSizeF(tile(row, column)->BoundsRect().size()) * ratio()).toSize();
            const QImage plain = assets::boardPicture(form->State.cell(row, column));
            const QImage drawn = grabbed(window, tile(row, column));
            EXPECT_FALSE(shows(drawn, bilinear(plain, 1 / ratio(), device))) << "the plain picture enlarged smoothly";
            EXPECT_FALSE(shows(drawn, plain.scaled(device).convertToFormat(QImage::Format_RGB32)))
                << "the plain picture enlarged pixel by pixel";
        }
}

} // namespace
