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

    // The characters the box takes, judged on composed text (NFC), so that "o" and a combining
    // double acute count as the "ő" they make. Others are refused as they are typed, composed or
    // pasted, and OnRefuse hears which; with a rule, MaxLength counts composed characters.
    void setCharacterRule(std::function<bool(char32_t)> accepts);
    // The distinct characters just refused, in the order they came.
    std::function<void(TObject *Sender, const QStringList &refused)> OnRefuse;

    QString Text() const;
    void setText(const QString &text);
    int MaxLength() const;
    void setMaxLength(int maxLength);

private:
    friend class CharacterRuleValidator;
    QLineEdit *lineEdit() const;
    void applyCharacterRule(QLineEdit *edit);
    void noteRefused(const QStringList &refused);
    bool m_settingText = false;
    std::function<bool(char32_t)> m_accepts;
    // Refused by the edit in hand, told once the edit is over.
    QStringList m_refused;
    // Kept here until the line edit is made.
    QString m_text;
    int m_maxLength = 32767;
};
