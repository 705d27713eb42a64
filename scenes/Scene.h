#pragma once

#include "engine/nodes/KrImNodeListener.h"
#include "engine/tarnsel/Lifeline.h"
#include "scenes/DefaultXButtonListener.h"
#include "scenes/PlaySession.h"
#include "scenes/StoryStateObject.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class ExpressionNode;
class KrImNode;
class KrTextBox;
class SceneInfo;
class XButton;
class TiXmlNode;
class XKrTextWidget;

// One screen of the game: owns its node tree (a root with a background
// root, a common root for the node file's content and the expression
// anchors), turns button and node events into calls of Lua functions, runs
// timed events and timers on its own clock, measures the player's play
// time and keeps a small state in the active profile.
//
// The SceneManager drives the life cycle: init, the Lua init calls,
// setActive and freezeChildren around each change, update every frame
// while active, release before deletion.
class Scene : public DefaultXButtonListener,
              public KrImNodeListener,
              public StoryStateObject,
              public tarnsel::Lifeline {
public:
    explicit Scene(const std::string& name);
    // Does not delete the node tree: release does.
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Builds the roots, loads the node file and resolves the links between
    // its nodes. A second init deletes the first tree before building anew.
    virtual void init();
    virtual void runInitExpressions();
    // Saves the state, forgets event actions, deletes the tree and calls the
    // shutdown action.
    virtual void release();
    virtual void loadFromXML();
    virtual void createExpressionNodes();
    virtual void resetCompleted() { m_completed = false; }
    virtual void setActive(bool active);
    // The fade-in has ended and the scene is the current one.
    virtual void startComing();
    // A change away from the scene begins.
    virtual void startLeaving();
    virtual void update(float dt);
    virtual void freezeChildren(bool freeze);
    virtual bool isFrozen() const { return m_frozen; }
    // Null when the path finds no node or a node that is no button.
    virtual XButton* getButtonByName(const std::string& path);
    virtual KrTextBox* getTextBoxByName(const std::string& path);
    // The edit box at the path below the scene root; null for another node.
    virtual XKrTextWidget* getEditBoxByName(const std::string& path);
    virtual KrImNode* getNodeByName(const std::string& path);
    // False when a puzzle of the scene cannot be solved with the data it has
    // (DragWidget::canBeSolved): the scene is then not to be offered to the
    // player. A scene without puzzles has none that cannot.
    bool puzzlesCanBeSolved() const;
    virtual void sendEvent(const std::string& event);
    virtual void addSceneEventAction(const std::string& event, const std::string& function);
    virtual void removeSceneEventAction(const std::string& event);
    virtual void setContentVisible(bool visible);
    virtual void onActiveChanged(bool active);
    virtual void onFreezeChanged(bool) {}
    virtual void onActionCompleted();
    virtual void onSceneCompleted();

    // A button of the scene's file tells its click and the pointer going in
    // and out as the events "press_", "mouse_in_" and "mouse_out_" + its
    // node name.
    void onClick(XButton* button) override;
    void onMouseOut(XButton* button) override;
    void onMouseIn(XButton* button) override;

    // Delay 0 sends the event at once; otherwise it is due delay seconds of
    // game time later.
    void onNodeEvent(std::string event, float delay) override;

    std::string getStateName() const override { return m_name; }
    void loadState(TiXmlNode* state) override;
    void saveState(TiXmlNode* state) override;
    // Writes the state into the active profile. A scene whose data did not
    // load writes nothing: what the profile holds for it was saved with its
    // data, and it would be lost to the next start with the data mended.
    void saveToProfile();

    // The scene root and the common root have the scene as their node
    // listener, so code that holds a node of a scene that is not (yet) in
    // the engine tree finds the scene, and its common root, by climbing to
    // the topmost ancestor.
    KrImNode* getRoot() const { return m_sceneRoot; }
    KrImNode* getCommonRoot() const { return m_commonRoot; }
    KrImNode* getBackgroundRoot() const { return m_backgroundRoot; }
    const std::string& getName() const { return m_name; }
    bool isActive() const { return m_active; }
    bool isModal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }
    bool isPersistent() const { return m_persistent; }
    void setPersistent(bool persistent) { m_persistent = persistent; }
    bool isCompleted() const { return m_completed; }
    SceneInfo* getSceneInfo() const { return m_sceneInfo; }
    // Seconds the scene has run unfrozen.
    float getSceneTime() const { return m_sceneTime; }

    void setStartDialog(const std::string& dialogName);
    void setFinishDialog(const std::string& dialogName) { m_finishDialogName = dialogName; }
    void setShutdownActionName(const std::string& function) { m_shutdownActionName = function; }

    // Timers run on the scene clock: a frozen scene's timers stand still.
    // An index never set reads the whole scene time.
    float timerGetTime(int index);
    void timerSetTime(int index, float seconds);

    // Searches below the common root's direct children; false when absent.
    bool setNodeEnabled(const std::string& path, bool enabled);

    // Runs the scene's script file and then calls prefix + name with the
    // scene, when the description asks for Lua and that global exists.
    void callLuaInitFunction(const std::string& prefix);

    void start();
    void stop();
    float playTime() const;
    void addTime(float seconds) { m_playSession.addTime(seconds); }

protected:
    // The game's clock in seconds: timed events, play time and timeouts.
    virtual float currentTime() const;

    KrImNode* m_sceneRoot = nullptr;
    KrImNode* m_commonRoot = nullptr;
    KrImNode* m_backgroundRoot = nullptr;
    std::string m_name;
    std::string m_scriptPrefix = "script/menu/init";
    std::string m_dataPath = "data/scenes/";
    std::string m_shutdownActionName;
    bool m_luaInit = false;
    bool m_active = false;
    bool m_frozen = false;
    bool m_modal = false;
    bool m_persistent = false;
    PlaySession m_playSession;
    bool m_completed = false;
    std::string m_startDialogName;
    bool m_startDialogShown = false;
    bool m_startDialogPending = false;
    std::string m_finishDialogName;
    bool m_finishDialogShown = false;
    bool m_finishDialogPending = false;
    std::map<std::string, std::string> m_eventActions;
    // Anchors that expressions watch: initial values, the mouse position
    // every frame, and activation.
    ExpressionNode* m_sceneInitNode = nullptr;
    ExpressionNode* m_sceneQuantNode = nullptr;
    ExpressionNode* m_sceneActiveNode = nullptr;
    std::vector<std::pair<float, std::string>> m_timedEvents;
    float m_sceneTime = 0.0f;
    std::map<int, float> m_timers;
    // Owned by the SceneManager.
    SceneInfo* m_sceneInfo = nullptr;
    // Cleared by a scene whose own data files did not load.
    bool m_dataLoaded = true;

private:
    // Shows a start or finish dialog over the scene; false when it cannot
    // be shown: the scene then goes on without it, and it is not recorded
    // as shown.
    bool showDialog(const std::string& dialogName);
};
