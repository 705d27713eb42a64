#pragma once

#include "engine/animation/DefaultFinalizedAnimation.h"

#include <optional>

// Moves up to nine properties of one node in a straight line over the
// duration: position, scale, rotation and the colour multipliers.
class KrImNodeLinearAnimation : public DefaultFinalizedAnimation {
public:
    enum LaneType {
        POS_X = 0,
        POS_Y = 1,
        SCALE_X = 2,
        SCALE_Y = 3,
        ROT_Z = 4,
        ALPHA = 5,
    };
    // Colour lanes for native code (scene fades); scripts see only LaneType.
    enum ColorLane {
        RED = 6,
        GREEN = 7,
        BLUE = 8,
    };

    // window: the node window read and written. As with the node's own
    // setters, -1 writes every window (reading window 0) and an index that
    // names no window leaves the node untouched. preset makes every lane
    // absolute and still: 0 for positions and rotation, 1 for scales, 255 for
    // colours.
    KrImNodeLinearAnimation(float duration, int window, bool preset);

    // Lane numbers outside 0..8 are ignored. additive: the value moves by to
    // instead of towards it.
    void setLaneAbsolute(int lane, float from, float to, bool additive);
    // from is taken from the node at start.
    void setLaneRelative(int lane, float to, bool additive);
    void resetLane(int lane);

    void start(KrImNode* node) override;
    void apply(KrImNode* node) override;
    Animation* clone() override;

private:
    static constexpr int LANE_COUNT = 9;

    struct Lane {
        float from;
        float to;
        bool relative;
        bool additive;
    };

    static bool isLane(int lane) { return lane >= 0 && lane < LANE_COUNT; }
    float laneValue(int lane, float t) const;

    std::optional<Lane> m_lanes[LANE_COUNT];
    int m_window;
};
