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

namespace {

class GroupBoxSurface : public ControlSurface {
public:
    explicit GroupBoxSurface(TWinControl *control) : ControlSurface(control, Qt::white)
    {
        setFramed(true);
    }
};

// A line edit with a flat one-pixel border that selects its whole text whenever it takes the focus.
class FlatLineEdit : public QLineEdit {
public:
    explicit FlatLineEdit(const TEdit *edit) : m_edit(edit)
    {
        setFrame(false);
        setTextMargins(2, 0, 2, 0);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (m_edit->AutoSelect())
            selectAll();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const TEdit *m_edit;
};

// A check box that fills its background (TCheckBox makes it white), so that it hides what lies beneath it.
class OpaqueCheckBox : public QCheckBox {
public:
    OpaqueCheckBox() { setAutoFillBackground(true); }
};

} // namespace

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
    palette.setColor(QPalette::Window, Qt::white);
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
          auto *edit = new FlatLineEdit(this);
          edit->setMaxLength(m_maxLength);
          edit->setText(m_text);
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
    if (hasWidget())
        lineEdit()->setText(text);
    else
        m_text = text.left(m_maxLength);
}

int TEdit::MaxLength() const
{
    return hasWidget() ? lineEdit()->maxLength() : m_maxLength;
}

void TEdit::setMaxLength(int maxLength)
{
    m_maxLength = maxLength > 0 ? maxLength : 32767;
    if (hasWidget())
        lineEdit()->setMaxLength(m_maxLength);
    else
        m_text.truncate(m_maxLength);
}

QString TEdit::SelText() const
{
    return hasWidget() ? lineEdit()->selectedText() : QString();
}
