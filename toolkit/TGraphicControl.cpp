// Painted controls: kept in their windowed parent's painting order and repainted through it.
#include "toolkit/TGraphicControl.h"

#include "toolkit/Accessibility.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/TWinControl.h"

TGraphicControl::~TGraphicControl()
{
    forgetAccessible(this);
    setParent(nullptr);
}

void TGraphicControl::setAccessibleName(const QString &name)
{
    m_accessibleName = name;
    announceNameChange(this);
}

void TGraphicControl::setParent(TWinControl *parent)
{
    if (parent == Parent())
        return;
    Invalidate();
    if (Parent())
        Parent()->removePainted(this);
    TControl::setParent(parent);
    if (parent)
        parent->insertPainted(this);
    Invalidate();
}

void TGraphicControl::setCursor(Qt::CursorShape cursor)
{
    m_cursor = cursor;
    if (Parent())
        if (auto *surface = dynamic_cast<ControlSurface *>(Parent()->clientWidget()))
            surface->updateMouseTracking();
}

void TGraphicControl::Invalidate()
{
    Invalidate(QRect(QPoint(0, 0), m_bounds.size()));
}

void TGraphicControl::Invalidate(const QRect &area)
{
    // What a control paints is not mirrored: the area lies in its box as shown.
    const QRect shown = shownInParent(m_bounds);
    if (Visible())
        repaintParent(area.translated(shown.topLeft()) & shown);
}

void TGraphicControl::repaintParent(const QRect &parentArea)
{
    if (Parent())
        if (QWidget *surface = Parent()->clientWidget())
            // Between pixels at a zoom, a box's edge pixels show some of it too.
            surface->update(Zoom() == 1 ? parentArea : Parent()->zoomed(parentArea).adjusted(-1, -1, 1, 1));
}

void TGraphicControl::visibilityChanged()
{
    // Shown or hidden, what lies in the box changes.
    repaintParent(shownInParent(m_bounds));
    announceShowingChanges(Parent());
}

void TGraphicControl::boundsChanged(const QRect &old)
{
    if (Visible())
        repaintParent(shownInParent(old) | shownInParent(m_bounds));
}
