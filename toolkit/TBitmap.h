// A bitmap and the picture that holds it, as the image controls and image lists share them.
#pragma once

#include <QImage>
#include <functional>
#include <memory>

class TBitmap {
public:
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // A bitmap that takes a new size starts white.
    void SetSize(int width, int height);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }
    // Tells the holder that the pixels changed.
    void Changed();

    std::function<void()> OnChange;

private:
    QImage m_image;
};

class TPicture {
public:
    // The picture's bitmap; a picture without one makes a new, empty bitmap.
    TBitmap *Bitmap();
    bool HasBitmap() const { return m_bitmap != nullptr; }
    const TBitmap *bitmapIfAny() const { return m_bitmap.get(); }
    // Drops the picture's content (Assign(nil) in the original form library).
    void Clear();
    void setImage(const QImage &image);

    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> m_bitmap;
};
