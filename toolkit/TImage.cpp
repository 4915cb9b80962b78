// Image controls: unscaled, opaque, cut to the control's box.
#include "toolkit/TImage.h"

#include <QPainter>

TImage::TImage(TComponent *Owner) : TGraphicControl(Owner)
{
    m_picture.OnChange = [this] { Invalidate(); };
}

void TImage::Paint(QPainter &painter)
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    if (bitmap && !bitmap->image().isNull())
        painter.drawImage(QPoint(0, 0), bitmap->image());
}

bool TImage::isOpaque() const
{
    const TBitmap *bitmap = m_picture.bitmapIfAny();
    return bitmap && bitmap->Width() >= Width() && bitmap->Height() >= Height();
}
