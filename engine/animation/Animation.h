#pragma once

class AnimationEventListener;
class KrImNode;

// A node's running animation. The node steps it with update once per frame
// and detaches it when it has finished; whoever attached it owns it.
class Animation {
public:
    virtual ~Animation() = default;
    virtual void start(KrImNode* node) = 0;
    virtual void stop() = 0;
    virtual bool isFinished() = 0;
    virtual void update(KrImNode* node, float dt) = 0;
    virtual float getTime() = 0;
    virtual void setDuration(float duration) = 0;
    virtual float getDuration() = 0;
    // A new, independent copy; null when the animation cannot be copied.
    virtual Animation* clone() = 0;
    virtual void setListener(AnimationEventListener* listener) { m_listener = listener; }
    virtual AnimationEventListener* getListener() { return m_listener; }
    virtual bool isRunning() = 0;

    // Looping: a cycled animation never finishes by itself.
    void setCycled(bool cycled) { m_cycled = cycled; }
    bool isCycled() const { return m_cycled; }

private:
    AnimationEventListener* m_listener = nullptr;
    bool m_cycled = false;
};
