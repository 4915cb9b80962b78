// Masked pictures kept as they show on white, so that handing one out costs no drawing.
#include "toolkit/TImageList.h"

#include <QPainter>

void TImageList::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_onWhite.clear();
}

int TImageList::AddMasked(const QImage &picture, QColor maskColor)
{
    QImage onWhite = picture.convertToFormat(QImage::Format_RGB32);
    if (onWhite.size() != QSize(m_width, m_height)) {
        QImage canvas(m_width, m_height, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter(&canvas).drawImage(0, 0, onWhite);
        onWhite = canvas;
    }
    // Transparent pixels show the white beneath; with white as the mask colour nothing changes
    // and the list shares the caller's pixels.
    const QRgb transparent = maskColor.rgb() | 0xFF000000u;
    const QRgb white = 0xFFFFFFFFu;
    if (transparent != white) {
        for (int y = 0; y < onWhite.height(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(onWhite.constScanLine(y));
            for (int x = 0; x < onWhite.width(); ++x)
                if (in[x] == transparent)
                    reinterpret_cast<QRgb *>(onWhite.scanLine(y))[x] = white;
        }
    }
    m_onWhite.push_back(std::move(onWhite));
    return Count() - 1;
}

bool TImageList::GetBitmap(int index, TBitmap *bitmap) const
{
    if (index < 0 || index >= Count() || !bitmap)
        return false;
    // Filling with white and drawing through the mask gives exactly the picture on white.
    bitmap->image() = m_onWhite[size_t(index)];
    bitmap->Changed();
    return true;
}
