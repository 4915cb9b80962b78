// The window at the screen's pixel density: run as it is and with QT_SCALE_FACTOR=2, 1.5, 1.25 and 1.75, its
// grab shows each picture at that density, pixel for pixel.
#include "FormFixture.h"

#include "assets/Pictures.h"

#include <QPainter>
#include <QWindow>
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

    // The picture as the screen must show it in a box of `size`: the plain set at ratio 1, the
    // double-density set unscaled at 2, and between or beyond those the double set scaled smoothly.
    QImage expected(const QImage &single, const QImage &dense, QSize size) const
    {
        if (ratio() == 1)
            return single.copy(QRect(QPoint(), size));
        QImage box(QSizeF(QSizeF(size) * ratio()).toSize(), QImage::Format_RGB32);
        box.setDevicePixelRatio(ratio());
        box.fill(Qt::white);
        QImage source = dense;
        source.setDevicePixelRatio(2);
        QPainter painter(&box);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio() != 2);
        painter.drawImage(QPointF(0, 0), source);
        painter.end();
        box.setDevicePixelRatio(1);
        return box;
    }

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
                ASSERT_EQ(drawn, expected(assets::boardPicture(picture), assets::boardPicture2x(picture),
                                          tile(row, column)->BoundsRect().size()));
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
        EXPECT_EQ(grabbed(window, icon),
                  expected(assets::turnIcon(turn), assets::turnIcon2x(turn), icon->BoundsRect().size()));
    }
    // The megaphone is cut to its control's box from the top-left, not scaled into it.
    const QSize box = form->Image1->BoundsRect().size();
    ASSERT_LT(box.width(), assets::footerPicture().width());
    EXPECT_EQ(grabbed(window, form->Image1), expected(assets::footerPicture(), assets::footerPicture2x(), box));
}

TEST_F(DensityTest, DenseScreensDrawPicturesThatDifferFromThePlainOnesEnlarged)
{
    // Guards the comparison above: at a higher density, the plain picture enlarged would not pass.
    if (ratio() == 1) {
        GTEST_SKIP() << "a plain screen";
    }
    show();
    const QImage window = shot();
    const int picture = form->State.cell(1, 1);
    const QSize size = tile(1, 1)->BoundsRect().size();
    const QImage enlarged = assets::boardPicture(picture).scaled(QSizeF(QSizeF(size) * ratio()).toSize());
    EXPECT_NE(grabbed(window, tile(1, 1)), enlarged.convertToFormat(QImage::Format_RGB32));
}

} // namespace
