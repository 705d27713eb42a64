#pragma once

#include "engine/animation/IParameterCurve.h"

#include <vector>

// A keyed curve: each key is reached at an absolute time and adds its value to
// the previous key's. The absolute values are worked out at each start from the
// start value and, when an end value is set, rescaled to land on it.
class ParameterCurve : public IParameterCurve {
public:
    ParameterCurve();

    // A key with a non-finite time or value is refused.
    bool addKey(float time, float value, Interpolation interpolation) override;
    float evaluate(float time, bool cycled) override;
    bool isStartValueFree() override;
    // NO_VALUE frees the start again, so it follows the node.
    void setStartValue(float value) override;
    // NO_VALUE removes the rescaling.
    void setEndValue(float value) override;
    // The time of the last key; 0 without keys.
    float getLength() override;
    bool initStartValue(float nodeValue) override;

    // A new curve with the same keys; its start and end values are those of a new curve.
    ParameterCurve* copyKeys() const;

private:
    struct Key {
        float time;
        float value;
        Interpolation interpolation;
    };

    // The keys at both ends of the part of the curve that holds a time;
    // BEFORE_FIRST for the stretch from the start to the first key.
    struct Segment {
        int a;
        int b;
    };
    static constexpr int BEFORE_FIRST = -1;
    static constexpr int PAST_END = -1;

    void rebuild();
    // Searches the first keyCount keys.
    Segment findSegment(float time, int keyCount) const;
    float keyTime(int key) const;
    // The value reached at a key; BEFORE_FIRST gives the start value.
    float reached(int key) const;
    float linear(const Segment& segment, float time) const;
    float spline(const Segment& segment, float time, bool cycled) const;

    std::vector<Key> m_keys;
    float m_endValue;
    float m_startValue;
    bool m_startFixed = false;
    // Entry 0 is the start value, entry i + 1 the value reached at key i.
    std::vector<float> m_values;
};
