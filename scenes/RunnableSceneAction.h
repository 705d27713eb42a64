#pragma once

#include "scenes/RunnableAction.h"

class Scene;

// An action that works on one scene, which must outlive it.
class RunnableSceneAction : public RunnableAction {
public:
    explicit RunnableSceneAction(Scene* scene) : m_scene(scene) {}

    Scene* getScene() const { return m_scene; }

protected:
    Scene* m_scene;
};
