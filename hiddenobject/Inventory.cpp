#include "hiddenobject/Inventory.h"

#include "app/log/Log.h"
#include "hiddenobject/FlyOutAnimationHelper.h"
#include "hiddenobject/HiddenObject.h"
#include "scenes/Scene.h"
#include "scenes/XButton.h"

#include <tinyxml.h>

#include <algorithm>

Inventory::Inventory(Scene& scene, HiddenObjectHost& host) : m_scene(scene), m_host(host)
{
    for (int i = 0;; ++i) {
        XButton* slot = m_scene.getButtonByName("InventorySlot" + std::to_string(i));
        if (!slot) break;
        slot->setEnabled(false);
        slot->setListener(this);
        slot->userData = nullptr;
        m_slots.push_back(slot);
    }
}

Inventory::~Inventory() = default;

void Inventory::dropFlights()
{
    m_flights.clear();
}

void Inventory::setSlotItem(int index, HiddenObject* object)
{
    m_slots[static_cast<std::size_t>(index)]->userData = object;
}

HiddenObject* Inventory::getItemInSlot(int index) const
{
    if (index < 0 || index >= m_count || index >= getSlotsQuantity()) return nullptr;
    return static_cast<HiddenObject*>(m_slots[static_cast<std::size_t>(index)]->userData);
}

int Inventory::getSlotIndexOf(const HiddenObject* object) const
{
    if (!object) return -1;
    for (int i = 0; i < m_count; ++i) {
        if (getItemInSlot(i) == object) return i;
    }
    return -1;
}

XButton* Inventory::getSlotOf(const HiddenObject* object) const
{
    const int index = getSlotIndexOf(object);
    return index < 0 ? nullptr : m_slots[static_cast<std::size_t>(index)];
}

bool Inventory::isOverSlot(const HiddenObject* object, float x, float y) const
{
    const XButton* slot = getSlotOf(object);
    if (!slot) return false;
    const float left = slot->X(0);
    const float top = slot->Y(0);
    return left <= x && x < left + slot->getSensorWidth() && top <= y &&
           y < top + slot->getSensorHeight();
}

bool Inventory::getSlotBounds(const HiddenObject* object, float& x, float& y, int& width,
                              int& height) const
{
    const XButton* slot = getSlotOf(object);
    if (!slot) return false;
    x = slot->X(0);
    y = slot->Y(0);
    width = slot->getSensorWidth();
    height = slot->getSensorHeight();
    return true;
}

void Inventory::addItem(HiddenObject* object, const std::string& targetObject, bool immediate)
{
    if (!object) return;
    if (!targetObject.empty()) {
        HiddenObject* target = m_host.getHiddenObject(targetObject);
        if (!target) {
            log_line(ERROR()) << "Inventory::addItem - targetObject specified, but there is no such "
                                 "HiddnObject, name = <"
                              << targetObject << ">";
            return;
        }
        const int slot = getSlotIndexOf(target);
        if (slot < 0) {
            log_line(ERROR())
                << "Inventory::addItem - targetObject specified, but it is not at Inventory, name = <"
                << targetObject << ">";
            return;
        }
        if (slot == m_activeSlot) clearActiveItem(false);
        putIntoSlot(slot, object, immediate);
        return;
    }
    if (holds(object)) return;
    if (!hasEmptySlots()) {
        log_line(WARNING()) << "Inventory::addItem - No more free Inventory slots!";
        return;
    }
    ++m_count;
    putIntoSlot(m_count - 1, object, immediate);
}

void Inventory::putIntoSlot(int index, HiddenObject* object, bool immediate)
{
    XButton* slot = m_slots[static_cast<std::size_t>(index)];
    setSlotItem(index, object);
    if (!immediate) {
        auto flight = std::make_unique<FlyOutAnimationHelper>(
            object, this, slot->X(0) + slot->getSensorWidth() / 2.0f,
            slot->Y(0) + slot->getSensorHeight() / 2.0f);
        object->setWaitLock(true);
        if (flight->start()) {
            // Its picture flies: the state's own stays hidden until it
            // lands, or the item would also show where it lay.
            object->setAttached(false);
            m_flights.push_back(std::move(flight));
            return;
        }
    }
    land(object);
}

void Inventory::land(HiddenObject* object)
{
    if (XButton* slot = getSlotOf(object)) slot->setListener(nullptr);
    object->setWaitLock(false);
}

void Inventory::onAnimationEvent(AnimationEvent event)
{
    if (event.getName() != AnimationEvent::ANIMATION_FINISHED) return;
    const auto flight = std::find_if(m_flights.begin(), m_flights.end(), [&](const auto& helper) {
        return helper.get() == FlyOutAnimationHelper::findByNode(event.getNode());
    });
    if (flight == m_flights.end()) return;
    std::unique_ptr<FlyOutAnimationHelper> helper = std::move(*flight);
    m_flights.erase(flight);
    HiddenObject* object = helper->getObject();
    if (!object) return;
    land(object);
    object->setAttached(true);
    object->placeOnInventorySlot();
}

void Inventory::removeItem(HiddenObject* object)
{
    const int index = getSlotIndexOf(object);
    if (index < 0) return;
    if (index == m_activeSlot) clearActiveItem(false);
    if (index < m_activeSlot) --m_activeSlot;
    for (int j = index; j + 1 < m_count; ++j) {
        HiddenObject* next = getItemInSlot(j + 1);
        setSlotItem(j, next);
        if (next) next->placeOnInventorySlot();
    }
    setSlotItem(m_count - 1, nullptr);
    m_slots[static_cast<std::size_t>(m_count - 1)]->setListener(this);
    --m_count;
}

HiddenObject* Inventory::getActiveItem() const
{
    return getItemInSlot(m_activeSlot);
}

void Inventory::setActiveItem(HiddenObject* object)
{
    const int index = getSlotIndexOf(object);
    if (index >= 0) setActiveSlot(index);
}

void Inventory::setActiveSlot(int index)
{
    HiddenObject* object = getItemInSlot(index);
    if (!object) return;
    if (m_activeSlot >= 0 && m_activeSlot != index) clearActiveItem(true);
    object->setActive(true);
    m_activeSlot = index;
}

void Inventory::clearActiveItem(bool putBack)
{
    HiddenObject* object = getActiveItem();
    m_activeSlot = -1;
    if (!object) return;
    object->setActive(false);
    if (putBack) object->placeOnInventorySlot();
}

void Inventory::onPress(XButton* button)
{
    if (button && !button->userData && getActiveItem()) clearActiveItem(true);
}

void Inventory::saveState(TiXmlElement& parent) const
{
    TiXmlElement element("Inventory");
    for (int i = 0; i < m_count; ++i) {
        TiXmlElement item("Object");
        const HiddenObject* object = getItemInSlot(i);
        item.SetAttribute("name", object ? object->getName() : std::string());
        element.InsertEndChild(item);
    }
    for (const std::string& name : m_keptItems) {
        TiXmlElement item("Object");
        item.SetAttribute("name", name);
        element.InsertEndChild(item);
    }
    element.SetAttribute("activeSlotIndex", m_activeSlot);
    parent.InsertEndChild(element);
}

void Inventory::loadState(const TiXmlElement& parent)
{
    clearActiveItem(false);
    for (int i = 0; i < m_count; ++i) setSlotItem(i, nullptr);
    m_count = 0;
    m_keptItems.clear();
    const TiXmlElement* element = parent.FirstChildElement("Inventory");
    for (const TiXmlElement* item = element ? element->FirstChildElement("Object") : nullptr; item;
         item = item->NextSiblingElement("Object")) {
        const char* name = item->Attribute("name");
        if (!name || !name[0]) {
            log_line(WARNING()) << "Inventory::loadState - a saved item without a name, skipped";
            continue;
        }
        HiddenObject* object = m_host.getHiddenObject(name);
        if (object && holds(object)) {
            log_line(WARNING()) << "Inventory::loadState - saved item <" << name
                                << "> is in the inventory already, skipped";
            continue;
        }
        if (!object || !hasEmptySlots()) {
            log_line(WARNING()) << "Inventory::loadState - saved item <" << name << "> "
                                << (object ? "finds no free slot" : "names no object of the scene")
                                << ", kept in the profile as it was";
            m_keptItems.push_back(name);
            continue;
        }
        setSlotItem(m_count, object);
        ++m_count;
    }
    // A profile saved while an item's state had not yet shown it (its flight
    // hides it, and the switch may end by force or be saved in the frame it
    // ends) would bring the item back invisible in its slot.
    for (int i = 0; i < m_count; ++i) {
        HiddenObject* object = getItemInSlot(i);
        object->setAttached(true);
        object->placeOnInventorySlot();
    }
}
