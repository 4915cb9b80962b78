// A bitmap and the picture that holds it, as the image controls and image lists share them.
#pragma once

#include <QImage>
#include <functional>
#include <memory>

class TBitmap {
public:
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // A bitmap that takes a new size starts white, and has no double-density picture.
    void SetSize(int width, int height);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }
    // Takes a picture and, optionally, the source of the same picture at twice the pixel density.
    // The source is asked only when the picture is drawn on such a screen, and only once.
    // `forDrawing`, when given, is asked for the pixels to draw each time the picture, plain or
    // double-density, or a band of its rows is drawn: the same pixels, perhaps held elsewhere for
    // the moment.
    void assign(const QImage &image, std::function<QImage()> doubleDensity = {},
                std::function<QImage(const QImage &)> forDrawing = {});
    // The picture at twice the density, twice the size in pixels and sharing the source's pixels,
    // or a null image when there is none or when the pixels were drawn on since: those changes are
    // not in it. It is drawn into the plain picture's box.
    const QImage &doubleDensity() const;
    // What to draw for the picture given, the plain one or the double-density one, or for an image
    // over a band of its rows.
    QImage forDrawing(const QImage &picture) const;
    // Tells the holder that the pixels changed.
    void Changed();

    std::function<void()> OnChange;

private:
    QImage m_image;
    // The plain pixels the double-density picture goes with; any change to them gives a new key.
    qint64 m_assignedKey = 0;
    mutable std::function<QImage()> m_doubleSource;
    std::function<QImage(const QImage &)> m_forDrawing;
    mutable QImage m_double;
};

class TPicture {
public:
    // The picture's bitmap; a picture without one makes a new, empty bitmap.
    TBitmap *Bitmap();
    const TBitmap *bitmapIfAny() const { return m_bitmap.get(); }
    // Drops the picture's content.
    void Clear();
    void setImage(const QImage &image, std::function<QImage()> doubleDensity = {});

    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> m_bitmap;
};
