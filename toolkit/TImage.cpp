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
    // Dense screens draw the double-density picture into the same logical box; a ratio other
    // than 2 (1.5, say) scales it, smoothly so that it stays clean.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio > 1) {
        const QImage &dense = bitmap->doubleDensity();
        if (!dense.isNull()) {
            const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 2);
            painter.drawImage(QRectF(0, 0, bitmap->Width(), bitmap->Height()), dense);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            bitmap->doubleDensityDrawn();
            return;
        }
    }
    painter.drawImage(QPoint(0, 0), bitmap->image());
}

bool TImage::isOpaque() const
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    return bitmap && bitmap->Width() >= Width() && bitmap->Height() >= Height();
}
