#pragma once

#include "scenes/Scene.h"

// The blank scene that every non-modal change passes through, so the old
// scene fades out completely (and is deleted) before the target fades in.
// One instance lives for the whole run: persistent, with a root of its own,
// never initialised, released or deleted.
class EmptyScene : public Scene {
public:
    static EmptyScene* getInstance();

    // Goes on to the pending target, if any.
    void startComing() override;

    Scene* getPendingTarget() const { return m_pendingTarget; }
    void setPendingTarget(Scene* target) { m_pendingTarget = target; }

private:
    EmptyScene();

    Scene* m_pendingTarget = nullptr;
};
