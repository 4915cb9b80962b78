// The main window's stored description: its 41 components in creation (and stacking) order, and the
// look of the controls FormShow adds.
#include "ui/Unit1.h"

#include "ui/BuildInfo.h"

namespace {

TFont georgia(int height, int style, QColor color)
{
    return TFont{QStringLiteral("Georgia"), height, style, color};
}

// The board fills the window's top left, the turn column stands right of it and the footer below.
constexpr int kBoardPixels = game::kBoardSize * TForm1::kTileSize;
// QRect takes left, top, width and height, so the column covers x 648 to 792 and y 8 to 640.
// GroupBox2 below it repeats the left edge 648 and the width 145 as plain numbers; move them
// together to keep the two boxes aligned.
constexpr QRect kTurnColumn{648, 8, 145, 633};
// GroupBox2 shares this top, 648, and height, 57, as plain numbers in its own row, which makes the
// two boxes one strip along the bottom.
constexpr QRect kFooter{8, 648, 633, 57};
// The board starts at x 0, so its last pixel is at kBoardPixels - 1. Equality is therefore
// allowed: a board 648 wide ends at 647, right beside the column.
static_assert(kBoardPixels <= kTurnColumn.left(), "the board's cells times the tile size fit left of the turn column");
// The board is square, so the same length is checked downwards. Both limits are 648 now, but each
// rectangle can be moved without the other, hence two checks.
static_assert(kBoardPixels <= kFooter.top(), "the board's cells times the tile size fit above the footer");
// The sum is held against the column's height, not its bottom edge, because kFirstTurnTop counts
// from the column's own top. Gaps between the icons are not included, so spacing them out needs a
// check of its own.
static_assert(TForm1::kFirstTurnTop + game::kTurnsPerGame * TForm1::kTurnIconSize <= kTurnColumn.height(),
              "the turn column holds one icon's height for each turn of a game");

const QColor clGray(0x80, 0x80, 0x80);
const QColor clSilver(0xC0, 0xC0, 0xC0);
// The total's blue, which the keyboard's frame over the tiles wears too.
const QColor kTotalBlue(0x2D, 0x55, 0xB3);
// The name entry's prompt, and the line under the box that says why it refused a character.
const QColor kPromptBrown(0xA8, 0x65, 0x57);

} // namespace

// The initialisers name their fields, and C++ requires them in the order RunTimeLook declares
// them.
TForm1::RunTimeLook TForm1::runTimeLook()
{
    // The turn label starts 60 pixels right of its icon's left edge (70 - 10), so it clears the
    // icon while kTurnIconSize is at most 60. The refusal line shares the left edge of eHisco,
    // 112, and starts 3 pixels under it: 584 + 31 = 615, against 618.
    return {.turnIconLeft = 10, .turnLabelLeft = 70, .turnLabelDrop = 5, .turnLabel = georgia(20, 0, QColor(0x55, 0x55, 0xAA)), .focusFrame = kTotalBlue, .focusFrameWidth = 4,
            .refusal = TFont{QStringLiteral("Garamond"), 17, 0, kPromptBrown}, .refusalAt = {112, 618}};
}

// Rows point at this form's members and their handlers capture this, so they must not be used
// after the form is gone. Captions go through tr() as the table is built, so the translations have
// to be loaded first.
std::vector<ComponentRow> TForm1::description()
{
    const TFont hallOfFame = georgia(96, fsItalic, clSilver);
    // Shared by the five name rows, which stand 48 pixels apart from 272 to 464; each bevel starts
    // one pixel below the 31-pixel box above it (272 + 31 + 1 = 304).
    const TFont name = georgia(27, fsBold, clGray);
    // The same height as the names, in boxes with the same tops and heights, so that a name and
    // its score read as one line.
    const TFont score = georgia(27, 0, QColor(0x6C, 0x77, 0x93));
    // The date boxes have a fixed width and right-justified text, so dates of any width end at the
    // same edge: 462 + 160 = 622, just inside the bevels' end at 624.
    const TFont date = georgia(13, 0, QColor(0x97, 0x83, 0x68));
    const TFont footer = georgia(11, 0, clWindowText());
    const TFont button = georgia(13, 0, clWindowText());
    // The timer has no click of its own: its row carries this handler in .onClick, beside the
    // interval.
    const TNotifyEvent tick = [this](TObject *s) { Timer1Timer(s); };

    // Parents are given by name and stand before their children, whose bounds count from the
    // parent's corner. Order also decides what lies on top: hang overlaps the lower part of Image1
    // and must follow it, as Bevel2 follows lblYourScore. In the footer, buttons are 7 pixels
    // apart: 373 + 81 + 7 = 461, then 461 + 81 + 7 = 549. The name entry's prompt, box and button
    // start hidden.
    return {
        {.field = &lblPause, .name = "lblPause", .parent = "Form1", .bounds = {64, 112, 533, 109}, .caption = tr("Hall of fame"), .font = hallOfFame},
        {.field = &name1, .name = "name1", .parent = "Form1", .bounds = {24, 272, 87, 31}, .caption = QString::fromLatin1(hiscore::kDefaultName), .font = name},
        {.field = &name2, .name = "name2", .parent = "Form1", .bounds = {24, 320, 87, 31}, .caption = QString::fromLatin1(hiscore::kDefaultName), .font = name},
        {.field = &name3, .name = "name3", .parent = "Form1", .bounds = {24, 368, 87, 31}, .caption = QString::fromLatin1(hiscore::kDefaultName), .font = name},
        {.field = &name4, .name = "name4", .parent = "Form1", .bounds = {24, 416, 87, 31}, .caption = QString::fromLatin1(hiscore::kDefaultName), .font = name},
        {.field = &name5, .name = "name5", .parent = "Form1", .bounds = {24, 464, 87, 31}, .caption = QString::fromLatin1(hiscore::kDefaultName), .font = name},
        {.field = &score1, .name = "score1", .parent = "Form1", .bounds = {336, 272, 63, 31}, .caption = QString::number(hiscore::kDefaultScore), .font = score},
        {.field = &score2, .name = "score2", .parent = "Form1", .bounds = {336, 320, 63, 31}, .caption = QString::number(hiscore::kDefaultScore), .font = score},
        {.field = &score3, .name = "score3", .parent = "Form1", .bounds = {336, 368, 63, 31}, .caption = QString::number(hiscore::kDefaultScore), .font = score},
        {.field = &score4, .name = "score4", .parent = "Form1", .bounds = {336, 416, 63, 31}, .caption = QString::number(hiscore::kDefaultScore), .font = score},
        {.field = &score5, .name = "score5", .parent = "Form1", .bounds = {336, 464, 63, 31}, .caption = QString::number(hiscore::kDefaultScore), .font = score},
        {.field = &Bevel1, .name = "Bevel1", .parent = "Form1", .bounds = {24, 304, 600, 9}},
        {.field = &Bevel3, .name = "Bevel3", .parent = "Form1", .bounds = {24, 352, 600, 9}},
        {.field = &Bevel4, .name = "Bevel4", .parent = "Form1", .bounds = {24, 400, 600, 9}},
        {.field = &Bevel5, .name = "Bevel5", .parent = "Form1", .bounds = {24, 448, 600, 9}},
        {.field = &lblHisco, .name = "lblHisco", .parent = "Form1", .bounds = {112, 552, 424, 24},
         //: Over the name box after a game whose total takes a place; OK is the button beside it.
         .caption = tr("New Highscore! Type your name and click OK."),
         .font = TFont{QStringLiteral("Garamond"), 21, fsBold, kPromptBrown}, .visible = false},
        {.field = &lblYourScore, .name = "lblYourScore", .parent = "Form1", .bounds = {56, 24, 545, 41},
         .caption = finalScoreText(QString()), .font = georgia(32, 0, QColor(0x49, 0x73, 0x9C)), .autoSize = false},
        {.field = &Bevel2, .name = "Bevel2", .parent = "Form1", .bounds = {56, 58, 545, 9}},
        {.field = &date2, .name = "date2", .parent = "Form1", .bounds = {462, 328, 160, 16}, .caption = "2007.11.09", .font = date, .autoSize = false, .alignment = taRightJustify},
        {.field = &date3, .name = "date3", .parent = "Form1", .bounds = {462, 376, 160, 16}, .caption = "2007.11.09", .font = date, .autoSize = false, .alignment = taRightJustify},
        {.field = &date4, .name = "date4", .parent = "Form1", .bounds = {462, 424, 160, 16}, .caption = "2007.11.09", .font = date, .autoSize = false, .alignment = taRightJustify},
        {.field = &date5, .name = "date5", .parent = "Form1", .bounds = {462, 472, 160, 16}, .caption = "2007.11.09", .font = date, .autoSize = false, .alignment = taRightJustify},
        {.field = &date1, .name = "date1", .parent = "Form1", .bounds = {462, 280, 160, 16}, .caption = "2007.11.09", .font = date, .autoSize = false, .alignment = taRightJustify},
        {.field = &GroupBox1, .name = "GroupBox1", .parent = "Form1", .bounds = kTurnColumn},
        {.field = &GroupBox2, .name = "GroupBox2", .parent = "Form1", .bounds = {648, 648, 145, 57}},
        {.field = &lblOsszpont, .name = "lblOsszpont", .parent = "GroupBox2", .bounds = {8, 6, 129, 43}, .caption = "0",
         .font = georgia(35, fsBold, kTotalBlue), .autoSize = false, .alignment = taCenter},
        {.field = &GroupBox3, .name = "GroupBox3", .parent = "Form1", .bounds = kFooter},
        {.field = &Label1, .name = "Label1", .parent = "GroupBox3", .bounds = {120, 15, 165, 14}, .caption = QStringLiteral(MIRELO_MAKER_NOTICE), .font = footer},
        {.field = &Label2, .name = "Label2", .parent = "GroupBox3", .bounds = {120, 31, 172, 14}, .caption = QStringLiteral(MIRELO_WEB_ADDRESS), .font = footer,
         .cursor = Qt::PointingHandCursor, .onClick = [this](TObject *s) { Label2Click(s); }},
        {.field = &Label3, .name = "Label3", .parent = "GroupBox3", .bounds = {10, 10, 91, 38}, .caption = QStringLiteral(MIRELO_NAME), .font = georgia(32, fsItalic, clGray)},
        {.field = &Image1, .name = "Image1", .parent = "GroupBox3", .bounds = {302, 6, 57, 41}},
        {.field = &Button1, .name = "Button1", .parent = "GroupBox3", .bounds = {373, 14, 81, 33}, .caption = tr("Pause"), .font = button,
         .tabStop = false, .onClick = [this](TObject *s) { Button1Click(s); }},
        {.field = &Button2, .name = "Button2", .parent = "GroupBox3", .bounds = {549, 14, 75, 33}, .caption = tr("Exit"), .font = button,
         .tabStop = false, .onClick = [this](TObject *s) { Button2Click(s); }},
        {.field = &btnNewGame, .name = "btnNewGame", .parent = "GroupBox3", .bounds = {461, 14, 81, 33}, .caption = tr("New game"), .font = button,
         .tabStop = false, .onClick = [this](TObject *s) { btnNewGameClick(s); }},
        {.field = &hang, .name = "hang", .parent = "GroupBox3", .bounds = {318, 35, 17, 17}, .tabStop = true, .checked = true},
        {.field = &eHisco, .name = "eHisco", .parent = "Form1", .bounds = {112, 584, 345, 31}, .font = georgia(21, 0, clWindowText()),
         .visible = false, .tabStop = true, .maxLength = hiscore::kNameMax},
        {.field = &btnHisco, .name = "btnHisco", .parent = "Form1", .bounds = {463, 583, 75, 33}, .caption = tr("OK"), .font = button,
         .visible = false, .tabStop = false, .onClick = [this](TObject *s) { btnHiscoClick(s); }},
        {.field = &XPManifest1, .name = "XPManifest1"},
        {.field = &ImageList1, .name = "ImageList1", .bounds = {0, 0, TForm1::kTileSize, TForm1::kTileSize}},
        {.field = &ImageList2, .name = "ImageList2", .bounds = {0, 0, TForm1::kTurnIconSize, TForm1::kTurnIconSize}},
        {.field = &Timer1, .name = "Timer1", .interval = 700, .onClick = tick},
    };
}
