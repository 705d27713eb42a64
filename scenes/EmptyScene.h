#pragma once

#include "scenes/Scene.h"

// The blank scene that every non-modal change passes through, so the old
// scene fades out completely (and is deleted) before the target fades in.
// One instance lives for the whole run: persistent, with a root of its own,
// never initialised or released, and destroyed only at exit.
class EmptyScene : public Scene {
public:
    static EmptyScene* getInstance();

    // Deletes the root unless it still hangs in a tree, which then owns it.
    ~EmptyScene() override;

    // Goes on to the pending target, if any.
    void startComing() override;

    Scene* getPendingTarget() const { return m_pendingTarget; }
    void setPendingTarget(Scene* target) { m_pendingTarget = target; }

private:
    EmptyScene();

    Scene* m_pendingTarget = nullptr;
};
