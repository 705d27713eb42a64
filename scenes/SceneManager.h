#pragma once

#include "app/RegisteredInstance.h"
#include "app/log/Log.h"
#include "engine/tarnsel/Lifeline.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CutScene;
class DialogWindow;
class Diary;
class GameScene;
class InputWindow;
class HiddenObjectScene;
class Laboratory;
class KrImNode;
class ProfilesWindow;
class RunnableAction;
class Scene;
class SceneDialog;
class SceneInfo;
class SplashScene;
class StartMenu;

// The single owner of every scene. It keeps the scene descriptions of
// "data/scenes/scenes.xml", creates each scene once and reuses it, holds the
// stack of active scenes (the current non-modal scene at the bottom, modal
// scenes over it) and runs the changes between them with their fades.
//
// A non-modal change passes through the blank EmptyScene, so that the old
// scene has faded out completely (and is deleted) before the new one fades
// in. Changes requested while one runs wait in a queue when they go forward
// and are dropped when they go back.
//
// Once shut-down has begun (shutdown, or destruction) no change starts: a
// released scene's Lua shutdown action that asks for one is refused, since
// the change would run on scenes about to be deleted.
//
// Main thread only.
class SceneManager : public RegisteredInstance<SceneManager>, public tarnsel::Lifeline {
public:
    // The scene list the constructor reads.
    static constexpr const char* SCENE_LIST = "data/scenes/scenes.xml";

    // The manager alive now (the one the Game made and owns); null when
    // there is none. Scenes reach it here, so they work the same whoever
    // made it: the game, or a test.
    static SceneManager* getInstance();

    // Reads the scene list; without a readable one every scene runs without
    // a description. Becomes the instance.
    SceneManager();
    // Releases and deletes the scenes that shutdown has not.
    ~SceneManager();

    // Takes the scene over; its modal and persistent flags come from its
    // description. A scene is listed once only.
    void addScene(Scene* scene);
    // Adds a new scene, inits it and runs its Lua initialisers, loading its
    // saved state from the active profile where there is one.
    void initNewScene(Scene* scene);

    // Queues the vaults of the scene's description and of the diary range,
    // then has the Lua function luaCallback called with true once they are
    // loaded: at once when nothing is to load, after a load behind the
    // loading screen when asked for and there is one, else after a load that
    // blocks.
    void prepareSceneCreation(const std::string& name, bool showLoadingScreen, const std::string& luaCallback);

    // The factories, one per kind of scene: the scene of that name when it
    // was created before (reinitialised), else a new one, added and
    // initialised. Null when a scene of that name exists but is of another
    // kind.
    Scene* createScene(const std::string& name);
    SplashScene* createSplashScene(const std::string& name);
    GameScene* createGameScene(const std::string& name);
    CutScene* createCutScene(const std::string& name);
    HiddenObjectScene* createHiddenObjectScene(const std::string& name);
    // The one two-person dialog scene, "SceneDialog", that every scene's
    // start and finish dialogs and the scripts' dialogs share.
    SceneDialog* createSceneDialog();
    // The windows and menus around the player profiles.
    DialogWindow* createDialogWindow(const std::string& name);
    InputWindow* createInputWindow(const std::string& name);
    ProfilesWindow* createProfilesWindow(const std::string& name);
    StartMenu* createStartMenu(const std::string& name);
    // The one diary, "Diary".
    Diary* createDiary();
    // The diary once created; null before.
    Diary* getDiary() const;
    // The one laboratory, "Laboratory".
    Laboratory* createLaboratory();
    // The laboratory once created; null before.
    Laboratory* getLaboratory() const;

    // What every factory does, for a kind T constructed from its name.
    template <class T>
    T* create(const std::string& name);

    // The first created scene of exactly that name; null when none.
    Scene* getScene(const std::string& name) const;
    Scene* getCutScene(const std::string& name) const { return getScene(name); }
    // The top of the active stack; null when it is empty.
    Scene* getActiveScene() const;

    // Shows target: a modal one over the current scene, else through the
    // blank scene in place of every active one.
    void changeSceneFromCurrent(Scene* target);
    // Returns from the modal scene on top to the scene below it.
    void changeSceneFromCurrentToPrevious();
    void changeScene(Scene* target, bool backward);

    // Once per frame: updates the active scenes, finishes a background load,
    // steps the fades and ends the change they belong to.
    void update(float dt);

    // The diary pages of a chapter whose vaults every scene change keeps.
    // A range of more than Diary::MAX_PAGES pages is refused (the range
    // stays as it was); one whose first page comes after its last names no
    // page. Both are logged.
    void setDiaryRange(int chapter, int first, int last);
    void getDiaryRange(int& chapter, int& first, int& last) const;

    // The created scene whose tree holds node; null when none.
    Scene* findHostScene(KrImNode* node);
    // The scene time of node's scene; 0 when it is in none.
    float getSceneTime(KrImNode* node);

    // Null when the scene list does not describe the scene.
    SceneInfo* getSceneInfo(const std::string& name) const;
    // Loads every vault of the scene's description at once.
    void loadSceneVaults(const std::string& name);
    // Deletes every loaded scene vault that no created scene and no diary
    // page of the range names.
    void unloadUnusedVaults();
    void clearActiveScenes() { m_activeScenes.clear(); }
    // Deletes the fades, saves the active scenes' states, releases and
    // deletes every scene and, last, closes the Lua state. Nothing may call
    // Lua afterwards, and no scene change starts.
    void shutdown();

    bool isChangeRunning() const { return m_changeRunning; }
    const std::vector<Scene*>& getActiveScenes() const { return m_activeScenes; }

private:
    // A forward change waiting for the running one to end. throughEmpty:
    // asked for with changeSceneFromCurrent, which picks its way when it
    // starts.
    struct QueuedChange {
        Scene* target;
        bool throughEmpty;
    };

    void readSceneList();
    void reinitExistingScene(Scene* scene);
    void queueChange(Scene* target, bool backward, bool throughEmpty);
    void startQueuedChange();
    void endChange();
    // Releases and deletes a scene that a change has left behind.
    void removeScene(Scene* scene);
    void leave(Scene* scene, bool modalTarget);
    void enter(Scene* scene);
    void addTransition(RunnableAction* action);
    float fadeTime(const Scene* scene, bool entering) const;
    void detachEmptyScene();
    void releaseAll();
    // True, with a WARNING, when shut-down has begun: no change to target
    // may start then.
    bool refusedAtShutdown(const Scene* target) const;

    std::map<std::string, std::unique_ptr<SceneInfo>> m_sceneInfos;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<std::unique_ptr<RunnableAction>> m_transitions;
    std::vector<Scene*> m_activeScenes;
    std::string m_pendingSceneName;
    std::map<KrImNode*, Scene*> m_hostCache;
    bool m_changeRunning = false;
    bool m_backwardChange = false;
    std::list<QueuedChange> m_changeQueue;
    int m_diaryChapter = 0;
    int m_diaryFirst = 0;
    int m_diaryLast = 0;
    std::set<std::string> m_diaryVaults;
    bool m_shuttingDown = false;
};

template <class T>
T* SceneManager::create(const std::string& name)
{
    if (Scene* existing = getScene(name)) {
        T* scene = dynamic_cast<T*>(existing);
        if (!scene) {
            log_line(ERROR()) << "SceneManager: scene <" << name << "> exists as another kind of scene";
            return nullptr;
        }
        reinitExistingScene(scene);
        return scene;
    }
    T* scene = new T(name);
    initNewScene(scene);
    return scene;
}
