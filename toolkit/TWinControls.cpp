// Windowed controls over Qt widgets, with the focus and selection habits of the form library.
#include "toolkit/TWinControls.h"

#include "toolkit/ControlSurface.h"
#include "toolkit/TApplication.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QValidator>
#include <algorithm>
#include <utility>

namespace {

class GroupBoxSurface : public ControlSurface {
public:
    explicit GroupBoxSurface(TWinControl *control) : ControlSurface(control, formWhite())
    {
        setFramed(true);
    }
};

// A line edit with a flat one-pixel border that selects its whole text whenever it takes the focus.
class FlatLineEdit : public QLineEdit {
public:
    FlatLineEdit()
    {
        setFrame(false);
        setTextMargins(2, 0, 2, 0);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        selectAll();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A check box that fills its background (TCheckBox makes it white), so that it hides what lies beneath it.
class OpaqueCheckBox : public QCheckBox {
public:
    OpaqueCheckBox() { setAutoFillBackground(true); }
};

// A text as a box with a text rule keeps it, and where the cursor then stands.
struct RuledText {
    QString text;
    int cursor = 0;
    QStringList refused;
};

qsizetype characterCount(const QString &text)
{
    return text.toUcs4().size();
}

QString leftCharacters(const QList<uint> &chars, qsizetype count)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), count);
}

// Past the limit, the characters just before the cursor (those just typed, composed or pasted) are
// left out: as few as it takes for the rewritten text to fit, counted in typed characters, so that
// "Щ" is kept as the whole "Shch" or not at all.
RuledText applyRule(const QString &text, int cursor, const std::function<TEdit::Rewritten(const QString &)> &rule, int maxLength)
{
    const QList<uint> entered = text.left(cursor).toUcs4();
    const QString after = text.mid(cursor);
    auto withEntered = [&](qsizetype kept) { return rule(leftCharacters(entered, kept) + after); };
    TEdit::Rewritten kept = rule(text);
    qsizetype keptEntered = entered.size();
    if (characterCount(kept.text) > maxLength) {
        // The longest start of the entered text that fits: a longer start rewrites to no fewer characters.
        qsizetype low = 0, high = entered.size() - 1;
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (characterCount(withEntered(middle).text) <= maxLength)
                low = middle;
            else
                high = middle - 1;
        }
        keptEntered = low;
        const QStringList refused = kept.refused;
        kept = withEntered(keptEntered);
        kept.refused = refused;
    }
    RuledText ruled;
    const QList<uint> chars = kept.text.toUcs4();
    ruled.text = leftCharacters(chars, std::min<qsizetype>(chars.size(), maxLength));
    ruled.refused = kept.refused;
    // The cursor stays after what was entered; composition may join a mark after it to a letter before it.
    ruled.cursor = int(std::min(rule(leftCharacters(entered, keptEntered)).text.size(), ruled.text.size()));
    return ruled;
}

} // namespace

// Qt asks it of every change the player makes, and may ask again of the same text (the rewritten
// text is validated once more, and hasAcceptableInput asks too): it only notes what it left out,
// and the box says it once the edit has changed the text.
class TextRuleValidator : public QValidator {
public:
    TextRuleValidator(TEdit *edit, QObject *parent) : QValidator(parent), m_edit(edit) {}

    State validate(QString &input, int &pos) const override
    {
        const RuledText ruled = applyRule(input, pos, m_edit->m_rule, m_edit->m_maxLength);
        input = ruled.text;
        pos = ruled.cursor;
        if (!ruled.refused.isEmpty() && !m_edit->m_settingText)
            m_edit->m_pendingRefusal = ruled.refused;
        return Acceptable;
    }

private:
    TEdit *m_edit;
};

TGroupBox::TGroupBox(TComponent *Owner) : TWinControl(Owner, new GroupBoxSurface(this))
{
}

TButton::TButton(TComponent *Owner) : TWinControl(Owner, new QPushButton)
{
    button()->setAutoDefault(false);
    setTabStop(true);
    QObject::connect(button(), &QPushButton::clicked, [this] { TControl::Click(); });
}

QPushButton *TButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

void TButton::setCaption(const QString &caption)
{
    m_caption = caption;
    // Plain text: an ampersand is shown, not taken for an accelerator.
    QString text = caption;
    button()->setText(text.replace(QLatin1Char('&'), QLatin1String("&&")));
    fontTextChanged();
}

void TButton::Click()
{
    if (Enabled())
        TControl::Click();
}

void TButton::setShortCuts(const QList<QKeySequence> &keys)
{
    for (QShortcut *old : button()->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        delete old;
    for (const QKeySequence &key : keys) {
        // Parented to the button, Qt ignores the key while the button is hidden or disabled.
        auto *shortcut = new QShortcut(key, button(), nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, [this] {
            if (Visible())
                Click();
        });
    }
}

TCheckBox::TCheckBox(TComponent *Owner) : TWinControl(Owner, new OpaqueCheckBox)
{
    // The parent's white, behind the box.
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Window, formWhite());
    widget()->setPalette(palette);
    setTabStop(true);
}

QCheckBox *TCheckBox::checkBox() const
{
    return static_cast<QCheckBox *>(widget());
}

bool TCheckBox::Checked() const
{
    return checkBox()->isChecked();
}

void TCheckBox::setChecked(bool checked)
{
    checkBox()->setChecked(checked);
}

// A line edit lays out its text in the application's font as it is made, a font engine that
// nothing else on screen needs: it is made when the box is first shown.
TEdit::TEdit(TComponent *Owner)
    : TWinControl(Owner, [this] {
          TApplication::prepareQtTexts(); // its context menu
          auto *edit = new FlatLineEdit;
          edit->setMaxLength(m_maxLength);
          edit->setText(m_text);
          applyTextRule(edit);
          QObject::connect(edit, &QLineEdit::textChanged, [this] { reportRefusal(); });
          return edit;
      })
{
    setTabStop(true);
}

QLineEdit *TEdit::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString TEdit::Text() const
{
    return hasWidget() ? lineEdit()->text() : m_text;
}

void TEdit::setText(const QString &text)
{
    if (hasWidget()) {
        // What the program sets is its own: only what the player enters is refused aloud.
        m_settingText = true;
        lineEdit()->setText(text);
        m_settingText = false;
    } else {
        m_text = m_rule ? applyRule(text, int(text.size()), m_rule, m_maxLength).text : text.left(m_maxLength);
    }
}

int TEdit::MaxLength() const
{
    return m_maxLength;
}

void TEdit::setMaxLength(int maxLength)
{
    m_maxLength = maxLength > 0 ? maxLength : 32767;
    if (hasWidget())
        applyTextRule(lineEdit());
    else
        setText(m_text);
}

void TEdit::setTextRule(std::function<Rewritten(const QString &)> rule)
{
    m_rule = std::move(rule);
    if (hasWidget())
        applyTextRule(lineEdit());
    else
        setText(m_text);
}

void TEdit::reportRefusal()
{
    const QStringList refused = std::exchange(m_pendingRefusal, {});
    if (!refused.isEmpty() && OnRefuse)
        OnRefuse(this, refused);
}

void TEdit::applyTextRule(QLineEdit *edit)
{
    delete edit->validator();
    if (!m_rule) {
        edit->setMaxLength(m_maxLength);
        return;
    }
    // The rule counts rewritten characters; the line edit's own limit would count what was typed (a
    // letter and its combining mark as two) and cut it before the rule could rewrite it.
    edit->setMaxLength(32767);
    edit->setValidator(new TextRuleValidator(this, edit));
    m_settingText = true;
    edit->setText(edit->text());
    m_settingText = false;
}

