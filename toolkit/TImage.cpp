// Image controls: unscaled, opaque, cut to the control's box; the double-density picture on dense screens.
#include "toolkit/TImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// A picture drawn pixel for pixel is drawn a band of whole rows at a time: the pixels to draw may
// be read into a buffer for the moment, and a band's buffer is a fraction of the whole picture's.
constexpr int kBandBytes = 32 * 1024;

void drawInBands(QPainter &painter, const QRectF &box, const TBitmap &bitmap, const QImage &picture)
{
    const int rows = std::max(1, kBandBytes / int(picture.bytesPerLine()));
    const qreal perRow = box.height() / picture.height();
    for (int top = 0; top < picture.height(); top += rows) {
        const int count = std::min(rows, picture.height() - top);
        // Over the picture's own rows: the const constructor neither copies nor touches them.
        const QImage band(picture.constScanLine(top), picture.width(), count, picture.bytesPerLine(), picture.format());
        painter.drawImage(QRectF(box.x(), box.y() + top * perRow, box.width(), count * perRow), bitmap.forDrawing(band));
    }
}

} // namespace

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
            if (ratio == 2) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                drawInBands(painter, box, *bitmap, dense);
            } else {
                // Scaled smoothly, every pixel mixes its neighbours: in bands their edges would show.
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(box, bitmap->forDrawing(dense));
            }
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            return;
        }
    }
    if (ratio == 1) {
        drawInBands(painter, box, *bitmap, bitmap->image());
        return;
    }
    if (zoom == 1) {
        painter.drawImage(QPoint(0, 0), bitmap->forDrawing(bitmap->image()));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(box, bitmap->forDrawing(bitmap->image()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool TImage::isOpaque() const
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    return bitmap && bitmap->Width() >= Width() && bitmap->Height() >= Height();
}
