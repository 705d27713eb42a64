#include "engine/animation/ParameterCurve.h"

#include "engine/tarnsel/ErrorLine.h"
#include "engine/tarnsel/NoValue.h"

#include <algorithm>
#include <cmath>

namespace {

// Start and end values closer than this count as equal.
constexpr float SAME_VALUE = 0.00001f;

bool isNoValue(float value)
{
    return std::isnan(value);
}

} // namespace

ParameterCurve::ParameterCurve()
    : m_endValue(tarnsel::NO_VALUE)
    , m_startValue(tarnsel::NO_VALUE)
{
}

bool ParameterCurve::addKey(float time, float value, Interpolation interpolation)
{
    if (!std::isfinite(time) || !std::isfinite(value)) {
        tarnsel::printError("ParameterCurve::addKey - key <%g, %g> is not a number, skipped",
                            static_cast<double>(time), static_cast<double>(value));
        return false;
    }
    m_keys.push_back({time, value, interpolation});
    return true;
}

bool ParameterCurve::isStartValueFree()
{
    return !m_startFixed;
}

void ParameterCurve::setStartValue(float value)
{
    m_startValue = value;
    m_startFixed = !isNoValue(value);
}

void ParameterCurve::setEndValue(float value)
{
    m_endValue = value;
}

float ParameterCurve::getLength()
{
    return m_keys.empty() ? 0.0f : m_keys.back().time;
}

bool ParameterCurve::initStartValue(float nodeValue)
{
    if (!m_startFixed)
        m_startValue = nodeValue;
    rebuild();
    return true;
}

ParameterCurve* ParameterCurve::copyKeys() const
{
    ParameterCurve* copy = new ParameterCurve;
    for (const Key& key : m_keys)
        copy->addKey(key.time, key.value, key.interpolation);
    return copy;
}

void ParameterCurve::rebuild()
{
    float scale = 1.0f;
    if (!isNoValue(m_endValue)) {
        float sum = m_startValue;
        for (const Key& key : m_keys)
            sum += key.value;
        if (std::fabs(sum - m_startValue) >= SAME_VALUE)
            scale = (m_endValue - m_startValue) / (sum - m_startValue);
    }
    m_values.clear();
    m_values.reserve(m_keys.size() + 1);
    m_values.push_back(m_startValue);
    float reachedValue = m_startValue;
    for (const Key& key : m_keys) {
        reachedValue += key.value * scale;
        m_values.push_back(reachedValue);
    }
    if (!isNoValue(m_endValue))
        m_values.back() = m_endValue;
}

ParameterCurve::Segment ParameterCurve::findSegment(float time, int keyCount) const
{
    const auto end = m_keys.begin() + keyCount;
    const auto first =
        std::lower_bound(m_keys.begin(), end, time, [](const Key& key, float t) { return key.time < t; });
    if (first == end)
        return {keyCount - 1, PAST_END};
    int k = static_cast<int>(first - m_keys.begin());
    if (first->time > time)
        return {k - 1, k};
    // Keys sharing this time are all reached at it: the segment starts at the
    // last of them, so it never has zero length.
    const int last = keyCount - 1;
    while (k < last && m_keys[k + 1].time == time)
        ++k;
    if (k == last)
        return {k, PAST_END};
    return {k, k + 1};
}

float ParameterCurve::keyTime(int key) const
{
    return key == BEFORE_FIRST ? 0.0f : m_keys[key].time;
}

float ParameterCurve::reached(int key) const
{
    return m_values[key + 1];
}

float ParameterCurve::evaluate(float time, bool cycled)
{
    if (m_values.empty())
        return isNoValue(m_startValue) ? 0.0f : m_startValue;
    // Keys added since the last start join at the next one.
    const int keyCount = static_cast<int>(m_values.size()) - 1;
    const Segment segment = findSegment(time, keyCount);
    if (segment.b == PAST_END)
        return m_values.back();
    switch (m_keys[segment.b].interpolation) {
    case CONSTANT:
        return m_values[segment.b];
    case LINEAR:
        return linear(segment, time);
    case SPLINE:
        return keyCount > 2 ? spline(segment, time, cycled) : linear(segment, time);
    }
    return m_values.back();
}

float ParameterCurve::linear(const Segment& segment, float time) const
{
    const float from = reached(segment.a);
    const float span = keyTime(segment.b) - keyTime(segment.a);
    // Only unsorted keys or a first key at or before the start give no span
    // to interpolate over; the segment counts as passed.
    if (!(span > 0.0f))
        return reached(segment.b);
    const float rise = (reached(segment.b) - from) * (time - keyTime(segment.a));
    return static_cast<float>(from + rise / static_cast<double>(span));
}

float ParameterCurve::spline(const Segment& segment, float time, bool cycled) const
{
    const float span = keyTime(segment.b) - keyTime(segment.a);
    if (!(span > 0.0f))
        return reached(segment.b);
    const float u = (time - keyTime(segment.a)) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;

    const int i = segment.a;
    const int n = static_cast<int>(m_values.size());
    const int last = n - 1;
    float p0, p1, p2, p3;
    if (cycled) {
        // A closed loop does not repeat its seam.
        const int m = std::fabs(m_values[0] - m_values[last]) < SAME_VALUE ? n - 1 : n;
        p0 = m_values[(i + m) % m];
        p1 = m_values[i + 1];
        p2 = m_values[(i + 2) % m];
        p3 = m_values[(i + 3) % m];
    } else if (i == BEFORE_FIRST) {
        p0 = m_values[0];
        p1 = m_values[0];
        p2 = m_values[std::min(1, last)];
        p3 = m_values[std::min(2, last)];
    } else {
        const auto clamp = [last](int index) { return std::clamp(index, 0, last); };
        p0 = m_values[clamp(i)];
        p1 = m_values[i + 1];
        p2 = m_values[clamp(i + 2)];
        p3 = m_values[clamp(i + 3)];
    }
    return static_cast<float>((u2 - u / 2.0 - u3 / 2.0) * p0 + (1.5 * u3 + 1.0 - 2.5 * u2) * p1
                              + (u / 2.0 + 2.0 * u2 - 1.5 * u3) * p2 + ((u3 - u2) / 2.0) * p3);
}
