// Image controls: unscaled, opaque, cut to the control's box; the double-density picture on dense screens.
#include "toolkit/TImage.h"

#include <QPainter>
#include <cmath>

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
    const QTransform &world = painter.worldTransform();
    const qreal zoom = world.m11();
    const qreal density = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const qreal ratio = density * zoom;
    // From a whole device pixel, the one where the box's clip starts: where its corner falls
    // between pixels (an icon at 10 at a scale of 1.25), the picture stays as sharp as on whole ones.
    const QPointF corner = world.map(QPointF(0, 0)) * density;
    const QPointF onPixel(std::floor(corner.x() + 0.5), std::floor(corner.y() + 0.5));
    const QRectF box(world.inverted().map(onPixel / density), QSizeF(bitmap->Width(), bitmap->Height()));
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (ratio > 1) {
        const QImage &dense = bitmap->doubleDensity();
        if (!dense.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 2);
            painter.drawImage(box, bitmap->forDrawing(dense));
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            return;
        }
    }
    if (zoom == 1) {
        painter.drawImage(QPoint(0, 0), bitmap->forDrawing(bitmap->image()));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1);
    painter.drawImage(box, bitmap->forDrawing(bitmap->image()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool TImage::isOpaque() const
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    return bitmap && bitmap->Width() >= Width() && bitmap->Height() >= Height();
}
