#pragma once

#include "engine/tarnsel/Lifeline.h"

// How one scalar property of a node changes over an animation's time.
class IParameterCurve : public tarnsel::Lifeline {
public:
    // Scripts may pass any number; one that names no interpolation holds the
    // curve's last value.
    enum Interpolation : int {
        CONSTANT = 0,
        LINEAR = 1,
        SPLINE = 2,
    };

    virtual ~IParameterCurve() = default;
    // time: seconds from the animation's start; value: change from the previous key.
    virtual bool addKey(float time, float value, Interpolation interpolation) = 0;
    // cycled is the owning animation's looping flag.
    virtual float evaluate(float time, bool cycled) = 0;
    virtual bool isStartValueFree() = 0;
    virtual void setStartValue(float value) = 0;
    virtual void setEndValue(float value) = 0;
    virtual float getLength() = 0;
    // Called at each start of the animation with the node's current value.
    virtual bool initStartValue(float nodeValue) = 0;
};
