// A top-level window of fixed client size that paints its painted controls.
#pragma once

#include "toolkit/TWinControl.h"

#include <vector>

enum TPosition { poDesigned, poDesktopCenter };

using TKeyEvent = std::function<void(TObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;

class FormWindow;
class TGraphicControl;

class TForm : public TWinControl {
public:
    // Reads in the application's layout direction (QGuiApplication::layoutDirection), which the
    // language's catalogue sets.
    explicit TForm(TComponent *Owner);
    ~TForm() override;

    QString Caption() const;
    void setCaption(const QString &caption);
    // The client area; the frame around it is single and cannot be resized or maximised.
    void setClientSize(int width, int height);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    QColor Color() const;
    void setColor(QColor color);
    TPosition Position() const { return m_position; }
    void setPosition(TPosition position) { m_position = position; }
    // Where the window with its frame would not fit the free area of its screen (what the panels
    // leave), it shows whole at a zoom below 1, at start and on each screen it moves to; never
    // below kLeastZoom, under which its text cannot be read: the player is told so once.
    bool FitToScreen() const { return m_fitToScreen; }
    void setFitToScreen(bool fit) { m_fitToScreen = fit; }
    qreal Zoom() const override { return m_zoom; }
    static constexpr qreal kLeastZoom = 0.6;

    // Runs once, before the window first becomes visible.
    TNotifyEvent OnShow;
    // Keys pressed while the form itself has the focus (a tab stop form takes it like a control);
    // a handler that sets Key to 0 has used the key. A right-to-left form hands Left and Right
    // over swapped, so that a handler that moves by the description's numbers moves the way
    // the arrow points on the screen.
    TKeyEvent OnKeyDown;
    // Runs at each press of a mouse button, a key or a touch anywhere in the window, before the
    // control under it or with the focus takes it; for a press passed on from a control to its
    // parent, once more with each.
    TNotifyEvent OnPress;

    // Shows the window: OnShow on the first call, then the placement, then the window itself.
    void Show();
    void Close();

    // Runs job once the window's first frame has gone to the screen, or a second after Show when
    // no frame comes (a window mapped on a hidden workspace), so that work the first frame does
    // not show waits for it. An error in a job ends in the error box. Called after that, it runs
    // job at once.
    void afterFirstFrame(std::function<void()> job);
    bool firstFrameShown() const { return m_firstFrameShown; }

protected:
    void boundsChanged(const QRect &old) override;
    void zoomChanged() override;
    void visibilityChanged() override;

private:
    friend class FormWindow;
    friend void announce(TForm *window, const QString &message);
    void placeOnDesktop();
    // Takes the zoom at which the window fits its screen; true when that changed it.
    bool fitScreen();
    void refitScreen();
    void tellTooSmall();
    void firstFramePainted();
    void runFirstFrameJobs();

    std::vector<std::function<void()>> m_firstFrameJobs;
    bool m_firstFrameQueued = false;
    bool m_firstFrameShown = false;
    bool m_shownBefore = false;
    bool m_showing = false;
    TPosition m_position = poDesigned;
    bool m_fitToScreen = false;
    bool m_toldTooSmall = false;
    bool m_screenWatched = false;
    static constexpr int kFramePolls = 20;
    int m_framePolls = 0;
    qreal m_zoom = 1;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The painted notification that announce speaks through, Qt having no announcement event yet;
    // its owner is the form.
    TGraphicControl *m_announcer = nullptr;
#endif
};
