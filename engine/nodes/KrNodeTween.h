#pragma once

#include "engine/KrColorTransform.h"

#include <memory>
#include <vector>

class KrImNode;

// The channels a node animation drives, as bits, and the loop modes that go
// with them in the same flag word.
struct AnimatedNode {
    enum Channel {
        POS = 1,
        SCALE = 2,
        ROTZ = 4,
        COLOR = 8,
        ZDEPTH = 16,
        ALL = 31,
        CYCLE = 0x10000,
        PING_PONG = 0x20000,
    };
    static constexpr int CHANNEL_COUNT = 5;
    static constexpr int LOOP_BITS = CYCLE | PING_PONG;
};

// One tween: a node's values moving from one state to another between two
// times. Only the channels named in flags are written.
struct KrNodeTween {
    struct Values {
        float x = 0.0f;
        float y = 0.0f;
        float depth = 0.0f;
        float scale = 0.0f;
        float rotZ = 0.0f;
        KrColorTransform color;
    };

    // Not owned.
    KrImNode* node = nullptr;
    // Channel bits and loop bits; 0 once finished.
    int flags = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
    Values from;
    Values to;
};

// Moves, scales, turns and recolours nodes towards targets over time spans,
// each channel eased with its own power. Tweens are stepped in the order
// they were added; a finished one is deleted.
class KrNodeTweenList {
public:
    KrNodeTweenList();

    // Each captures the node's current values (window 0) as the start and
    // ends duration seconds after start. loop keeps only CYCLE and PING_PONG.
    // A null node is refused with an error line.
    void AddPosition(KrImNode* node, float start, float duration, float x, float y, int loop);
    void AddScale(KrImNode* node, float start, float duration, float scale, int loop);
    void AddRotation(KrImNode* node, float start, float duration, float angle, int loop);
    // A null to means the node's current colour transform.
    void AddColor(KrImNode* node, float start, float duration, const KrColorTransform* to,
                  int loop);

    // Writes every tween's values for time into its node and drops those
    // that have finished.
    void Update(float time);
    // Drops every tween of node.
    void RemoveNode(const KrImNode* node);
    void Clear() { m_tweens.clear(); }

    bool Empty() const { return m_tweens.empty(); }
    int Count() const { return static_cast<int>(m_tweens.size()); }
    const KrNodeTween& At(int index) const { return *m_tweens[index]; }

    // channel: 0 position, 1 scale, 2 rotation, 3 colour, 4 depth (the bit
    // positions of AnimatedNode::Channel); other indices are ignored (read
    // as 1). A power n eases f as f^n for n >= 0, as 1 - (1 - f)^-n below 0.
    void SetPower(int channel, int power);
    int Power(int channel) const;
    // When set, adding a tween for a node drops that node's other tweens.
    void SetReplace(bool replace) { m_replace = replace; }
    bool Replace() const { return m_replace; }

    // The eased value of f in [0, 1].
    static float Ease(float f, int power);

private:
    KrNodeTween* Add(KrImNode* node, float start, float duration, int channel, int loop);
    // False once the tween has finished.
    bool Step(KrNodeTween& tween, float time) const;
    void Apply(KrNodeTween& tween, float f) const;

    std::vector<std::unique_ptr<KrNodeTween>> m_tweens;
    int m_powers[AnimatedNode::CHANNEL_COUNT];
    bool m_replace = false;
};
