// Masked pictures kept as they show on white, so that handing one out costs no drawing.
#include "toolkit/TImageList.h"

#include <QPainter>

namespace {

// The picture as drawing it through its mask onto a white box of the given size leaves it.
QImage onWhiteBox(const QImage &picture, QColor maskColor, QSize box)
{
    QImage onWhite = picture.convertToFormat(QImage::Format_RGB32);
    if (onWhite.size() != box) {
        QImage canvas(box, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter(&canvas).drawImage(0, 0, onWhite);
        onWhite = canvas;
    }
    // Transparent pixels show the white beneath; with white as the mask colour nothing changes
    // and the list shares the caller's pixels without reading them.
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
    return onWhite;
}

} // namespace

void TImageList::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
    Clear();
}

int TImageList::AddMasked(const QImage &picture, QColor maskColor, const QImage &doubleDensity)
{
    // The larger picture is kept as given: masking it now would read every pixel of a set that a
    // plain screen never shows.
    m_pictures.push_back({onWhiteBox(picture, maskColor, QSize(m_width, m_height)), doubleDensity, maskColor});
    return Count() - 1;
}

bool TImageList::GetBitmap(int index, TBitmap *bitmap) const
{
    if (index < 0 || index >= Count() || !bitmap)
        return false;
    // Filling with white and drawing through the mask gives exactly the picture on white.
    const Picture &picture = m_pictures[size_t(index)];
    if (picture.doubleDensity.isNull()) {
        bitmap->assign(picture.onWhite, {}, OnDraw);
    } else {
        const QSize box(2 * m_width, 2 * m_height);
        bitmap->assign(
            picture.onWhite,
            [dense = picture.doubleDensity, mask = picture.maskColor, box] { return onWhiteBox(dense, mask, box); },
            OnDraw);
    }
    bitmap->Changed();
    return true;
}
