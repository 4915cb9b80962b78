// Every language's captions fit the window's fixed layout, measured in the faces the window resolves.
#include "FormFixture.h"

#include "hiscore/DateTime.h"
#include "ui/FontFaces.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTranslator>
#include <algorithm>
#include <iostream>

namespace {

constexpr QRect kWindow{0, 0, 803, 713};
// The best total a game can reach: fifteen hits, each before the clock's first tick.
constexpr quint16 kBestTotal = 15 * 1050;
// The latest date and time the hall of fame shows, with two-digit fields wherever a format has them.
const QDateTime kWidestDate{QDate(2099, 12, 28), QTime(23, 58, 58)};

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
        }
        // The window is made in the language, as a start on the player's desktop makes it.
        createForm();
        show();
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
        FormFixture::TearDown();
    }

    // The text's face: the one the layout names or a stand-in of it, never a fallback of the system;
    // and it has every letter of the text, which is measured and drawn in it alone.
    void expectLayoutFace(const QString &control, const TFont &font, const QFont &drawn, const QString &text)
    {
        const QString family = QFontInfo(drawn).family();
        const QFontMetrics metrics(drawn);
        QString missing;
        for (char32_t c : text.toUcs4())
            if (!metrics.inFontUcs4(c) && !missing.contains(QString::fromUcs4(&c, 1)))
                missing += QString::fromUcs4(&c, 1);
        EXPECT_TRUE(missing.isEmpty()) << language.toStdString() << ": " << control.toStdString() << " \"" << text.toStdString()
                                       << "\": " << family.toStdString() << " has no glyph for \""
                                       << missing.toStdString() << "\"";
        QStringList faces{font.Name};
        for (const TFontFace &face : windowFontFaces())
            if (face.name == font.Name)
                faces += face.standIns;
        EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [&](const QString &face) { return family.startsWith(face, Qt::CaseInsensitive); }))
            << language.toStdString() << ": " << control.toStdString() << " is drawn in " << family.toStdString()
            << ", not in " << faces.join(QStringLiteral(" or ")).toStdString();
    }

    // A label of fixed size holds its text within its box; an auto-sized one grows to the right
    // up to its parent's edge or the first control beside it.
    Fit labelFit(const TLabel *label, const QString &text)
    {
        const TFont font = label->Font();
        const QFont drawn = font.toQFont(text);
        expectLayoutFace(nameOf(label), font, drawn, text);
        Fit fit{nameOf(label), text, textExtent(QFontMetrics(drawn), text), label->Width(), QStringLiteral("its box")};
        if (!label->AutoSize())
            return fit;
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
        return fit;
    }

    // A button's caption keeps the margins its style puts between a caption and the frame. Asked
    // without a caption, since the style would also widen a captioned button to a minimum width.
    Fit buttonFit(const TButton *button)
    {
        auto *widget = static_cast<QPushButton *>(button->widget());
        expectLayoutFace(button->Name(), button->Font(), widget->font(), button->Caption());
        QStyleOptionButton option;
        option.initFrom(widget);
        const int margins = widget->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), widget).width();
        return {button->Name(), button->Caption(), textExtent(QFontMetrics(widget->font()), button->Caption()),
                button->Width() - margins, QStringLiteral("its frame and margins")};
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
    std::cout << "tightest fit, " << language.toStdString() << ": " << line << std::endl;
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
