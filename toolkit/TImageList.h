// A list of same-sized pictures with 1-bit masks, drawn into bitmaps through the mask.
#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TControl.h"

#include <QImage>
#include <vector>

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent *Owner) : TComponent(Owner) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setSize(int width, int height);
    int Count() const { return int(m_onWhite.size()); }
    void Clear() { m_onWhite.clear(); }

    // Adds a picture whose pixels of exactly maskColor are transparent; returns its index.
    int AddMasked(const QImage &picture, QColor maskColor);
    // Sizes the bitmap to the list, fills it white and draws picture index through its mask.
    // An index outside the list leaves the bitmap untouched and returns false.
    bool GetBitmap(int index, TBitmap *bitmap) const;

private:
    int m_width = 16;
    int m_height = 16;
    // Each picture as drawing it through its mask onto white leaves it. The bitmaps that
    // GetBitmap fills share these pixels until someone draws on them.
    std::vector<QImage> m_onWhite;
};
