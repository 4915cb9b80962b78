// The window as its description lays it out: every component, and the stacking the game relies on.
#include "FormFixture.h"

#include <QPushButton>

namespace {

const QColor kWindowText = QColor(); // stands for the controls' window-text colour

struct Expected {
    const char *name;
    const char *kind;
    const char *parent;
    QRect bounds;
    const char *caption;
    const char *face;
    int size;
    int style;
    QColor color;
    bool visible;
    bool autoSize;
    int standInWidth = 0; // an auto-sized caption's width in its stand-in face (FontTest checks the face)
};

const QColor gray(0x80, 0x80, 0x80);
const QColor nameGray = gray;
const QColor scoreBlue(0x6C, 0x77, 0x93);
const QColor dateBrown(0x97, 0x83, 0x68);

const Expected kLayout[] = {
    {"lblPause", "TLabel", "Form1", {64, 112, 533, 109}, "Hall of fame", "Georgia", 96, fsItalic, QColor(0xC0, 0xC0, 0xC0), true, true, 544},
    {"name1", "TLabel", "Form1", {24, 272, 87, 31}, "Mirelo", "Georgia", 27, fsBold, nameGray, true, true, 93},
    {"name2", "TLabel", "Form1", {24, 320, 87, 31}, "Mirelo", "Georgia", 27, fsBold, nameGray, true, true, 93},
    {"name3", "TLabel", "Form1", {24, 368, 87, 31}, "Mirelo", "Georgia", 27, fsBold, nameGray, true, true, 93},
    {"name4", "TLabel", "Form1", {24, 416, 87, 31}, "Mirelo", "Georgia", 27, fsBold, nameGray, true, true, 93},
    {"name5", "TLabel", "Form1", {24, 464, 87, 31}, "Mirelo", "Georgia", 27, fsBold, nameGray, true, true, 93},
    {"score1", "TLabel", "Form1", {336, 272, 63, 31}, "1000", "Georgia", 27, 0, scoreBlue, true, true, 60},
    {"score2", "TLabel", "Form1", {336, 320, 63, 31}, "1000", "Georgia", 27, 0, scoreBlue, true, true, 60},
    {"score3", "TLabel", "Form1", {336, 368, 63, 31}, "1000", "Georgia", 27, 0, scoreBlue, true, true, 60},
    {"score4", "TLabel", "Form1", {336, 416, 63, 31}, "1000", "Georgia", 27, 0, scoreBlue, true, true, 60},
    {"score5", "TLabel", "Form1", {336, 464, 63, 31}, "1000", "Georgia", 27, 0, scoreBlue, true, true, 60},
    {"Bevel1", "TBevel", "Form1", {24, 304, 600, 9}, nullptr, nullptr, 0, 0, {}, true, false},
    {"Bevel3", "TBevel", "Form1", {24, 352, 600, 9}, nullptr, nullptr, 0, 0, {}, true, false},
    {"Bevel4", "TBevel", "Form1", {24, 400, 600, 9}, nullptr, nullptr, 0, 0, {}, true, false},
    {"Bevel5", "TBevel", "Form1", {24, 448, 600, 9}, nullptr, nullptr, 0, 0, {}, true, false},
    {"lblHisco", "TLabel", "Form1", {112, 552, 424, 24}, "New Highscore! Type your name and click OK.", "Garamond", 21, fsBold, QColor(0xA8, 0x65, 0x57), false, true, 388},
    {"lblYourScore", "TLabel", "Form1", {56, 24, 545, 41}, "Your score: ", "Georgia", 32, 0, QColor(0x49, 0x73, 0x9C), true, false},
    {"Bevel2", "TBevel", "Form1", {56, 58, 545, 9}, nullptr, nullptr, 0, 0, {}, true, false},
    {"date2", "TLabel", "Form1", {462, 328, 160, 16}, "2007.11.09", "Georgia", 13, 0, dateBrown, true, false},
    {"date3", "TLabel", "Form1", {462, 376, 160, 16}, "2007.11.09", "Georgia", 13, 0, dateBrown, true, false},
    {"date4", "TLabel", "Form1", {462, 424, 160, 16}, "2007.11.09", "Georgia", 13, 0, dateBrown, true, false},
    {"date5", "TLabel", "Form1", {462, 472, 160, 16}, "2007.11.09", "Georgia", 13, 0, dateBrown, true, false},
    {"date1", "TLabel", "Form1", {462, 280, 160, 16}, "2007.11.09", "Georgia", 13, 0, dateBrown, true, false},
    {"GroupBox1", "TGroupBox", "Form1", {648, 8, 145, 633}, nullptr, "MS Sans Serif", 11, 0, kWindowText, true, false},
    {"GroupBox2", "TGroupBox", "Form1", {648, 648, 145, 57}, nullptr, "MS Sans Serif", 11, 0, kWindowText, true, false},
    {"lblOsszpont", "TLabel", "GroupBox2", {8, 6, 129, 43}, "0", "Georgia", 35, fsBold, QColor(0x2D, 0x55, 0xB3), true, false},
    {"GroupBox3", "TGroupBox", "Form1", {8, 648, 633, 57}, nullptr, "MS Sans Serif", 11, 0, kWindowText, true, false},
    {"Label1", "TLabel", "GroupBox3", {120, 15, 165, 14}, nullptr, "Georgia", 11, 0, kWindowText, true, true},
    {"Label2", "TLabel", "GroupBox3", {120, 31, 172, 14}, nullptr, "Georgia", 11, 0, kWindowText, true, true},
    {"Label3", "TLabel", "GroupBox3", {10, 10, 91, 38}, "Mirelo", "Georgia", 32, fsItalic, gray, true, true, 95},
    {"Image1", "TImage", "GroupBox3", {302, 6, 57, 41}, nullptr, nullptr, 0, 0, {}, true, false},
    {"Button1", "TButton", "GroupBox3", {373, 14, 81, 33}, "Pause", "Georgia", 13, 0, kWindowText, true, false},
    {"Button2", "TButton", "GroupBox3", {549, 14, 75, 33}, "Exit", "Georgia", 13, 0, kWindowText, true, false},
    {"btnNewGame", "TButton", "GroupBox3", {461, 14, 81, 33}, "New game", "Georgia", 13, 0, kWindowText, true, false},
    {"hang", "TCheckBox", "GroupBox3", {318, 35, 17, 17}, nullptr, "MS Sans Serif", 11, 0, kWindowText, true, false},
    {"eHisco", "TEdit", "Form1", {112, 584, 345, 31}, "", "Georgia", 21, 0, kWindowText, false, false},
    {"btnHisco", "TButton", "Form1", {463, 583, 75, 33}, "OK", "Georgia", 13, 0, kWindowText, false, false},
    {"XPManifest1", "TXPManifest", nullptr, {}, nullptr, nullptr, 0, 0, {}, true, false},
    {"ImageList1", "TImageList", nullptr, {0, 0, 160, 160}, nullptr, nullptr, 0, 0, {}, true, false},
    {"ImageList2", "TImageList", nullptr, {0, 0, 40, 40}, nullptr, nullptr, 0, 0, {}, true, false},
    {"Timer1", "TTimer", nullptr, {}, nullptr, nullptr, 0, 0, {}, true, false},
};

QString kindOf(TComponent *component)
{
    // The names our component classes carry, without the compiler's decoration.
    if (dynamic_cast<TLabel *>(component)) return "TLabel";
    if (dynamic_cast<TBevel *>(component)) return "TBevel";
    if (dynamic_cast<TImage *>(component)) return "TImage";
    if (dynamic_cast<TGroupBox *>(component)) return "TGroupBox";
    if (dynamic_cast<TButton *>(component)) return "TButton";
    if (dynamic_cast<TCheckBox *>(component)) return "TCheckBox";
    if (dynamic_cast<TEdit *>(component)) return "TEdit";
    if (dynamic_cast<TXPManifest *>(component)) return "TXPManifest";
    if (dynamic_cast<TImageList *>(component)) return "TImageList";
    if (dynamic_cast<TTimer *>(component)) return "TTimer";
    return "?";
}

class LayoutTest : public FormFixture {};

TEST_F(LayoutTest, EveryComponentHasItsKindParentGeometryTextFontAndState)
{
    // Before FormShow: the window exactly as its description creates it.
    const auto &components = form->Components();
    ASSERT_EQ(components.size(), std::size(kLayout));
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const Expected &e = kLayout[i];
        SCOPED_TRACE(e.name);
        TComponent *component = components[i];
        EXPECT_EQ(component->Name(), QString::fromLatin1(e.name)); // creation order
        EXPECT_EQ(kindOf(component), QString::fromLatin1(e.kind));
        if (auto *list = dynamic_cast<TImageList *>(component)) {
            EXPECT_EQ(QSize(list->Width(), list->Height()), e.bounds.size());
            EXPECT_EQ(list->Count(), 15);
        }
        if (auto *timer = dynamic_cast<TTimer *>(component)) {
            EXPECT_EQ(timer->Interval(), 700);
            EXPECT_TRUE(timer->Enabled());
        }
        auto *control = dynamic_cast<TControl *>(component);
        if (!control) {
            EXPECT_EQ(e.parent, nullptr);
            continue;
        }
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), QString::fromLatin1(e.parent));
        EXPECT_EQ(control->Visible(), e.visible);
        EXPECT_EQ(control->BoundsRect().topLeft(), e.bounds.topLeft());
        if (e.autoSize) {
            // The box follows the text: its height by the named face's metrics, its width as the
            // named face or its stand-in draws it. Hinting may move an edge by a pixel; a fallback
            // face is off by ten.
            EXPECT_NEAR(control->Height(), e.bounds.height(), 1);
            const bool namedFaceInstalled = !installedFonts(QString::fromLatin1(e.face)).empty();
            if (e.caption) {
                EXPECT_NEAR(control->Width(), namedFaceInstalled ? e.bounds.width() : e.standInWidth, 1);
            }
        } else {
            EXPECT_EQ(control->BoundsRect(), e.bounds);
        }
        if (auto *windowed = dynamic_cast<TWinControl *>(control)) {
            EXPECT_EQ(windowed->widget()->geometry(), e.bounds);
        }
        if (e.face) {
            const TFont font = control->Font();
            EXPECT_EQ(font.Name, QString::fromLatin1(e.face));
            EXPECT_EQ(font.Height, e.size);
            EXPECT_EQ(font.Style, e.style);
            EXPECT_EQ(font.Color.rgb(), (e.color.isValid() ? e.color : clWindowText()).rgb());
        }
        if (auto *label = dynamic_cast<TLabel *>(control)) {
            if (e.caption) {
                EXPECT_EQ(label->Caption(), QString::fromUtf8(e.caption));
            }
            EXPECT_EQ(label->AutoSize(), e.autoSize);
        }
        if (auto *button = dynamic_cast<TButton *>(control)) {
            EXPECT_EQ(button->Caption(), QString::fromUtf8(e.caption));
            EXPECT_FALSE(button->TabStop());
            EXPECT_FALSE(static_cast<QPushButton *>(button->widget())->isDefault());
        }
    }
    EXPECT_EQ(form->Caption(), QStringLiteral("Mirelo"));
    EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()), QSize(803, 713));
    EXPECT_EQ(form->Color(), QColor(Qt::white));
    EXPECT_EQ(form->Position(), poDesktopCenter);
    EXPECT_TRUE(form->hang->Checked());
    EXPECT_TRUE(form->hang->TabStop());
    EXPECT_TRUE(form->eHisco->TabStop());
    EXPECT_EQ(form->eHisco->MaxLength(), 20);
    EXPECT_TRUE(form->eHisco->AutoSelect());
    EXPECT_EQ(form->lblYourScore->Alignment(), taLeftJustify);
    EXPECT_EQ(form->date1->Alignment(), taRightJustify);
    EXPECT_EQ(form->lblOsszpont->Alignment(), taCenter);
    EXPECT_EQ(form->Label2->Cursor(), Qt::PointingHandCursor);
    EXPECT_EQ(form->Bevel1->Shape(), bsBottomLine);
    EXPECT_EQ(form->Bevel1->Style(), bsRaised);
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
