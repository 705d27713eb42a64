#pragma once

#include "engine/animation/DefaultFinalizedAnimation.h"
#include "engine/nodes/KrNodeTween.h"
#include "engine/KrColorTransform.h"
#include "engine/tarnsel/Random.h"

class KrEngine;
class KrImNode;
class KrSprite;

// Breaks a texture sprite into a jittered grid of pieces and animates every
// piece from a random source state to a random destination state, piece by
// piece: the picture shatters, scatters, spins or fades apart. While it
// runs the pieces stand in the sprite's place in the tree; when every tween
// has ended the sprite is put back (invisible when hideWhenDone) and the
// finalizer runs.
//
// The sprite keeps this animation while it is out of the tree: the piece
// root steps it. Deleting the piece root with its tree deletes the sprite
// too, as deleting the sprite in its place would have.
class KrImNodePoolAnimation : public DefaultFinalizedAnimation {
public:
    enum KeyPosition { SRC = 0, DST = 1, DST2 = 2 };

    // Every key position and channel gets delay, duration, stagger and
    // power, no random delay and no loop; no key has a channel yet.
    KrImNodePoolAnimation(int count1, int count2, float jitter1, float jitter2, float delay,
                          float duration, float stagger, int power, bool hideWhenDone);
    // Puts the sprite back (without running the finalizer) when active.
    ~KrImNodePoolAnimation() override;

    // POS: centre (f1, f2), radius f3 .. f4; ROTZ: two ranges f1 .. f2 and
    // f3 .. f4. The bits are added to the key whatever the channel.
    void set(int key, int channel, float f1, float f2, float f3, float f4);
    // SCALE: f1 .. f2; ROTZ: f1 .. f2 and 0 .. 0; ZDEPTH: f1 .. f2.
    void set(int key, int channel, float f1, float f2);
    // COLOR: the first and second transform (the second is the one shown).
    void set(int key, int channel, const KrColorTransform& a, const KrColorTransform& b);
    void set(int key, int channel, const KrRGBA& a, const KrRGBA& b);
    // Clears the bits on the key.
    void reset(int key, int channels);
    // Each takes one single channel bit; other values are ignored.
    void setTiming(int key, int channel, float delay, float duration, float stagger);
    void setLoop(int key, int channel, int mode);
    void setPower(int key, int channel, int power);

    void setEngine(KrEngine* engine) { m_engine = engine; }
    void setTessParameters(int count1, int count2, float jitter1, float jitter2);
    void setTessQuantity(int count1, int count2);
    void setTessRand(float jitter1, float jitter2);
    // 0: the tick count at start.
    void setTessRandSeed(unsigned seed) { m_seed = seed; }

    // Needs a texture sprite in a tree and an engine; without them (an
    // error line says why) the animation does nothing and ends at its first
    // update with the finalizer run.
    void start(KrImNode* node) override;
    void stop() override;
    bool isFinished() override { return !m_running; }
    bool isRunning() override { return m_running; }
    void update(KrImNode* node, float dt) override;
    void apply(KrImNode* node) override;
    Animation* clone() override { return nullptr; }

    // The root of the pieces; null while not active.
    KrImNode* PieceRoot() const;
    bool IsActive() const { return m_active; }
    const KrNodeTweenList& Tweens() const { return m_tweens; }
    int ChannelSet() const { return m_channelSet; }

private:
    class PieceRootNode;
    friend class PieceRootNode;

    struct Timing {
        float delay = 0.0f;
        float duration = 0.0f;
        float stagger = 0.0f;
        float randomDelay = 0.0f;
        int loop = 0;
        int power = 1;
    };
    struct Key {
        int channels = 0;
        float centerX = 0.0f;
        float centerY = 0.0f;
        float minRadius = 0.0f;
        float maxRadius = 0.0f;
        float minScale = 0.0f;
        float maxScale = 0.0f;
        float rotation[2][2] = {};
        float minDepth = 0.0f;
        float maxDepth = 0.0f;
        KrColorTransform color[2];
    };

    static bool isKey(int key) { return key >= SRC && key <= DST2; }
    // The index of a single channel bit, -1 for anything else.
    static int channelIndex(int channel);
    void addChannels(int key, int channels);
    Timing* timing(int key, int channel);
    // Cuts the sprite and puts the pieces in its place; false (nothing
    // changed) when that cannot be done.
    bool showPieces(KrSprite* sprite);
    void buildTweens();
    void teardown(bool runFinalizer);
    // The piece root was deleted with its tree, and the sprite with it.
    void pieceRootLost();

    KrNodeTweenList m_tweens;
    KrSprite* m_sprite = nullptr;
    bool m_hideWhenDone;
    PieceRootNode* m_pieceRoot = nullptr;
    KrEngine* m_engine = nullptr;
    bool m_active = false;
    int m_channelSet = 0;
    Timing m_timing[3][AnimatedNode::CHANNEL_COUNT];
    Key m_keys[3];
    int m_count1;
    int m_count2;
    float m_jitter1;
    float m_jitter2;
    unsigned m_seed = 0;
    // Seeded at each start: the piece grid and the pieces' values follow the
    // seed, and the engine's shared generator is left alone.
    tarnsel::RandomGenerator m_random;
    bool m_running = false;
};
