// Every language's captions fit the window's fixed layout, measured in the faces that really draw
// them, fallbacks included, at the window's own size and at the zoom of the screen it is given.
#include "FormFixture.h"
#include "LayoutFaces.h"

#include "hiscore/DateTime.h"

#include <QDir>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

constexpr QRect kWindow{0, 0, 803, 713};
// The best total a game can reach: fifteen hits, each before the clock's first tick.
constexpr quint16 kBestTotal = 15 * 1050;
// The latest date and time the hall of fame shows, with two-digit fields wherever a format has them.
const QDateTime kWidestDate{QDate(2099, 12, 28), QTime(23, 58, 58)};

// The zoom the window takes on the screen this run is given (MIRELO_FIT_ZOOM names it), 1 on the
// test's own large screen.
qreal givenZoom()
{
    const QByteArray zoom = qgetenv("MIRELO_FIT_ZOOM");
    return zoom.isEmpty() ? 1.0 : zoom.toDouble();
}

// English, the code's own, and each catalogue built into the program.
std::vector<std::string> shippedLanguages()
{
    std::vector<std::string> languages{"en"};
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("mirelo_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        languages.push_back(file.mid(7, file.size() - 10).toStdString());
    return languages;
}

// One caption and the room it has, in pixels along its line.
struct Fit {
    QString control;
    QString text;
    int needed = 0;
    int room = 0;
    QString what; // what bounds the room
    int spare() const { return room - needed; }
};

// What the text covers: its advance, or its ink where a glyph reaches past it (italics lean right).
int textExtent(const QFontMetrics &metrics, const QString &text)
{
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

// The glyphs Qt lays out for the text in the font, each run in the face that draws it.
QList<QGlyphRun> glyphRuns(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// The letters of the text, each once, less the invisible format characters (joiners, marks).
QList<char32_t> distinctLetters(const QString &text)
{
    QList<char32_t> letters;
    for (const char32_t c : text.toUcs4())
        if (QChar::category(c) != QChar::Other_Format && !letters.contains(c))
            letters.push_back(c);
    return letters;
}

// The package whose face the tests rely on for a letter the layout's faces lack.
const char *packageFor(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return "fonts-wqy-microhei";
    case QChar::Script_Arabic:
    case QChar::Script_Hebrew:
        return "fonts-dejavu-core";
    default:
        return "a font package that has it";
    }
}

std::string codePoint(char32_t c)
{
    return QStringLiteral("U+%1 \"%2\"").arg(uint(c), 4, 16, QLatin1Char('0')).arg(QString::fromUcs4(&c, 1)).toStdString();
}

// The layout's name, or for a control made at run time what a screen reader calls it.
QString nameOf(const TControl *control)
{
    const auto *graphic = dynamic_cast<const TGraphicControl *>(control);
    return control->Name().isEmpty() && graphic ? graphic->AccessibleName() : control->Name();
}

QRect inWindow(const TControl *control)
{
    QRect box = control->BoundsRect();
    for (const TWinControl *parent = control->Parent(); parent && parent->Parent(); parent = parent->Parent())
        box.translate(parent->Left(), parent->Top());
    return box;
}

class TranslationFitTest : public FormFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        language = QString::fromStdString(GetParam());
        if (language != QLatin1String("en")) {
            ASSERT_TRUE(m_catalogue.load(QStringLiteral(":/i18n/mirelo_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&m_catalogue);
            setTextLanguage(language);
        }
        // The window is made in the language, as a start on the player's desktop makes it.
        createForm();
        show();
        zoom = form->Zoom();
        ASSERT_DOUBLE_EQ(zoom, givenZoom()) << "the screen this run is given does not make the zoom it names";
        reachLastTurnWithTotal(kBestTotal);
        clickTwin();
        ASSERT_TRUE(form->lblHisco->Visible()) << "the best total takes a place: the name entry shows";
        // A sign with no reading in Latin letters that the refusal's face has, the fleuron "❧", so
        // that the refusal under the name box shows too.
        QTest::sendKeyEvent(QTest::Click, form->eHisco->widget(), Qt::Key_unknown, QStringLiteral("\u2767"), Qt::NoModifier);
        ASSERT_TRUE(form->lblRefusal->Visible());
    }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::removeTranslator(&m_catalogue);
        setTextLanguage({});
        FormFixture::TearDown();
    }

    // Every letter is drawn by a glyph of its own, never the empty box of a face that lacks it: by
    // the face the layout names or its stand-in wherever that face has the letter, and by a face of
    // the system only where it has not (Chinese, Arabic, Hebrew letters).
    void expectDrawnFaces(const QString &control, const TFont &font, const QFont &drawn, const QString &text)
    {
        const std::string where = language.toStdString() + ": " + control.toStdString() + " \"" + text.toStdString() + "\"";
        const IntendedFace *intended = intendedFace(font.Name);
        ASSERT_NE(intended, nullptr) << where << ": a face the layout does not name: " << font.Name.toStdString();
        const QStringList layoutFaces{font.Name, QString::fromLatin1(intended->standIn)};
        const auto isLayoutFace = [&](const QString &family) {
            return std::any_of(layoutFaces.begin(), layoutFaces.end(), [&](const QString &face) { return family.startsWith(face, Qt::CaseInsensitive); });
        };
        // The face as it draws a Latin capital, in the cut the caption is drawn in.
        const QList<QGlyphRun> latin = glyphRuns(drawn, QStringLiteral("M"));
        ASSERT_EQ(latin.size(), 1) << where;
        const QRawFont layoutFace = latin.front().rawFont();
        ASSERT_TRUE(isLayoutFace(layoutFace.familyName()))
            << where << ": drawn in " << layoutFace.familyName().toStdString() << ", not in "
            << layoutFaces.join(QStringLiteral(" or ")).toStdString();
        for (const QGlyphRun &run : glyphRuns(drawn, text))
            EXPECT_FALSE(run.glyphIndexes().contains(0u))
                << where << ": " << run.rawFont().familyName().toStdString() << " draws an empty box";
        for (const char32_t c : distinctLetters(text)) {
            for (const QGlyphRun &run : glyphRuns(drawn, QString::fromUcs4(&c, 1))) {
                const QRawFont face = run.rawFont();
                EXPECT_FALSE(run.glyphIndexes().contains(0u))
                    << where << ": " << codePoint(c) << " is an empty box: no installed face has it (install " << packageFor(c) << ")";
                if (layoutFace.supportsCharacter(c)) {
                    EXPECT_TRUE(isLayoutFace(face.familyName())) << where << ": " << codePoint(c) << " is drawn in "
                                                                 << face.familyName().toStdString() << ", though "
                                                                 << layoutFace.familyName().toStdString() << " has it";
                } else {
                    EXPECT_TRUE(face.supportsCharacter(c)) << where << ": " << codePoint(c) << " in "
                                                           << face.familyName().toStdString() << ", which lacks it";
                }
            }
        }
    }

    // A label of fixed size holds its text within its box; an auto-sized one grows to the right
    // up to its parent's edge or the first control beside it.
    Fit labelFit(const TLabel *label, const QString &text)
    {
        const TFont font = label->Font();
        const QFont drawn = font.toQFont(text);
        expectDrawnFaces(nameOf(label), font, drawn, text);
        const int extent = textExtent(QFontMetrics(drawn), text);
        // Until an auto-sized label is measured its box is this bound, and only that much is repainted.
        if (label->AutoSize()) {
            EXPECT_GE(font.widthBound(text), extent) << language.toStdString() << ": " << nameOf(label).toStdString()
                                                     << " \"" << text.toStdString() << "\" covers more than its bound";
        }
        Fit fit{nameOf(label), text, extent, label->Width(), QStringLiteral("its box")};
        if (label->AutoSize())
            autoSizedRoom(label, fit);
        // The surface paints labels scaled: the text and its room shrink alike, each to whole pixels.
        fit.needed = int(std::ceil(fit.needed * zoom - 1e-9));
        fit.room = int(std::floor(fit.room * zoom + 1e-9));
        return fit;
    }

    // An auto-sized label grows to the right up to its parent's edge, the first control beside it
    // or the window's edge.
    void autoSizedRoom(const TLabel *label, Fit &fit)
    {
        const QRect box = label->BoundsRect();
        fit.room = label->Parent()->Width() - box.left();
        fit.what = QStringLiteral("its parent %1").arg(label->Parent()->Name());
        for (const TComponent *component : form->Components()) {
            const auto *other = dynamic_cast<const TControl *>(component);
            if (!other || other == label || other->Parent() != label->Parent() || !other->Visible())
                continue;
            const QRect beside = other->BoundsRect();
            if (beside.bottom() < box.top() || beside.top() > box.bottom() || beside.right() < box.left())
                continue;
            // A control that starts left of the label and reaches into it leaves it no room at all.
            const int room = std::max(beside.left(), box.left()) - box.left();
            if (room < fit.room) {
                fit.room = room;
                fit.what = nameOf(other);
            }
        }
        const int windowRoom = kWindow.right() + 1 - inWindow(label).left();
        if (windowRoom < fit.room) {
            fit.room = windowRoom;
            fit.what = QStringLiteral("the window");
        }
    }

    // A button's caption keeps the margins its style puts between a caption and the frame. Asked
    // without a caption, since the style would also widen a captioned button to a minimum width.
    // The widget is measured as it is drawn: its font at the zoom, its zoomed width, the style's
    // margins unzoomed.
    Fit buttonFit(const TButton *button)
    {
        auto *widget = static_cast<QPushButton *>(button->widget());
        expectDrawnFaces(button->Name(), button->Font(), widget->font(), button->Caption());
        QStyleOptionButton option;
        option.initFrom(widget);
        const int margins = widget->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), widget).width();
        return {button->Name(), button->Caption(), textExtent(QFontMetrics(widget->font()), button->Caption()),
                widget->width() - margins, QStringLiteral("its frame and margins")};
    }

    std::vector<Fit> everyCaption()
    {
        std::vector<Fit> fits;
        for (const TComponent *component : form->Components()) {
            if (const auto *label = dynamic_cast<const TLabel *>(component); label && !label->Caption().isEmpty())
                fits.push_back(labelFit(label, label->Caption()));
            if (const auto *button = dynamic_cast<const TButton *>(component); button && !button->Caption().isEmpty())
                fits.push_back(buttonFit(button));
            const auto *control = dynamic_cast<const TControl *>(component);
            if (control && control->Visible() && !kWindow.contains(inWindow(control)))
                ADD_FAILURE() << language.toStdString() << ": " << nameOf(control).toStdString() << " lies outside the window";
        }
        // The dates follow the language's regional format; the table's boxes must hold the widest.
        const QString date = hiscore::dateTimeText(hiscore::toDateTimeValue(kWidestDate), QLocale(language));
        for (const TLabel *label : {form->date1, form->date2, form->date3, form->date4, form->date5})
            fits.push_back(labelFit(label, date));
        return fits;
    }

    QString language;
    qreal zoom = 1;

private:
    QTranslator m_catalogue;
};

TEST_P(TranslationFitTest, EveryCaptionFitsItsBoxItsParentAndItsNeighbours)
{
    const std::vector<Fit> fits = everyCaption();
    ASSERT_FALSE(fits.empty());
    for (const Fit &fit : fits)
        EXPECT_GE(fit.spare(), 0) << language.toStdString() << ": " << fit.control.toStdString() << " \""
                                  << fit.text.toStdString() << "\" needs " << fit.needed << " px, " << fit.what.toStdString()
                                  << " leaves " << fit.room << ": " << -fit.spare() << " px missing";
    const Fit &tightest = *std::min_element(fits.begin(), fits.end(), [](const Fit &a, const Fit &b) { return a.spare() < b.spare(); });
    const std::string line = tightest.control.toStdString() + " \"" + tightest.text.toStdString() + "\", " +
                             std::to_string(tightest.spare()) + " px spare";
    RecordProperty("tightest", line);
    std::cout << "tightest fit, " << language.toStdString() << " at zoom " << zoom << ": " << line << std::endl;
}

// The languages above come from the program's resources: a catalogue moved elsewhere would leave
// English alone measured.
TEST(TranslationFitCatalogues, TheProgramCarriesGerman)
{
    const std::vector<std::string> languages = shippedLanguages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "de"), languages.end());
}

INSTANTIATE_TEST_SUITE_P(TranslationFit, TranslationFitTest, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace
