// Forms: fixed single frame, placement in the screen's free area, the zoom that fits it, and the once-only OnShow.
#include "toolkit/TForm.h"

#include "toolkit/ControlSurface.h"
#include "toolkit/TApplication.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

class FormWindow : public ControlSurface {
public:
    explicit FormWindow(TForm *form) : ControlSurface(form, formWhite()), m_form(form)
    {
        // System menu, minimise and close; no maximise, as the size is fixed.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // A press goes to the control under the mouse or with the focus, not to the form: the
        // form sees them all on their way.
        if (QCoreApplication *application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin) && m_form->OnPress) {
            const auto *control = qobject_cast<const QWidget *>(watched);
            if (control && control->window() == this)
                TApplication::handleEvent([this] { m_form->OnPress(m_form); });
        }
        return ControlSurface::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        mapBackingStoreOnce();
        ControlSurface::paintEvent(event);
        m_form->firstFramePainted();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        int key = event->key();
        // The handler moves by the description's numbers, which a right-to-left window mirrors:
        // the arrow that points left on the screen goes the way Right goes in the description.
        if (m_form->UseRightToLeftAlignment() && (key == Qt::Key_Left || key == Qt::Key_Right))
            key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
        if (m_form->OnKeyDown)
            TApplication::handleEvent([&] { m_form->OnKeyDown(m_form, key, event->modifiers()); });
        if (key != 0)
            ControlSurface::keyPressEvent(event);
    }

private:
    // The first frame writes every page of the new backing store, and each first write to a page
    // faults. On a virtual machine a fault costs more than the page, and pages mapped in one call
    // cost a fraction of that (bench/page_faults; the figures are in docs/performance.md).
    void mapBackingStoreOnce()
    {
        if (std::exchange(m_backingStoreMapped, true))
            return;
        QBackingStore *store = backingStore();
        const auto *image = store ? dynamic_cast<const QImage *>(store->paintDevice()) : nullptr;
        if (!image || image->isNull())
            return;
        const auto pixels = reinterpret_cast<std::uintptr_t>(image->constBits());
        const auto firstPage = pixels & ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
        // Kernels before 5.14 refuse it, and the paint maps the pages as before.
        madvise(reinterpret_cast<void *>(firstPage), pixels + image->sizeInBytes() - firstPage, MADV_POPULATE_WRITE);
    }

    TForm *m_form;
    bool m_backingStoreMapped = false;
};

TForm::TForm(TComponent *Owner) : TWinControl(Owner, new FormWindow(this))
{
    setVisible(false);
    setFont(defaultFont());
    // The language's direction, which the loaded catalogues gave the application.
    setBiDiMode(QGuiApplication::layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight);
}

TForm::~TForm()
{
    destroyComponents();
}

QString TForm::Caption() const
{
    return widget()->windowTitle();
}

void TForm::setCaption(const QString &caption)
{
    widget()->setWindowTitle(caption);
}

void TForm::setClientSize(int width, int height)
{
    setBounds(Left(), Top(), width, height);
}

QColor TForm::Color() const
{
    return static_cast<ControlSurface *>(widget())->color();
}

void TForm::setColor(QColor color)
{
    static_cast<ControlSurface *>(widget())->setColor(color);
}

void TForm::boundsChanged(const QRect &old)
{
    widget()->setFixedSize(zoomed(QRect(0, 0, Width(), Height())).size());
    if (UseRightToLeftAlignment() && old.width() != Width())
        mirrorChildren();
}

void TForm::zoomChanged()
{
    boundsChanged(BoundsRect());
    TWinControl::zoomChanged();
    widget()->update();
}

void TForm::visibilityChanged()
{
    if (m_showing)
        return;
    if (Visible())
        Show();
    else
        widget()->hide();
}

void TForm::Show()
{
    std::exception_ptr showError;
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (OnShow)
            showError = TApplication::runHandler([this] { OnShow(this); });
    }
    m_showing = true;
    setVisible(true);
    m_showing = false;
    if (!widget()->isVisible()) {
        if (m_fitToScreen) {
            fitScreen();
            // A window manager tells the frame's size only once it has framed the window, by its
            // first frame: that frame may leave the window too little room.
            afterFirstFrame([this] { refitScreen(); });
        }
        if (m_desktopCenter)
            placeOnDesktop();
        widget()->show();
    }
    if (!m_firstFrameShown)
        QTimer::singleShot(1000, widget(), [this] { runFirstFrameJobs(); });
    // An error in OnShow does not keep the window from showing; the box comes over it.
    if (showError)
        TApplication::showException(showError);
}

void TForm::afterFirstFrame(std::function<void()> job)
{
    if (m_firstFrameShown)
        TApplication::handleEvent(job);
    else
        m_firstFrameJobs.push_back(std::move(job));
}

void TForm::firstFramePainted()
{
    if (m_firstFrameShown || m_firstFrameQueued)
        return;
    m_firstFrameQueued = true;
    // Queued, so the frame is flushed to the screen before the jobs run.
    QMetaObject::invokeMethod(widget(), [this] { runFirstFrameJobs(); }, Qt::QueuedConnection);
}

void TForm::runFirstFrameJobs()
{
    if (std::exchange(m_firstFrameShown, true))
        return;
    for (const auto &job : std::exchange(m_firstFrameJobs, {}))
        TApplication::handleEvent(job);
}

void TForm::Close()
{
    widget()->close();
}

void TForm::placeOnDesktop()
{
    QWidget *window = widget();
    window->winId(); // the native window tells the frame's size once it exists
    QWindow *handle = window->windowHandle();
    const QScreen *screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centred in what the panels leave free, so that none of them covers a part of it.
    const QRect free = screen->availableGeometry();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const int frameWidth = window->width() + frame.left() + frame.right();
    const int frameHeight = window->height() + frame.top() + frame.bottom();
    const int left = std::max(0, (free.width() - frameWidth) / 2);
    const int top = std::max(0, (free.height() - frameHeight) / 2);
    const QPoint corner(free.left() + left, free.top() + top);
    // Once framed, a widget's move goes by the frame's size as Qt last knew it, which the manager
    // may have changed since (then the frame lands under the panel); the window's own frame
    // position does not.
    if (handle && window->isVisible())
        handle->setFramePosition(corner);
    else
        window->move(corner);
}

bool TForm::fitScreen()
{
    QWidget *window = widget();
    window->winId();
    QWindow *handle = window->windowHandle();
    const QScreen *screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
    if (!screen || Width() <= 0 || Height() <= 0)
        return false;
    if (handle && !std::exchange(m_screenWatched, true))
        // Queued: the move that brought the window there would undo a new size and place given now.
        QObject::connect(handle, &QWindow::screenChanged, window, [this] { refitScreen(); }, Qt::QueuedConnection);
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QRect free = screen->availableGeometry();
    const qreal fit = std::min(qreal(free.width() - frame.left() - frame.right()) / Width(),
                               qreal(free.height() - frame.top() - frame.bottom()) / Height());
    // In fortieths, so that the tiles and icons keep whole pixels.
    qreal zoom = fit >= 1 ? 1 : std::floor(fit * 40) / 40;
    if (zoom < kLeastZoom) {
        zoom = kLeastZoom;
        tellTooSmall();
    }
    if (zoom == m_zoom)
        return false;
    m_zoom = zoom;
    zoomChanged();
    return true;
}

void TForm::refitScreen()
{
    if (!m_fitToScreen)
        return;
    // A window manager frames a new window a moment after it is mapped, at times after its first
    // frame: until then its frame's size is not known. Where no manager frames it, this ends soon.
    const QWindow *handle = widget()->windowHandle();
    if (handle && handle->frameMargins().isNull() && m_framePolls < kFramePolls) {
        ++m_framePolls;
        QTimer::singleShot(50, widget(), [this] { refitScreen(); });
        return;
    }
    const bool zoomChanged = fitScreen();
    // Placed before its frame was known, the frame may reach under a panel. The widget's own frame
    // geometry may still go by the frame it had before the manager framed it (none); the window's
    // goes by the frame the manager last told.
    const bool inFreeArea = handle && handle->screen() && handle->screen()->availableGeometry().contains(handle->frameGeometry());
    if (m_desktopCenter && (zoomChanged || !inFreeArea))
        placeOnDesktop();
}

void TForm::tellTooSmall()
{
    if (std::exchange(m_toldTooSmall, true))
        return;
    afterFirstFrame([this] {
        TApplication::prepareQtTexts();
        auto *box = new QMessageBox(
            QMessageBox::Information, Caption(),
            //: Shown once when even the smallest readable size of the window is larger than the screen.
            QCoreApplication::translate("TForm", "This screen is too small for the whole window: it is shown as small "
                                                 "as its text can still be read, and part of it may lie off the screen."),
            QMessageBox::Ok, widget());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    });
}
