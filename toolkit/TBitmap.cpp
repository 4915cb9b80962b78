// Bitmaps start white at every new size; changes reach the control that shows them.
#include "toolkit/TBitmap.h"

void TBitmap::SetSize(int width, int height)
{
    if (width == m_image.width() && height == m_image.height() && !m_image.isNull())
        return;
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    m_doubleSource = {};
    m_forDrawing = {};
    m_double = {};
    Changed();
}

void TBitmap::assign(const QImage &image, std::function<QImage()> doubleDensity,
                     std::function<QImage(const QImage &)> forDrawing)
{
    m_image = image;
    m_assignedKey = m_image.cacheKey();
    m_doubleSource = std::move(doubleDensity);
    m_forDrawing = std::move(forDrawing);
    m_double = {};
}

const QImage &TBitmap::doubleDensity() const
{
    if (m_image.cacheKey() != m_assignedKey) {
        m_doubleSource = {};
        m_double = {};
    }
    if (m_doubleSource) {
        m_double = m_doubleSource();
        m_doubleSource = {};
        // A picture of any other size would be drawn at the wrong place. Its device pixel ratio is
        // left at 1: setting it copies the pixels, which for a picture read in place from the
        // program's data would be a copy of the whole picture at every change.
        if (m_double.size() != m_image.size() * 2)
            m_double = {};
    }
    return m_double;
}

QImage TBitmap::forDrawing(const QImage &picture) const
{
    // Pixels drawn on since they were assigned are the bitmap's own.
    if (!m_forDrawing || m_image.cacheKey() != m_assignedKey)
        return picture;
    return m_forDrawing(picture);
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

void TPicture::setImage(const QImage &image, std::function<QImage()> doubleDensity)
{
    TBitmap *bitmap = Bitmap();
    bitmap->assign(image.convertToFormat(QImage::Format_RGB32), std::move(doubleDensity));
    bitmap->Changed();
}
