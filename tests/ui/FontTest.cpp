// The window's fonts on this machine: each drawn by its intended face, whatever foundries fontconfig lists.
#include "FormFixture.h"
#include "LayoutFaces.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <algorithm>

namespace {

// "C059 [UKWN]" is Qt's name for the family of one foundry among several.
std::pair<QString, QString> familyAndFoundry(const QString &qtFamily)
{
    const qsizetype bracket = qtFamily.indexOf(QLatin1String(" ["));
    if (bracket < 0 || !qtFamily.endsWith(QLatin1Char(']')))
        return {qtFamily, {}};
    return {qtFamily.left(bracket), qtFamily.mid(bracket + 2, qtFamily.size() - bracket - 3)};
}

void expectDrawnByIntendedFace(const TFont &font, const QFont &used, const QString &where)
{
    SCOPED_TRACE(where.toStdString());
    const IntendedFace *intended = intendedFace(font.Name);
    ASSERT_NE(intended, nullptr) << "a face the test does not know: " << font.Name.toStdString();
    const bool namedFaceInstalled = !installedFonts(font.Name).empty();
    const QString expected = namedFaceInstalled ? font.Name : QString::fromLatin1(intended->standIn);
    ASSERT_FALSE(installedFonts(expected).empty())
        << expected.toStdString() << " is not installed (Debian package " << intended->package << ")";

    const QFontInfo info(used);
    const auto [family, foundry] = familyAndFoundry(info.family());
    EXPECT_EQ(family, expected) << "a fallback face draws " << font.Name.toStdString();
    EXPECT_EQ(info.pixelSize(), font.Height);
    EXPECT_EQ(info.bold(), bool(font.Style & fsBold));
    EXPECT_EQ(info.italic(), bool(font.Style & fsItalic));
    // Where the family comes in several files, the outlines that hint best must be the ones drawn.
    for (const InstalledFont &file : installedFonts(expected)) {
        if (file.foundry == foundry || foundry.isEmpty()) {
            EXPECT_NE(file.format, QStringLiteral("Type 1")) << foundry.toStdString();
        }
    }
}

class FontTest : public FormFixture {};

TEST_F(FontTest, EveryFontOfTheWindowIsDrawnByItsIntendedFace)
{
    show(); // the turn panel's labels too
    for (TComponent *component : form->Components()) {
        auto *control = dynamic_cast<TControl *>(component);
        if (!control || dynamic_cast<TImage *>(control) || dynamic_cast<TBevel *>(control))
            continue;
        expectDrawnByIntendedFace(control->Font(), control->Font().toQFont(), control->Name());
        if (auto *windowed = dynamic_cast<TWinControl *>(control))
            expectDrawnByIntendedFace(control->Font(), windowed->widget()->font(), control->Name() + " (widget)");
    }
}

// Names come from the high-score file in Windows-1250 and are drawn without fallback faces, so the
// face that draws them must have every character of that page.
TEST_F(FontTest, TheNamesFaceDrawsEveryCharacterOfTheirCodePage)
{
    QByteArray page;
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        page.append(char(byte));
    QStringDecoder decode("windows-1250");
    const QString letters = decode(page);
    ASSERT_FALSE(decode.hasError());
    // Shown in the table's rows, and typed into the name box.
    for (TControl *control : {static_cast<TControl *>(form->name1), static_cast<TControl *>(form->eHisco)}) {
        const QFontMetrics metrics(control->Font().toQFont());
        for (const QChar letter : letters) {
            if (letter.isPrint() && !letter.isSpace()) {
                EXPECT_TRUE(metrics.inFontUcs4(letter.unicode()))
                    << control->Name().toStdString() << " U+" << std::hex << unsigned(letter.unicode());
            }
        }
    }
}

// Until a label is measured, its box is bounded by its caption's length: every text the window
// draws, and the widest name the file may hold, must fit in that bound, or a part of it would
// not be repainted.
TEST_F(FontTest, EveryTextFitsTheBoundGivenBeforeItIsMeasured)
{
    show();
    const QString widestName = QString(20, QChar(u'W'));
    for (TComponent *component : form->Components()) {
        auto *label = dynamic_cast<TLabel *>(component);
        if (!label)
            continue;
        const TFont font = label->Font();
        for (const QString &text : {label->Caption(), widestName, QStringLiteral("Your score: 15750")}) {
            const int bound = font.widthBound(text);
            ASSERT_GE(bound, 0) << label->Name().toStdString() << ": a face of the window without a bound";
            EXPECT_GE(bound, QFontMetrics(font.toQFont()).horizontalAdvance(text))
                << label->Name().toStdString() << " \"" << text.toStdString() << "\"";
        }
    }
}

// The footer's notice and address are drawn in the window-text colour on a white group box: a dark
// desktop theme must not turn them white.
TEST_F(FontTest, TheFooterStaysDarkOnWhiteUnderADarkDesktopPalette)
{
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(dark);
    createForm();
    show();
    const QImage pixels = shot();
    QApplication::setPalette(desktop);
    for (TLabel *label : {form->Label1, form->Label2}) {
        const QRect box = label->BoundsRect().translated(form->GroupBox3->BoundsRect().topLeft());
        int darkestInk = 255;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                darkestInk = std::min(darkestInk, qGray(pixels.pixel(x, y)));
        EXPECT_LT(darkestInk, 80) << label->Name().toStdString();
        EXPECT_EQ(pixels.pixelColor(box.topLeft() - QPoint(2, 2)), QColor(Qt::white)) << label->Name().toStdString();
    }
    for (TButton *button : {form->Button1, form->Button2, form->btnNewGame})
        EXPECT_EQ(button->widget()->palette().color(QPalette::ButtonText), QColor(Qt::black)) << button->Name().toStdString();
}

// EB Garamond's bold cut has no accents and no Cyrillic: a prompt in Czech or Russian must still
// show every letter, in the same face, and still bold.
TEST_F(FontTest, ABoldCaptionWhoseCutLacksALetterIsDrawnBoldByThePlainCutOfTheSameFace)
{
    const TFont prompt = form->lblHisco->Font();
    ASSERT_TRUE(prompt.Style & fsBold);
    const auto ink = [](const QFont &font, const QString &text) {
        QImage image(700, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(2, 30, text);
        painter.end();
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    for (const QString &text : {QStringLiteral("Nový rekord! Napište své jméno"), QStringLiteral("Новый рекорд! Введите имя"),
                               QStringLiteral("Új rekord! Írja be a nevét")}) {
        SCOPED_TRACE(text.toStdString());
        const QFont drawn = prompt.toQFont(text);
        const QFontMetrics metrics(drawn);
        for (char32_t c : text.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c)) << "no glyph for U+" << std::hex << unsigned(c);
        expectDrawnByIntendedFace(TFont{prompt.Name, prompt.Height, prompt.Style & ~fsBold, prompt.Color}, drawn, QStringLiteral("prompt"));
        TFont plain = prompt;
        plain.Style &= ~fsBold;
        EXPECT_GT(ink(drawn, text), ink(plain.toQFont(text), text) * 11 / 10) << "not drawn bold";
    }
    // Where the bold cut has every letter, it draws them itself.
    EXPECT_TRUE(QFontInfo(prompt.toQFont(QStringLiteral("New Highscore!"))).bold());
}

} // namespace
