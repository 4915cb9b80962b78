// Image controls: unscaled, opaque, cut to the control's box; the double-density picture on dense screens.
#include "toolkit/TImage.h"

#include <QPainter>

TImage::TImage(TComponent *Owner) : TGraphicControl(Owner)
{
    m_picture.OnChange = [this] { Invalidate(); };
}

void TImage::Paint(QPainter &painter)
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    if (!bitmap || bitmap->image().isNull())
        return;
    // The picture's pixels per device pixel: the screen's density times the window's zoom. Above 1
    // the double-density picture goes into the same box; other than 2 (1.5, say), scaled smoothly
    // so that it stays clean, and so is the plain picture reduced at a zoom.
    const qreal zoom = painter.worldTransform().m11();
    const qreal ratio = (painter.device() ? painter.device()->devicePixelRatio() : 1.0) * zoom;
    const QRectF box(0, 0, bitmap->Width(), bitmap->Height());
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (ratio > 1) {
        const QImage &dense = bitmap->doubleDensity();
        if (!dense.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 2);
            painter.drawImage(box, dense);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            bitmap->doubleDensityDrawn();
            return;
        }
    }
    if (zoom == 1) {
        painter.drawImage(QPoint(0, 0), bitmap->image());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1);
    painter.drawImage(box, bitmap->image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool TImage::isOpaque() const
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    return bitmap && bitmap->Width() >= Width() && bitmap->Height() >= Height();
}
