// Bitmaps start white at every new size; changes reach the control that shows them.
#include "toolkit/TBitmap.h"

void TBitmap::SetSize(int width, int height)
{
    if (width == m_image.width() && height == m_image.height() && !m_image.isNull())
        return;
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    Changed();
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}

TBitmap *TPicture::Bitmap()
{
    if (!m_bitmap) {
        m_bitmap = std::make_unique<TBitmap>();
        m_bitmap->OnChange = [this] {
            if (OnChange)
                OnChange();
        };
    }
    return m_bitmap.get();
}

void TPicture::Clear()
{
    if (!m_bitmap)
        return;
    m_bitmap.reset();
    if (OnChange)
        OnChange();
}

void TPicture::setImage(const QImage &image)
{
    TBitmap *bitmap = Bitmap();
    bitmap->image() = image.convertToFormat(QImage::Format_RGB32);
    bitmap->Changed();
}
