// The windowed controls of the layout: group box, button, check box and edit box.
#pragma once

#include "toolkit/TWinControl.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// A white, captionless box with a frame; it paints the controls it holds.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent *Owner);
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent *Owner);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // Presses the button as a click would, when it is enabled.
    void Click() override;
    // Keys that press the button anywhere in its window, while it is visible and enabled.
    void setShortCuts(const QList<QKeySequence> &keys);

private:
    QPushButton *button() const;
    QString m_caption;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent *Owner);

    bool Checked() const;
    void setChecked(bool checked);

private:
    QCheckBox *checkBox() const;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent *Owner);

    // What a text rule makes of the box's text: the text as the box then holds it, and the distinct
    // characters it left out, in the order they came.
    struct Rewritten {
        QString text;
        QStringList refused;
    };
    // Rewrites what the player types, composes (an input method's committed text; its preedit is
    // not the box's text yet) or pastes, as the box shows it. The rule is given the whole text, so
    // that it may read an entered letter in its context. With a rule, MaxLength counts the
    // characters of the rewritten text; an edit that would pass it keeps the longest start of what
    // was entered before the cursor that fits, so a letter's rewriting is kept whole or not at all.
    void setTextRule(std::function<Rewritten(const QString &text)> rule);
    // What the rule left out of one edit by the player, heard once for that edit.
    std::function<void(TObject *Sender, const QStringList &refused)> OnRefuse;

    QString Text() const;
    void setText(const QString &text);
    int MaxLength() const;
    void setMaxLength(int maxLength);
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }
    QString SelText() const;

private:
    friend class TextRuleValidator;
    QLineEdit *lineEdit() const;
    void applyTextRule(QLineEdit *edit);
    void reportRefusal();
    bool m_autoSelect = true;
    bool m_settingText = false;
    std::function<Rewritten(const QString &)> m_rule;
    // What the validator left out of the edit under way; said once the edit has changed the text.
    QStringList m_pendingRefusal;
    // Kept here until the line edit is made.
    QString m_text;
    int m_maxLength = 32767;
};
