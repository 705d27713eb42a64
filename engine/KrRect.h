#pragma once

#include "engine/KrWindows.h"

#include <climits>
#include <cstdint>

// An integer rectangle with inclusive edges. Valid when max >= min on both
// axes; the default is the empty rectangle, which stands for "no bounds".
struct KrRect {
    int xmin = INT_MIN + 1;
    int ymin = INT_MIN + 1;
    int xmax = INT_MIN;
    int ymax = INT_MIN;

    KrRect() = default;
    KrRect(int x0, int y0, int x1, int y1) : xmin(x0), ymin(y0), xmax(x1), ymax(y1) {}

    static KrRect Empty() { return KrRect(); }
    void SetEmpty() { *this = KrRect(); }

    bool IsValid() const { return xmax >= xmin && ymax >= ymin; }
    // The size of a valid rectangle, wide: one may span more than an int
    // holds (a node can be placed and scaled anywhere by its file, a saved
    // state or a script).
    std::int64_t Width() const { return std::int64_t{xmax} - xmin + 1; }
    std::int64_t Height() const { return std::int64_t{ymax} - ymin + 1; }
    bool Intersects(const KrRect& o) const
    {
        return xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
    }
    bool Contains(int x, int y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
    // The part that lies in both; invalid when they do not meet.
    KrRect Intersection(const KrRect& o) const
    {
        return KrRect(xmin > o.xmin ? xmin : o.xmin, ymin > o.ymin ? ymin : o.ymin,
                      xmax < o.xmax ? xmax : o.xmax, ymax < o.ymax ? ymax : o.ymax);
    }
    // Grows this rectangle to cover o as well; an invalid one becomes o.
    void Merge(const KrRect& o)
    {
        if (!IsValid()) {
            *this = o;
            return;
        }
        if (o.xmin < xmin) xmin = o.xmin;
        if (o.ymin < ymin) ymin = o.ymin;
        if (o.xmax > xmax) xmax = o.xmax;
        if (o.ymax > ymax) ymax = o.ymax;
    }

    bool operator==(const KrRect& o) const
    {
        return xmin == o.xmin && ymin == o.ymin && xmax == o.xmax && ymax == o.ymax;
    }
    bool operator!=(const KrRect& o) const { return !(*this == o); }
};
