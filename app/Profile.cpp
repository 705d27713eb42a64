#include "app/Profile.h"

#include "app/ProfileManager.h"
#include "app/log/Log.h"

#include <cstdio>

Profile::Profile(ProfileManager& manager, int index, const std::string& name, bool initialized,
                 bool hasSavedState)
    : m_manager(manager),
      m_index(index),
      m_name(name),
      m_initialized(initialized),
      m_hasSavedState(hasSavedState),
      m_fileName("profile" + std::to_string(index) + ".xml")
{
    loadState();
}

void Profile::loadState()
{
    const ProfileManager::ReadResult read =
        m_manager.readDocument(m_fileName, "SavedState", m_document);
    if (read != ProfileManager::ReadResult::Read) {
        // No file is what a first start and a slot never played find; it is
        // a loss only when the list says the slot has saved state.
        if (read == ProfileManager::ReadResult::Damaged || m_hasSavedState) {
            log_line(WARNING()) << "Profile::loadState - error loading <" << m_manager.pathOf(m_fileName)
                                << ">, creating a new one";
        } else if (!m_manager.m_profilesFolder.empty()) {
            log_line(DEBUG()) << "Profile::loadState - no <" << m_manager.pathOf(m_fileName)
                              << "> yet, starting an empty one";
        }
        startEmptyState();
        m_manager.writeDocument(m_fileName, m_document);
        return;
    }
    m_savedState = m_document.FirstChildElement("SavedState");
    const bool hasProgress = m_savedState->FirstChild() != nullptr;
    if (m_manager.isEntryLost(m_index)) {
        // The list lost this slot's entry: progress in the file is the only
        // record of its player, who keeps the slot although the name is gone.
        if (hasProgress) recoverSlot();
        return;
    }
    // A free slot that the list says has saved state is played without a
    // name (the game plays on the active slot before a player is named).
    if (m_initialized || m_hasSavedState) return;

    // Any other free slot has no player, so whatever its file holds is left
    // from one who is gone; a copy is kept all the same.
    if (hasProgress) startAfresh();
}

void Profile::recoverSlot()
{
    m_name.clear();
    m_initialized = true;
    m_hasSavedState = true;
    if (TiXmlElement* entry = listElement()) {
        entry->SetAttribute("name", m_name);
        entry->SetAttribute("initialized", 1);
        entry->SetAttribute("hasSavedState", 1);
    }
}

void Profile::startAfresh()
{
    const bool kept = !m_savedState->FirstChild() || m_manager.keepReplacedCopy(m_fileName);
    m_hasSavedState = false;
    if (TiXmlElement* entry = listElement()) entry->SetAttribute("hasSavedState", 0);
    startEmptyState();
    // Without a copy the old file stays as it is for now.
    if (kept) m_manager.writeDocument(m_fileName, m_document);
}

void Profile::startEmptyState()
{
    m_printedStates.clear();
    m_document.Clear();
    m_savedState = m_document.LinkEndChild(new TiXmlElement("SavedState"))->ToElement();
}

TiXmlElement* Profile::listElement()
{
    return m_manager.findProfileElement(this);
}

void Profile::setName(const std::string& name)
{
    // A player taking a free slot starts afresh, whatever was played there
    // without a name; that progress is kept as a copy.
    const bool startsAfresh = !m_initialized && m_hasSavedState;
    if (startsAfresh) startAfresh();
    m_name = name;
    m_initialized = true;
    if (TiXmlElement* entry = listElement()) {
        entry->SetAttribute("name", name);
        entry->SetAttribute("initialized", 1);
    }
    m_manager.save();
}

void Profile::reset()
{
    m_initialized = false;
    if (TiXmlElement* entry = listElement()) {
        entry->Clear();
        while (const TiXmlAttribute* attribute = entry->FirstAttribute()) {
            entry->RemoveAttribute(attribute->Name());
        }
        entry->SetAttribute("initialized", 0);
        entry->SetAttribute("hasSavedState", 0);
        entry->SetAttribute("name", m_manager.getDefaultName());
    }
    m_manager.save();
    m_name = m_manager.getDefaultName();

    // Emptied even when the slot claims no saved state: objects may have
    // saved into it before, and the next player here must start afresh.
    m_savedState->Clear();
    m_printedStates.clear();
    m_manager.writeDocument(m_fileName, m_document);
    m_hasSavedState = false;
}

TiXmlElement* Profile::findState(const std::string& key)
{
    for (TiXmlElement* state = m_savedState->FirstChildElement("State"); state;
         state = state->NextSiblingElement("State")) {
        const char* name = state->Attribute("name");
        if (name && key == name) {
            // The caller may change it.
            m_printedStates.erase(state);
            return state;
        }
    }
    return nullptr;
}

TiXmlElement* Profile::findOrAppendState(const std::string& key)
{
    if (TiXmlElement* state = findState(key)) return state;
    TiXmlElement* state = m_savedState->LinkEndChild(new TiXmlElement("State"))->ToElement();
    state->SetAttribute("name", key);
    return state;
}

TiXmlElement* Profile::createState(const std::string& key)
{
    TiXmlElement* state = findOrAppendState(key);
    state->Clear();
    return state;
}

const std::string& Profile::printSavedState()
{
    std::string& text = m_savedText;
    text.clear();
    for (const TiXmlNode* node = m_document.FirstChild(); node; node = node->NextSibling()) {
        if (node != m_savedState || !m_savedState->FirstChild()) {
            TiXmlPrinter printer;
            node->Accept(&printer);
            text += printer.Str();
            continue;
        }
        // As TiXmlPrinter prints an element with element children.
        text += '<';
        text += m_savedState->ValueStr();
        for (const TiXmlAttribute* attribute = m_savedState->FirstAttribute(); attribute;
             attribute = attribute->Next()) {
            text += ' ';
            attribute->Print(nullptr, 0, &text);
        }
        text += ">\n";
        std::map<const TiXmlNode*, std::string> printed;
        for (const TiXmlNode* child = m_savedState->FirstChild(); child; child = child->NextSibling()) {
            auto cached = m_printedStates.find(child);
            if (cached == m_printedStates.end()) {
                TiXmlPrinter printer;
                child->Accept(&printer);
                // One level down: every line indented once more.
                std::string indented;
                const std::string& lines = printer.Str();
                for (std::size_t start = 0; start < lines.size();) {
                    std::size_t end = lines.find('\n', start);
                    end = end == std::string::npos ? lines.size() : end + 1;
                    indented += printer.Indent();
                    indented.append(lines, start, end - start);
                    start = end;
                }
                cached = m_printedStates.emplace(child, std::move(indented)).first;
            }
            text += cached->second;
            printed.emplace(child, std::move(cached->second));
        }
        // Elements gone from the document are forgotten with their text.
        m_printedStates.swap(printed);
        text += "</";
        text += m_savedState->ValueStr();
        text += ">\n";
    }
    return text;
}

void Profile::saveState()
{
    // The list first: cut short between the two files, a saved state with
    // progress that the list calls free would be set aside at the next start
    // as left from a player who is gone.
    if (TiXmlElement* entry = listElement()) entry->SetAttribute("hasSavedState", 1);
    m_manager.save();
    m_manager.writeText(m_fileName, printSavedState());
    m_hasSavedState = true;
}

void Profile::savePlayTime(const std::string& key, float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(seconds));
    findOrAppendState(key)->SetAttribute("playTime", text);
    saveState();
}
