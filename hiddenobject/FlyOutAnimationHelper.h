#pragma once

#include "engine/animation/AnimationEventListener.h"

#include <string>

class HiddenObject;
class KrImNode;
class KrImNodeLinearAnimation;
class KrSprite;

// The flight of a found object to its task-bar icon or inventory slot: a
// sprite of it flies to the middle of the screen (0.2 s), rests there
// (0.3 s), then shrinks and fades on its way to the target (0.4 s). The end
// of the last phase goes to the final listener, which completes the move
// and deletes the helper.
//
// The sprite that flies is always a new one: the object's "FlyOut_" picture
// when its vault has one, else a copy of the sprite of the state the object
// left, which is hidden for the flight.
class FlyOutAnimationHelper : public AnimationEventListener {
public:
    // target: where the last phase ends, in the coordinates of the scene's
    // "_HiddenObjects_" node.
    FlyOutAnimationHelper(HiddenObject* object, AnimationEventListener* finalListener, float targetX,
                          float targetY);
    // Takes its own animation off the fly sprite; an animation that someone
    // else put there stays.
    ~FlyOutAnimationHelper() override;
    FlyOutAnimationHelper(const FlyOutAnimationHelper&) = delete;
    FlyOutAnimationHelper& operator=(const FlyOutAnimationHelper&) = delete;

    // Starts the first phase; false when nothing can fly (the state the
    // object left has no sprite, or the scene has no "_HiddenObjects_"
    // node): the final listener then never hears of it, and the starter
    // completes the move itself.
    bool start();
    void onAnimationEvent(AnimationEvent event) override;

    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    HiddenObject* getObject() const { return m_object; }
    KrSprite* getFlySprite() const { return m_flySprite; }
    int getPhase() const { return m_phase; }

    // The helper whose last phase runs on node; null when none does.
    static FlyOutAnimationHelper* findByNode(const KrImNode* node);

private:
    bool runPhase();
    bool startFlight();
    void dropAnimation();
    void play(KrImNodeLinearAnimation* animation, AnimationEventListener* listener);

    HiddenObject* m_object;
    float m_targetX;
    float m_targetY;
    AnimationEventListener* m_finalListener;
    void* m_userData = nullptr;
    int m_phase = 0;
    KrSprite* m_flySprite = nullptr;
    KrImNodeLinearAnimation* m_animation = nullptr;
};
