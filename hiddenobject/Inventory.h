#pragma once

#include "engine/animation/AnimationEventListener.h"
#include "engine/tarnsel/Lifeline.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "scenes/XButtonListener.h"

#include <memory>
#include <string>
#include <vector>

class FlyOutAnimationHelper;
class Scene;
class TiXmlElement;
class XButton;

// The found objects a hidden-object scene keeps for later use, in the slot
// buttons "InventorySlot0", "InventorySlot1", ... of its node file. The
// occupied slots are always the first ones: an item that leaves closes the
// gap. Each slot button's userData holds the object lying in it.
class Inventory : public HiddenObjectInventory,
                  public tarnsel::Lifeline,
                  public XButtonListener,
                  public AnimationEventListener {
public:
    // scene: where the slot buttons are; host: where objects are found by
    // name.
    Inventory(Scene& scene, HiddenObjectHost& host);
    ~Inventory() override;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    void addItem(HiddenObject* object, const std::string& targetObject, bool immediate) override;
    // An item that was selected is deselected first, so that the selection
    // never passes to the item that moves into its slot.
    void removeItem(HiddenObject* object) override;
    bool holds(const HiddenObject* object) const override { return getSlotIndexOf(object) >= 0; }
    bool hitTestSlot(const HiddenObject* object, float x, float y) const override
    {
        return isOverSlot(object, x, y);
    }
    bool getSlotBounds(const HiddenObject* object, float& x, float& y, int& width,
                       int& height) const override;

    HiddenObject* getActiveItem() const override;
    void setActiveItem(HiddenObject* object) override;
    void setActiveSlot(int index);
    void clearActiveItem(bool putBack) override;

    // Null for an index that names no occupied slot.
    HiddenObject* getItemInSlot(int index) const;
    int getItemsQuantity() const { return m_count; }
    bool hasEmptySlots() const { return m_count < getSlotsQuantity(); }
    int getSlotsQuantity() const { return static_cast<int>(m_slots.size()); }
    int getActiveSlotIndex() const { return m_activeSlot; }
    XButton* getSlotOf(const HiddenObject* object) const;
    int getSlotIndexOf(const HiddenObject* object) const;
    bool isOverSlot(const HiddenObject* object, float x, float y) const;

    void onPress(XButton* button) override;
    void onClick(XButton*) override {}
    void onMouseOut(XButton*) override {}
    void onMouseIn(XButton*) override {}
    void onSelect(XButton*) override {}
    void onDeselect(XButton*) override {}
    // The end of a flight: the item lands in its slot.
    void onAnimationEvent(AnimationEvent event) override;

    // parent: the scene's HiddenObjectScene element.
    void saveState(TiXmlElement& parent) const;
    // Items load unselected, shown and placed on their slots. Saved items
    // that name no object of the scene, or find no free slot, stay out of
    // play but are saved again as they were: data that lacks them now costs
    // the player nothing once it has them again.
    void loadState(const TiXmlElement& parent);

    // Flights still under way; deleted before the scene's node tree goes,
    // so none touches a sprite that is gone.
    int getFlightsQuantity() const { return static_cast<int>(m_flights.size()); }
    void dropFlights();

private:
    void putIntoSlot(int index, HiddenObject* object, bool immediate);
    void land(HiddenObject* object);
    void setSlotItem(int index, HiddenObject* object);

    Scene& m_scene;
    HiddenObjectHost& m_host;
    std::vector<XButton*> m_slots;
    int m_count = 0;
    int m_activeSlot = -1;
    // Saved items out of play (see loadState), by name.
    std::vector<std::string> m_keptItems;
    std::vector<std::unique_ptr<FlyOutAnimationHelper>> m_flights;
};
