#pragma once

#include <string>

class AnimationEventListener;
class AnimationManager;
class HiddenObject;
class HiddenObjectState;
class KrImage;
class KrImNode;
class KrResourceVault;
class KrTextBox;
class Scene;
struct TooltipDescription;

// Where a found object waits to be used: the scene's inventory.
class HiddenObjectInventory {
public:
    virtual ~HiddenObjectInventory() = default;

    // Puts object into a free slot. With immediate false it flies there from
    // its sprite and its waitLock stays set until it lands. targetObject
    // names the object whose slot receives the item (empty: any slot).
    virtual void addItem(HiddenObject* object, const std::string& targetObject, bool immediate) = 0;
    virtual void removeItem(HiddenObject* object) = 0;
    virtual bool holds(const HiddenObject* object) const = 0;
    // Whether (x, y) lies on the slot that holds object.
    virtual bool hitTestSlot(const HiddenObject* object, float x, float y) const = 0;
    // The rectangle (x, y, width, height) of the slot that holds object;
    // false when no slot holds it.
    virtual bool getSlotBounds(const HiddenObject* object, float& x, float& y, int& width,
                               int& height) const = 0;

    virtual HiddenObject* getActiveItem() const = 0;
    virtual void setActiveItem(HiddenObject* object) = 0;
    // Deselects the active item; with putBack its sprite returns to its slot.
    virtual void clearActiveItem(bool putBack) = 0;
};

// Where found objects fly to complete the scene's tasks.
class HiddenObjectTaskBar {
public:
    virtual ~HiddenObjectTaskBar() = default;

    // Starts the object's flight to the bar and sets its waitLock until it
    // lands.
    virtual void putItem(HiddenObject* object) = 0;
    // Lands the object's flight at once.
    virtual void forceFinish(HiddenObject* object) = 0;
};

enum class HiddenObjectSound { UseObject, GrabObject, MouseEnter, ObjectConstructed };

// What hidden objects need of the scene that holds them: the hidden-object
// scene provides it, tests give the objects a host of their own. Every
// pointer it returns may be null where the scene lacks that part.
class HiddenObjectHost {
public:
    virtual ~HiddenObjectHost() = default;

    // The prefix of the Lua handlers' names.
    virtual const std::string& getSceneName() const = 0;
    // What Lua handlers get as their scene argument.
    virtual Scene* getLuaScene() = 0;
    // The first object of that name.
    virtual HiddenObject* getHiddenObject(const std::string& name) = 0;

    // The parent of every object sprite ("_HiddenObjects_").
    virtual KrImNode* getHiddenObjectsNode() = 0;
    // The vault named by states.xml for the object sprites.
    virtual const std::string& getVaultId() const = 0;
    virtual KrResourceVault* getVault(const std::string& name) = 0;
    virtual AnimationManager* getAnimationManager() = 0;
    // The topmost traceable image at the screen point (pixel hit test).
    virtual KrImage* topImageAt(int x, int y) = 0;

    virtual HiddenObjectInventory* getInventory() = 0;
    virtual HiddenObjectTaskBar* getTaskBar() = 0;

    virtual void playSound(HiddenObjectSound sound) = 0;
    // Makes node the mouse cursor; null restores the default cursor.
    virtual void setCursor(KrImNode* node) = 0;

    // The professor tooltip.
    virtual void setTooltipText(const std::string& textId) = 0;
    virtual void showTooltip() = 0;
    // The object hint tooltip shown while the mouse is over an object, by
    // the state's sprite.
    virtual void showObjectHint(const TooltipDescription* description,
                                HiddenObjectState* state) = 0;
    virtual void hideObjectHint() = 0;
    // The state whose object hint is shown; null when none.
    virtual HiddenObjectState* getObjectHintOwner() const = 0;

    // An object ended a switch away from a valid state.
    virtual void checkCurrentTask() = 0;
    // The state takes part in the glint group of that name while current.
    virtual void addToGlint(const std::string& group, HiddenObjectState* state) = 0;

    // The node whose direct children are the task bar's icons (the scene's
    // "_common_root_").
    virtual KrImNode* getTaskBarIconsRoot() = 0;
    // The scene's text box of that name; null when absent.
    virtual KrTextBox* findTextBox(const std::string& name) = 0;
    // The last task has ended.
    virtual void finishScene() = 0;
    // Flies a sprite of the object's previous state towards (x, y) in the
    // coordinates of "_HiddenObjects_"; finalListener hears the end of the
    // last phase, with the fly sprite as the event's node. False when nothing
    // can fly (the previous state has no sprite): no event will come.
    virtual bool startFlyOut(HiddenObject* object, AnimationEventListener* finalListener,
                             float x, float y, void* userData) = 0;
    // Ends the flight whose last phase ran on flySprite and returns the
    // userData it was started with; null when the node has no flight. The
    // scene ends every flight still running before it deletes the task bar.
    virtual void* endFlyOut(KrImNode* flySprite) = 0;
};
