#pragma once

#include "engine/animation/DefaultFinalizedAnimation.h"

#include <string>
#include <vector>

class IParameterCurve;

// Moves, scales, turns and fades one node along parameter curves, and sends
// the names of its event track to its listener as playback passes them.
class KrImNodeCurveAnimation : public DefaultFinalizedAnimation {
public:
    enum CurveParameter {
        POS_X = 0,
        POS_Y = 1,
        SCALE_X = 2,
        SCALE_Y = 3,
        ROT_Z = 4,
        ALPHA = 5,
    };

    // window is passed to the node's setters; -1 means all windows.
    KrImNodeCurveAnimation();
    explicit KrImNodeCurveAnimation(int window);
    ~KrImNodeCurveAnimation() override;

    // The animation takes the curve over and deletes a curve it replaces. The
    // duration grows to the curve's length. setCurve refuses a parameter
    // outside POS_X .. ALPHA, and a curve it holds for another parameter
    // (it would delete it twice); true when the curve is in place.
    void setXCurve(IParameterCurve* curve);
    void setYCurve(IParameterCurve* curve);
    void setXScaleCurve(IParameterCurve* curve);
    void setYScaleCurve(IParameterCurve* curve);
    void setRotationCurve(IParameterCurve* curve);
    void setAlphaCurve(IParameterCurve* curve);
    bool setCurve(int parameter, IParameterCurve* curve);
    void setCurveEndValue(int parameter, float value);
    void addEvent(const std::string& name, float time);

    void start(KrImNode* node) override;
    void apply(KrImNode* node) override;
    void update(KrImNode* node, float dt) override;
    Animation* clone() override;

private:
    static constexpr int CURVE_COUNT = 6;

    struct TrackEntry {
        float time;
        std::string name;
    };

    float currentValue(KrImNode* node, int parameter) const;

    int m_window;
    IParameterCurve* m_curves[CURVE_COUNT] = {};
    std::vector<TrackEntry> m_track;
};
