#pragma once

#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "scenes/SceneManager.h"
#include "tests/support/TempDir.h"

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The test game's hidden-object scene "Attic" as the tests play it.
namespace attic {

// Where the attic's objects lie (data/scenes/attic/sprites.xml): the
// centres of their first states' 20 x 20 markers.
constexpr int kLampX = 100, kLampY = 100;
constexpr int kRugX = 200, kRugY = 100;
constexpr int kKeyX = 300, kKeyY = 100;
constexpr int kChestX = 400, kChestY = 100;
constexpr int kVaseX = 500, kVaseY = 100;
// The first inventory slot's centre, and a point of bare background.
constexpr int kSlotX = 630, kSlotY = 540;
constexpr int kBareX = 700, kBareY = 300;
// The markers' colour (art/marker.png).
constexpr testsupport::Rgb kMarkerColour{240, 220, 20};

inline HiddenObjectScene* open(testsupport::GameHarness& harness)
{
    if (!harness.callLua("showScene", "Attic")) return nullptr;
    if (!harness.stepUntilLogged(testgame::comingLine("Attic"), 150)) return nullptr;
    harness.step();
    return dynamic_cast<HiddenObjectScene*>(harness.game().getSceneManager()->getActiveScene());
}

inline void click(testsupport::GameHarness& harness, int x, int y, int button = 1)
{
    harness.moveMouse(x, y);
    harness.pressMouse(button, x, y);
    harness.releaseMouse(button, x, y);
    harness.step();
}

// The lines the attic's scripts recorded, in order; each call returns only
// the lines recorded since the last.
class Trace {
public:
    explicit Trace(const testsupport::GameHarness& harness) : m_harness(harness) {}

    std::vector<std::string> take()
    {
        std::vector<std::string> lines;
        std::istringstream log(m_harness.log());
        std::string line;
        int seen = 0;
        while (std::getline(log, line)) {
            const std::size_t at = line.find("trace: ");
            if (at == std::string::npos) continue;
            if (seen++ >= m_taken) lines.push_back(line.substr(at + 7));
        }
        m_taken = seen;
        return lines;
    }

private:
    const testsupport::GameHarness& m_harness;
    int m_taken = 0;
};

// The attic's saved element of the profile file; null when there is none.
class SavedAttic {
public:
    explicit SavedAttic(const testsupport::GameHarness& harness)
    {
        m_document.Parse(harness.readSavedFile("profiles/profile0.xml").c_str());
        const TiXmlElement* root = m_document.RootElement();
        for (const TiXmlElement* state = root ? root->FirstChildElement("State") : nullptr; state;
             state = state->NextSiblingElement("State")) {
            const char* name = state->Attribute("name");
            if (name && std::string(name) == "Attic") m_scene = state->FirstChildElement("HiddenObjectScene");
        }
    }

    const TiXmlElement* scene() const { return m_scene; }

    // The saved currentStateIndex of the object; -1 when it is not saved.
    int stateOf(const std::string& object) const
    {
        for (const TiXmlElement* child = m_scene ? m_scene->FirstChildElement("HiddenObject") : nullptr; child;
             child = child->NextSiblingElement("HiddenObject")) {
            int index = -1;
            if (child->Attribute("name") == object && child->QueryIntAttribute("currentStateIndex", &index) == TIXML_SUCCESS)
                return index;
        }
        return -1;
    }

    std::vector<std::string> inventory() const
    {
        std::vector<std::string> names;
        const TiXmlElement* element = m_scene ? m_scene->FirstChildElement("Inventory") : nullptr;
        for (const TiXmlElement* item = element ? element->FirstChildElement("Object") : nullptr; item;
             item = item->NextSiblingElement("Object"))
            names.push_back(item->Attribute("name") ? item->Attribute("name") : "");
        return names;
    }

private:
    TiXmlDocument m_document;
    const TiXmlElement* m_scene = nullptr;
};

// A copy of the test game (or of the game in source, such as the demo) in a
// folder of the test's own, whose files the test may change: damaged data
// without touching the game the other tests play.
class GameCopy {
public:
    explicit GameCopy(const std::string& source = TESTGAME_DIR)
    {
        std::error_code error;
        std::filesystem::copy(source, folder(), std::filesystem::copy_options::recursive, error);
        if (error) ADD_FAILURE() << "cannot copy " << source << ": " << error.message();
    }

    std::string folder() const { return m_folder.file("game"); }

    std::string read(const std::string& relativePath) const
    {
        std::ifstream in(folder() + "/" + relativePath, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    void write(const std::string& relativePath, const std::string& contents) const
    {
        std::ofstream out(folder() + "/" + relativePath, std::ios::binary | std::ios::trunc);
        out << contents;
        if (!out) ADD_FAILURE() << "cannot write " << relativePath;
    }

    // Replaces the first occurrence of from in the file; a test failure when
    // it is not there.
    void replace(const std::string& relativePath, const std::string& from,
                 const std::string& to) const
    {
        std::string contents = read(relativePath);
        const std::size_t at = contents.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << relativePath << " has no " << from;
            return;
        }
        write(relativePath, contents.replace(at, from.size(), to));
    }

    void remove(const std::string& relativePath) const
    {
        if (!std::filesystem::remove(folder() + "/" + relativePath))
            ADD_FAILURE() << "no " << relativePath;
    }

private:
    testsupport::TempDir m_folder;
};

}  // namespace attic
