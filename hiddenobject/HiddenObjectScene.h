#pragma once

#include "app/MouseEventHandler.h"
#include "app/SoundManager.h"
#include "engine/animation/AnimationEventListener.h"
#include "hiddenobject/FlyOutAnimationHelper.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/Inventory.h"
#include "hiddenobject/SavedObjectStates.h"
#include "hiddenobject/TaskBar.h"
#include "scenes/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class KrImNodeLinearAnimation;
class KrSprite;
class TiXmlElement;
class Tooltip;

// The scene of hidden-object play. On top of its node file it loads the
// objects of "states.xml" and "sprites.xml", the inventory and the task bar,
// runs the scene's scripts, and then owns the mouse: presses go to the
// objects from the last loaded to the first, and a press that only hits the
// "Background" node is a false click. Too many false clicks in a short time
// start a penalty. The "press_hint" event shows a hint over an object the
// player can act on, and glint groups draw the eye to their states now and
// then. The whole state is saved to the profile each time the objects'
// switches have settled.
class HiddenObjectScene : public Scene,
                          public MouseEventHandler,
                          public AnimationEventListener,
                          public HiddenObjectHost {
public:
    // Seconds a penalty blocks presses, moves and the player's scene events.
    static constexpr float kPenaltySeconds = 3.0f;

    explicit HiddenObjectScene(const std::string& name);
    ~HiddenObjectScene() override;

    void init() override;
    void runInitExpressions() override;
    // Ends the flights under way before the node tree goes.
    void release() override;
    void startComing() override;
    void startLeaving() override;
    void update(float dt) override;
    void freezeChildren(bool freeze) override;
    void sendEvent(const std::string& event) override;
    void setContentVisible(bool visible) override;
    void loadState(TiXmlNode* state) override;
    void saveState(TiXmlNode* state) override;

    bool onMouseDown(Uint8 button, float x, float y, const Uint8* keys) override;
    bool onMouseMove(float x, float y, const Uint8* keys) override;
    void onAnimationEvent(AnimationEvent event) override;

    // HiddenObjectHost
    const std::string& getSceneName() const override { return getName(); }
    Scene* getLuaScene() override { return this; }
    HiddenObject* getHiddenObject(const std::string& name) override;
    KrImNode* getHiddenObjectsNode() override { return m_hiddenObjectsNode; }
    const std::string& getVaultId() const override { return m_vaultId; }
    KrResourceVault* getVault(const std::string& name) override;
    AnimationManager* getAnimationManager() override;
    KrImage* topImageAt(int x, int y) override;
    Inventory* getInventory() override { return m_inventory.get(); }
    TaskBar* getTaskBar() override { return m_taskBar.get(); }
    void playSound(HiddenObjectSound sound) override;
    void setCursor(KrImNode* node) override;
    void setTooltipText(const std::string& textId) override;
    void showTooltip() override;
    void showObjectHint(const TooltipDescription* description, HiddenObjectState* state) override;
    void hideObjectHint() override;
    HiddenObjectState* getObjectHintOwner() const override { return m_hintOwner; }
    void checkCurrentTask() override;
    void addToGlint(const std::string& group, HiddenObjectState* state) override;
    KrImNode* getTaskBarIconsRoot() override { return getCommonRoot(); }
    KrTextBox* findTextBox(const std::string& name) override { return getTextBoxByName(name); }
    bool startFlyOut(HiddenObject* object, AnimationEventListener* finalListener, float x, float y,
                     void* userData) override;
    void* endFlyOut(KrImNode* flySprite) override;

    // The sounds of states.xml; null where it names none or it did not load.
    SoundManager::Sound* getUseObjectSound() const { return m_useObjectSound; }
    SoundManager::Sound* getGrabObjectSound() const { return m_grabObjectSound; }
    SoundManager::Sound* getMouseEnterSound() const { return m_mouseEnterSound; }
    SoundManager::Sound* getObjectConstructedSound() const { return m_objectConstructedSound; }

    void hideTooltip();
    bool isTooltipVisible() const;
    const std::string& getTooltipText() const { return m_professorTooltipText; }
    // Toggles the magnifier cursor.
    void activateLupa();
    bool isLupaActive() const;
    HiddenObject* getObjectUnderMouse(float x, float y) const;
    // The last of the objects whose hit test takes the point; null for none.
    static HiddenObject* findObjectAt(const std::vector<std::unique_ptr<HiddenObject>>& objects,
                                      float x, float y);
    // Tells the objects, from the last to the first, that the mouse moved,
    // until one of them has its enter or leave handled by Lua.
    static void moveMouseOver(const std::vector<std::unique_ptr<HiddenObject>>& objects, float x,
                              float y, const Uint8* keys);
    // Called when the last task ends.
    void finishScene() override;
    bool isFinishPending() const { return m_finishPending; }

    // Rapid-click protection.
    void checkRapidClicks(float x, float y);
    // True while input is to be ignored.
    bool updatePenalty();
    bool isPenaltyRunning() const { return m_penaltyRunning; }
    const std::vector<float>& getFalseClicks() const { return m_falseClicks; }
    int getFalseClicksAmountLimit() const { return m_falseClicksAmountLimit; }
    float getFalseClickTimeLimit() const { return m_falseClickTimeLimit; }
    float getFalseClickTimePenalty() const { return m_falseClickTimePenalty; }

    void showHint();
    // The centre of the sprite's first texture frame, or of its bounds when
    // it has none; false when neither can be had.
    static bool getSpriteCentre(KrSprite* sprite, float& x, float& y);

    void loadGlints(const TiXmlElement& root);
    void scheduleGlints();
    void updateGlints();

    const std::vector<std::unique_ptr<HiddenObject>>& getObjects() const { return m_objects; }
    bool isSettled() const { return m_settled; }

private:
    struct Glint {
        float periodMin = 10.0f;
        float periodRange = 0.0f;
        float nextTime = 0.0f;
        KrImNode* effectNode = nullptr;
        std::vector<HiddenObjectState*> states;
        HiddenObjectState* last = nullptr;
    };

    void findPredefinedNodes();
    // Puts the object hint tooltip by the sprite: centred above it, below
    // it where the window's top would cut it off, and inside the window.
    void placeObjectHint(KrSprite* sprite);
    // A predefined Tooltip: null, with the error line, when absent or of
    // another kind.
    Tooltip* findTooltip(const char* name, const char* absentMessage, const char* typeMessage);
    KrImNode* findNode(const char* name, const char* absentMessage);
    void loadObjects(const TiXmlElement& statesRoot, const TiXmlElement& spritesRoot);
    void clearObjects();
    // Ends every flight under way, to the inventory and to the task bar:
    // their sprites hang in the scene's node tree, and a flight that
    // outlived the tree would touch a sprite that is gone.
    void dropFlights();
    void releaseSounds();
    void putLupaAway();
    void selectCursor(KrImNode* node);
    void scheduleGlint(Glint& glint);
    // Takes the animation off node when it is still there, and deletes it.
    void dropAnimation(KrImNode* node, KrImNodeLinearAnimation*& animation);
    bool isPenaltyBlocked(const std::string& event) const;
    // The saved wait for the click that completes the scene.
    void loadFinishPending(const TiXmlElement& element, const std::string& professorTooltip);
    // Ends a running penalty at once and gives the cursor back: a scene that
    // leaves, freezes or goes must not keep its node as the game's cursor.
    void endPenalty();
    // The professor's tooltip shows the warning of a penalty.
    bool showsPenaltyMessage() const;

    std::vector<std::unique_ptr<HiddenObject>> m_objects;
    SavedObjectStates m_savedObjects;
    std::string m_vaultId = "common.dat";
    std::string m_tooltipOnFinish;
    SoundManager::Sound* m_useObjectSound = nullptr;
    SoundManager::Sound* m_grabObjectSound = nullptr;
    SoundManager::Sound* m_mouseEnterSound = nullptr;
    SoundManager::Sound* m_objectConstructedSound = nullptr;
    KrImNode* m_hintEffect = nullptr;
    KrImNode* m_passiveHintEffect = nullptr;
    KrImNode* m_hiddenObjectsNode = nullptr;
    KrImNode* m_professorTooltipRoot = nullptr;
    Tooltip* m_objectsHint = nullptr;
    Tooltip* m_professorTooltip = nullptr;
    std::string m_professorTooltipText;
    std::unique_ptr<TaskBar> m_taskBar;
    std::unique_ptr<Inventory> m_inventory;
    // The found objects flying to the task bar; ended before the task bar
    // and the node tree go.
    std::vector<std::unique_ptr<FlyOutAnimationHelper>> m_taskBarFlights;
    KrImNode* m_magnifier = nullptr;
    bool m_finishPending = false;
    // Loaded with the task bar finished; cleared when it comes on screen.
    bool m_restoredFinished = false;
    HiddenObjectState* m_hintOwner = nullptr;
    KrImNodeLinearAnimation* m_hintAnimation = nullptr;
    KrImNode* m_background = nullptr;
    // Scene times, newest first.
    std::vector<float> m_falseClicks;
    float m_falseClickTimeLimit;
    int m_falseClicksAmountLimit;
    float m_falseClickTimePenalty;
    bool m_rapidClicking = true;
    bool m_penaltyRunning = false;
    float m_penaltyStart = 0.0f;
    KrImNode* m_rapidClickEffect = nullptr;
    Tooltip* m_rapidClickTooltip = nullptr;
    KrImNodeLinearAnimation* m_rapidClickAnimation = nullptr;
    KrImNode* m_cursorBeforePenalty = nullptr;
    bool m_settled = true;
    bool m_mouseHandlerAdded = false;
    std::map<std::string, Glint> m_glints;
};
