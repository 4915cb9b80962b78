// The widget behind a form or group box, which paints its painted controls and routes their clicks.
#pragma once

#include <QColor>
#include <QWidget>

class TGraphicControl;
class TWinControl;

// The widget behind a form or group box: fills its colour, paints the painted children in order
// and delivers their clicks.
class ControlSurface : public QWidget {
public:
    ControlSurface(TWinControl *control, QColor color, QWidget *parent = nullptr);

    TWinControl *control() const { return m_control; }
    QColor color() const { return m_color; }
    void setColor(QColor color);
    void setFramed(bool framed) { m_framed = framed; }
    void updateMouseTracking();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TWinControl *m_control;
    QColor m_color;
    bool m_framed = false;
    TGraphicControl *m_pressed = nullptr;
};
