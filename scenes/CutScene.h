#pragma once

#include "app/InputEventHandler.h"
#include "app/MouseEventHandler.h"
#include "engine/animation/AnimationEventListener.h"
#include "scenes/Scene.h"

#include <memory>
#include <string>
#include <vector>

class AnimationManager;
class InputEventManager;
class KrImNode;
class KrImNodeCurveAnimation;

// A scene that plays prepared node animations: each object its extension
// file "init_<scene>_Ext.xml" names gets the animation of the same name from
// one animation group. Every animation event reaches the scene's events (and
// so Lua) as "animation_" + its name. The cut-scene completes once, when the
// last animation has finished or when a mouse button goes up, as its scene
// description allows (skipByAnimFinish, skipByMouseDisable); it completes
// again only after resetCompleted, when it is requested anew.
//
// The animations are attached when the scene is first frozen, which the scene
// manager does as the scene begins to come on screen, and only once per
// cut-scene. The cut-scene owns them; the nodes that run them belong to its
// tree.
class CutScene : public Scene,
                 public AnimationEventListener,
                 public InputEventHandler,
                 public MouseEventHandler {
public:
    explicit CutScene(const std::string& name);
    // Takes its animations off the nodes and its handlers off the game's
    // input dispatch, should release not have run.
    ~CutScene() override;

    void release() override;
    // The node file, then the extension file.
    void loadFromXML() override;
    void startComing() override;
    void startLeaving() override;
    void freezeChildren(bool freeze) override;
    void resetCompleted() override;

    void onAnimationEvent(AnimationEvent event) override;
    // Never takes the event.
    bool onMouseUp(Uint8 button, float x, float y, const Uint8* keys) override;

    bool isAttached() const { return m_attached; }
    int getRunningAnimations() const { return m_runningAnimations; }
    bool isFinishEventSeen() const { return m_finishEventSeen; }
    const std::vector<KrImNode*>& getObjectNodes() const { return m_objectNodes; }
    const std::vector<std::string>& getObjectNames() const { return m_objectNames; }
    const std::string& getSkipButton() const { return m_skipButton; }
    const std::string& getFinishEvent() const { return m_finishEvent; }
    const std::string& getAnimationName() const { return m_animationName; }

protected:
    // Where the animations come from: the game's manager.
    virtual AnimationManager* animationManager() const;
    // Where the handlers are registered: the game's input dispatch.
    virtual InputEventManager* inputEvents() const;

    // Runs the story's completion of the scene once, until resetCompleted.
    void complete();

    bool m_attached = false;
    int m_runningAnimations = 0;
    bool m_finishEventSeen = false;
    // Not owned: nodes of the scene's tree.
    std::vector<KrImNode*> m_objectNodes;
    std::vector<std::string> m_objectNames;
    std::string m_skipButton;
    std::string m_finishEvent;
    std::string m_animationName;

private:
    void readExtensionFile();
    void attachAnimations();
    // Takes every animation of the cut-scene off the node of its tree that
    // runs it.
    void detachAnimations();
    void dropInputHandlers();
    bool skipByMouseDisabled() const;
    bool skipByAnimFinish() const;

    std::vector<std::unique_ptr<KrImNodeCurveAnimation>> m_animations;
    // Set once completion has run; a completed cut-scene ignores the mouse
    // and further animation ends, so the story moves on once.
    bool m_completionDone = false;
};
