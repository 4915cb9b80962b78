// Masked pictures kept premultiplied, so that drawing one is a single composition.
#include "toolkit/TImageList.h"

#include <QPainter>

void TImageList::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_pictures.clear();
}

int TImageList::AddMasked(const QImage &picture, QColor maskColor)
{
    QImage masked(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    masked.fill(Qt::transparent);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = maskColor.rgb();
    const int w = std::min(m_width, source.width()), h = std::min(m_height, source.height());
    for (int y = 0; y < h; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = in[x] == transparent ? 0 : (in[x] | 0xFF000000u);
    }
    m_pictures.push_back(std::move(masked));
    return Count() - 1;
}

bool TImageList::GetBitmap(int index, TBitmap *bitmap) const
{
    if (index < 0 || index >= Count() || !bitmap)
        return false;
    bitmap->SetSize(m_width, m_height);
    QImage &target = bitmap->image();
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        painter.drawImage(0, 0, m_pictures[size_t(index)]);
    }
    bitmap->Changed();
    return true;
}
