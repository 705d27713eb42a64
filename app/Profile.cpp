#include "app/Profile.h"

#include "app/ProfileManager.h"
#include "app/log/Log.h"

#include <cstdio>

Profile::Profile(ProfileManager& manager, int index, const std::string& name, bool initialized,
                 bool hasSavedState)
    : manager_(manager),
      index_(index),
      name_(name),
      initialized_(initialized),
      hasSavedState_(hasSavedState),
      fileName_("profile" + std::to_string(index) + ".xml")
{
    loadState();
}

void Profile::loadState()
{
    if (manager_.readDocument(fileName_, "SavedState", document_) != ProfileManager::ReadResult::Read) {
        if (!manager_.profilesFolder_.empty()) {
            log_line(WARNING()) << "Profile::loadState - error loading <" << manager_.pathOf(fileName_)
                                << ">, creating a new one";
        }
        startEmptyState();
        manager_.writeDocument(fileName_, document_);
        return;
    }
    savedState_ = document_.FirstChildElement("SavedState");
    const bool hasProgress = savedState_->FirstChild() != nullptr;
    if (manager_.isEntryLost(index_)) {
        // The list lost this slot's entry: progress in the file is the only
        // record of its player, who keeps the slot although the name is gone.
        if (hasProgress) recoverSlot();
        return;
    }
    // A free slot that the list says has saved state is played without a
    // name (the game plays on the active slot before a player is named).
    if (initialized_ || hasSavedState_) return;

    // Any other free slot has no player, so whatever its file holds is left
    // from one who is gone; a copy is kept all the same.
    if (hasProgress) startAfresh();
}

void Profile::recoverSlot()
{
    name_.clear();
    initialized_ = true;
    hasSavedState_ = true;
    if (TiXmlElement* entry = listElement()) {
        entry->SetAttribute("name", name_);
        entry->SetAttribute("initialized", 1);
        entry->SetAttribute("hasSavedState", 1);
    }
}

void Profile::startAfresh()
{
    const bool kept = !savedState_->FirstChild() || manager_.keepReplacedCopy(fileName_);
    hasSavedState_ = false;
    if (TiXmlElement* entry = listElement()) entry->SetAttribute("hasSavedState", 0);
    startEmptyState();
    // Without a copy the old file stays as it is for now.
    if (kept) manager_.writeDocument(fileName_, document_);
}

void Profile::startEmptyState()
{
    document_.Clear();
    savedState_ = document_.LinkEndChild(new TiXmlElement("SavedState"))->ToElement();
}

TiXmlElement* Profile::listElement()
{
    return manager_.findProfileElement(this);
}

void Profile::setName(const std::string& name)
{
    // A player taking a free slot starts afresh, whatever was played there
    // without a name; that progress is kept as a copy.
    const bool startsAfresh = !initialized_ && hasSavedState_;
    if (startsAfresh) startAfresh();
    name_ = name;
    initialized_ = true;
    if (TiXmlElement* entry = listElement()) {
        entry->SetAttribute("name", name);
        entry->SetAttribute("initialized", 1);
    }
    manager_.save();
}

void Profile::reset()
{
    initialized_ = false;
    if (TiXmlElement* entry = listElement()) {
        entry->Clear();
        while (const TiXmlAttribute* attribute = entry->FirstAttribute()) {
            entry->RemoveAttribute(attribute->Name());
        }
        entry->SetAttribute("initialized", 0);
        entry->SetAttribute("hasSavedState", 0);
        entry->SetAttribute("name", manager_.getDefaultName());
    }
    manager_.save();
    name_ = manager_.getDefaultName();

    // Emptied even when the slot claims no saved state: objects may have
    // saved into it before, and the next player here must start afresh.
    savedState_->Clear();
    manager_.writeDocument(fileName_, document_);
    hasSavedState_ = false;
}

TiXmlElement* Profile::findState(const std::string& key)
{
    for (TiXmlElement* state = savedState_->FirstChildElement("State"); state;
         state = state->NextSiblingElement("State")) {
        const char* name = state->Attribute("name");
        if (name && key == name) return state;
    }
    return nullptr;
}

TiXmlElement* Profile::findOrAppendState(const std::string& key)
{
    if (TiXmlElement* state = findState(key)) return state;
    TiXmlElement* state = savedState_->LinkEndChild(new TiXmlElement("State"))->ToElement();
    state->SetAttribute("name", key);
    return state;
}

TiXmlElement* Profile::createState(const std::string& key)
{
    TiXmlElement* state = findOrAppendState(key);
    state->Clear();
    return state;
}

void Profile::saveState()
{
    manager_.writeDocument(fileName_, document_);
    if (TiXmlElement* entry = listElement()) entry->SetAttribute("hasSavedState", 1);
    manager_.save();
    hasSavedState_ = true;
}

void Profile::savePlayTime(const std::string& key, float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(seconds));
    findOrAppendState(key)->SetAttribute("playTime", text);
    saveState();
}
