#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <string>
#include <vector>

// A polygon that serves as the clickable area of a hidden-object state in
// place of its sprite. The polygon is closed: the last vertex joins the
// first.
class PolySensorShape : public tarnsel::Lifeline {
public:
    virtual ~PolySensorShape() = default;

    // Appends the vertices of "x0, y0, x1, y1, ...". Blanks around a value are
    // ignored; a piece that is not a finite number is logged and skipped, so
    // the next number takes its place; an x left without a y is logged and
    // dropped.
    void parsePoints(const std::string& text);

    // Whether the pixel at (x, y) lies inside, tested at its centre by the
    // even-odd rule.
    bool isPointInShape(float x, float y) const;

    // The mean of the vertices; (0, 0) for a shape without vertices.
    void getAveragePoint(float* x, float* y) const;

private:
    std::vector<float> xs;
    std::vector<float> ys;
};
