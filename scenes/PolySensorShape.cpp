#include "scenes/PolySensorShape.h"

#include "app/log/Log.h"
#include "platform/TextValues.h"

#include <cstddef>
#include <optional>

namespace {

// The test ray runs from the point to the right and ends here.
constexpr float RAY_END_X = 10000.0f;

bool readNumber(const std::string& piece, float& value)
{
    const std::optional<float> parsed = platform::parseFloat(piece);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// Signs compared, not multiplied: a product of two tiny sides underflows to 0
// and would count as a crossing.
bool onOppositeSidesOrOn(float a, float b)
{
    return (a <= 0.0f && b >= 0.0f) || (a >= 0.0f && b <= 0.0f);
}

}  // namespace

void PolySensorShape::parsePoints(const std::string& text)
{
    std::vector<float> values;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type comma = text.find(',', start);
        const std::string piece =
            platform::trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        float value = 0.0f;
        if (readNumber(piece, value)) {
            values.push_back(value);
        } else {
            log_line(WARNING()) << "PolySensorShape::parsePoints - <" << piece
                                << "> is not a number, skipped in <" << text << ">";
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (values.size() % 2 != 0) {
        log_line(WARNING()) << "PolySensorShape::parsePoints - x <" << values.back()
                            << "> has no y, dropped in <" << text << ">";
        values.pop_back();
    }
    for (std::size_t i = 0; i < values.size(); i += 2) {
        xs.push_back(values[i]);
        ys.push_back(values[i + 1]);
    }
}

bool PolySensorShape::isPointInShape(float x, float y) const
{
    const float px = x + 0.5f;
    const float py = y + 0.5f;
    const std::size_t n = xs.size();
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const float xi = xs[i];
        const float yi = ys[i];
        const float xn = xs[next];
        const float yn = ys[next];
        // Half-open: a vertex on the ray's level belongs to the side above
        // it, so it counts once where the outline passes through that level
        // and twice or not at all where it only touches it (an apex), and a
        // horizontal edge never.
        const bool straddles = (yi > py) != (yn > py);
        if (!straddles) continue;
        auto side = [&](float sx) { return (xi - sx) * (yn - py) - (xn - sx) * (yi - py); };
        if (onOppositeSidesOrOn(side(px), side(RAY_END_X))) inside = !inside;
    }
    return inside;
}

void PolySensorShape::getAveragePoint(float* x, float* y) const
{
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (float v : xs) sumX += v;
    for (float v : ys) sumY += v;
    const float count = static_cast<float>(xs.size());
    if (x) *x = xs.empty() ? 0.0f : sumX / count;
    if (y) *y = xs.empty() ? 0.0f : sumY / count;
}
