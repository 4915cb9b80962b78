// The window as it comes out of its description: boxes that follow their text, widgets where their
// controls are, and the stacking the game relies on.
#include "FormFixture.h"

#include <QPushButton>

namespace {

// An auto-sized caption's box as its font draws it: the width in the named face, where it is
// installed, and in its stand-in (FontTest checks which face stands in), and the line's height.
struct AutoSized {
    const char *name;
    int namedFaceWidth;
    int standInWidth;
    int height;
};

const AutoSized kAutoSized[] = {
    {"lblPause", 533, 544, 109},
    {"name1", 87, 93, 31}, {"name2", 87, 93, 31}, {"name3", 87, 93, 31}, {"name4", 87, 93, 31}, {"name5", 87, 93, 31},
    {"score1", 63, 60, 31}, {"score2", 63, 60, 31}, {"score3", 63, 60, 31}, {"score4", 63, 60, 31}, {"score5", 63, 60, 31},
    {"lblHisco", 424, 388, 24},
    {"Label3", 91, 95, 38},
};

class LayoutTest : public FormFixture {};

TEST_F(LayoutTest, AutoSizedCaptionsTakeTheWidthTheirFaceDraws)
{
    for (const AutoSized &row : kAutoSized) {
        SCOPED_TRACE(row.name);
        auto *label = dynamic_cast<TLabel *>(form->FindComponent(QString::fromLatin1(row.name)));
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->AutoSize());
        // Hinting may move an edge by a pixel; a fallback face is off by ten.
        const bool namedFaceInstalled = !installedFonts(label->Font().Name).empty();
        EXPECT_NEAR(label->Width(), namedFaceInstalled ? row.namedFaceWidth : row.standInWidth, 1);
        EXPECT_NEAR(label->Height(), row.height, 1);
    }
}

TEST_F(LayoutTest, EveryWidgetSitsWhereItsControlDoesAndTheWindowIs803By713)
{
    show();
    int widgets = 0;
    for (TComponent *component : form->Components())
        if (auto *windowed = dynamic_cast<TWinControl *>(component)) {
            EXPECT_EQ(windowed->widget()->geometry(), windowed->BoundsRect()) << windowed->Name().toStdString();
            ++widgets;
        }
    EXPECT_GT(widgets, 0);
    EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()), QSize(803, 713));
    EXPECT_EQ(form->widget()->size(), QSize(803, 713));
    // Enter never presses a button: no button of the window is a default one.
    for (TButton *button : {form->Button1, form->Button2, form->btnNewGame, form->btnHisco})
        EXPECT_FALSE(static_cast<QPushButton *>(button->widget())->isDefault()) << button->Name().toStdString();
}

TEST_F(LayoutTest, VisibleTilesCoverEveryLabelOfTheBoardRegion)
{
    show();
    for (TLabel *label : {form->lblYourScore, form->lblHisco})
        label->setVisible(true);
    form->Bevel2->setVisible(true);
    const QImage pixels = shot();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(pixels.copy(160 * (column - 1), 160 * (row - 1), 160, 160), tileImage(row, column))
                << row << column;
}

TEST_F(LayoutTest, HiddenTilesUncoverTheHallOfFame)
{
    show();
    auto silverInk = [](const QImage &pixels) {
        int count = 0;
        for (int y = 112; y < 221; ++y)
            for (int x = 64; x < 597; ++x)
                count += pixels.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
        return count;
    };
    form->Button1Click(form->Button1); // Pause
    const QImage paused = shot();
    EXPECT_GT(silverInk(paused), 2000);
    // Only white and the table show in the board region: no picture is left.
    EXPECT_EQ(paused.pixelColor(600, 620), QColor(Qt::white));
    EXPECT_EQ(paused.pixelColor(10, 10), QColor(Qt::white));
}

TEST_F(LayoutTest, TheNameEntryLiesAboveTheTiles)
{
    show();
    form->eHisco->setVisible(true);
    form->btnHisco->setVisible(true);
    const QImage pixels = shot();
    const QRect edit(112, 584, 345, 31), button(463, 583, 75, 33);
    // Both boxes lie on tiles of row 4; what shows there is the controls, not the pictures.
    auto differingPixels = [&](const QRect &box) {
        int differing = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                differing += pixels.pixel(x, y) != tileImage(4, x / 160 + 1).pixel(x % 160, y - 480);
        return differing;
    };
    EXPECT_GT(differingPixels(edit), edit.width() * edit.height() / 4);
    EXPECT_GT(differingPixels(button), button.width() * button.height() / 4);
}

TEST_F(LayoutTest, TheFooterPictureIsCutNotScaledAndTheSoundBoxLiesOverIt)
{
    show();
    const QImage picture = form->Image1->Picture()->Bitmap()->image();
    EXPECT_EQ(picture.size(), QSize(60, 45));
    const QImage pixels = shot();
    const QPoint origin(8 + 302, 648 + 6);
    for (int y = 0; y < 41; y += 5)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pixels.pixel(origin + QPoint(x, y)), picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(pixels.pixel(origin + QPoint(56, 10)), picture.pixel(56, 10));
    // Right of the control's 57 columns lies the group box, not the picture's last columns.
    EXPECT_EQ(pixels.pixelColor(origin + QPoint(58, 10)), QColor(Qt::white));
    EXPECT_TRUE(form->hang->widget()->geometry().intersects(form->Image1->BoundsRect()));
}

} // namespace
