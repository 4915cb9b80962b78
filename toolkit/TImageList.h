// A list of same-sized pictures with 1-bit masks, drawn into bitmaps through the mask.
#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TComponent.h"

#include <QImage>
#include <functional>
#include <vector>

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent *Owner) : TComponent(Owner) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setSize(int width, int height);
    int Count() const { return int(m_pictures.size()); }
    void Clear() { m_pictures.clear(); }

    // Adds a picture whose pixels of exactly maskColor are transparent; returns its index.
    // `doubleDensity`, when given, is the same picture at twice the size for dense screens, masked
    // alike; its pixels are not looked at until it is drawn.
    int AddMasked(const QImage &picture, QColor maskColor, const QImage &doubleDensity = {});
    // Sizes the bitmap to the list, fills it white and draws picture index through its mask.
    // An index outside the list leaves the bitmap untouched and returns false.
    bool GetBitmap(int index, TBitmap *bitmap) const;
    // Asked for the pixels to draw each time a bitmap filled since it was set draws a picture of
    // the list, plain or double-density, or a band of its rows: the same pixels, perhaps held
    // elsewhere for the moment.
    std::function<QImage(const QImage &)> OnDraw;

private:
    int m_width = 16;
    int m_height = 16;
    struct Picture {
        // As drawing it through its mask onto white leaves it. The bitmaps that GetBitmap
        // fills share these pixels until someone draws on them.
        QImage onWhite;
        // Masked only when a dense screen first draws it.
        QImage doubleDensity;
        QColor maskColor;
    };
    std::vector<Picture> m_pictures;
};
