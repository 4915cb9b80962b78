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
#include <QMetaObject>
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

// A text as a box with a character rule keeps it: composed, the refused characters taken out, and
// past the limit the characters just before the cursor (those just typed or pasted) left out.
struct RuledText {
    QString text;
    int cursor = 0;
    QStringList refused;
};

RuledText applyRule(const QString &text, int cursor, const std::function<bool(char32_t)> &accepts, int maxLength)
{
    RuledText ruled;
    auto kept = [&](const QString &part, QStringList *refused) {
        QList<char32_t> chars;
        for (char32_t c : part.normalized(QString::NormalizationForm_C).toUcs4()) {
            if (accepts(c))
                chars.append(c);
            else if (refused && !refused->contains(QString::fromUcs4(&c, 1)))
                refused->append(QString::fromUcs4(&c, 1));
        }
        return chars;
    };
    QList<char32_t> chars = kept(text, &ruled.refused);
    // Composition may join a mark after the cursor to a letter before it: the cursor stays in the text.
    qsizetype at = std::min(kept(text.left(cursor), nullptr).size(), chars.size());
    if (const qsizetype over = chars.size() - maxLength; over > 0) {
        const qsizetype from = std::max<qsizetype>(0, at - over);
        chars.remove(from, at - from);
        at = from;
        chars.resize(std::min<qsizetype>(chars.size(), maxLength));
    }
    ruled.text = QString::fromUcs4(chars.constData(), chars.size());
    ruled.cursor = int(QString::fromUcs4(chars.constData(), at).size());
    return ruled;
}

} // namespace

// Qt asks it of every change the player makes; a text it rewrites replaces the change.
class CharacterRuleValidator : public QValidator {
public:
    CharacterRuleValidator(TEdit *edit, QObject *parent) : QValidator(parent), m_edit(edit) {}

    State validate(QString &input, int &pos) const override
    {
        const RuledText ruled = applyRule(input, pos, m_edit->m_accepts, m_edit->m_maxLength);
        input = ruled.text;
        pos = ruled.cursor;
        if (!ruled.refused.isEmpty() && !m_edit->m_settingText)
            m_edit->noteRefused(ruled.refused);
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
          auto *edit = new FlatLineEdit;
          edit->setMaxLength(m_maxLength);
          edit->setText(m_text);
          applyCharacterRule(edit);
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
        m_text = m_accepts ? applyRule(text, int(text.size()), m_accepts, m_maxLength).text : text.left(m_maxLength);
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
        applyCharacterRule(lineEdit());
    else
        setText(m_text);
}

void TEdit::setCharacterRule(std::function<bool(char32_t)> accepts)
{
    m_accepts = std::move(accepts);
    if (hasWidget())
        applyCharacterRule(lineEdit());
    else
        setText(m_text);
}

void TEdit::applyCharacterRule(QLineEdit *edit)
{
    delete edit->validator();
    if (!m_accepts) {
        edit->setMaxLength(m_maxLength);
        return;
    }
    // The rule counts composed characters; the line edit's own limit would count a letter and its
    // combining mark as two, and cut the mark before the rule could compose them.
    edit->setMaxLength(32767);
    edit->setValidator(new CharacterRuleValidator(this, edit));
    m_settingText = true;
    edit->setText(edit->text());
    m_settingText = false;
}

void TEdit::noteRefused(const QStringList &refused)
{
    // Qt may judge one edit more than once: what it refused is told once, after the edit.
    const bool first = m_refused.isEmpty();
    for (const QString &character : refused) {
        if (!m_refused.contains(character))
            m_refused.append(character);
    }
    if (!first)
        return;
    QMetaObject::invokeMethod(lineEdit(), [this] {
        const QStringList told = std::exchange(m_refused, {});
        if (OnRefuse)
            TApplication::handleEvent([&] { OnRefuse(this, told); });
    }, Qt::QueuedConnection);
}

