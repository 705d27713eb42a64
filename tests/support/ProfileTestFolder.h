#pragma once

#include "app/ProfileManager.h"
#include "app/TextManager.h"
#include "scenes/StoryStateObject.h"
#include "tests/support/FileText.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace profiletest {

// An object keeping one attribute, "value", on a child element of its state.
class FakeStateObject : public StoryStateObject {
public:
    explicit FakeStateObject(std::string name) : name_(std::move(name)) {}

    std::string getStateName() const override { return name_; }

    void loadState(TiXmlNode* state) override
    {
        const TiXmlElement* data = state->FirstChildElement("Data");
        loaded = data && data->Attribute("value") ? data->Attribute("value") : "<none>";
    }

    void saveState(TiXmlNode* state) override
    {
        auto* data = new TiXmlElement("Data");
        data->SetAttribute("value", value);
        state->LinkEndChild(data);
    }

    std::string value;
    std::string loaded;

private:
    std::string name_;
};

// A save folder of its own for every test.
class ProfileTest : public ::testing::Test {
protected:
    std::unique_ptr<ProfileManager> load() { return std::make_unique<ProfileManager>(saveFolder); }

    std::string path(const std::string& name) const { return saveFolder + "profiles/" + name; }
    std::string text(const std::string& name) const { return testsupport::fileText(path(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    void put(const std::string& name, const std::string& contents) const
    {
        std::filesystem::create_directories(saveFolder + "profiles");
        testsupport::putFileText(path(name), contents);
    }

    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder + "profiles")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The root element of a saved file, parsed by the test itself.
    std::unique_ptr<TiXmlDocument> parse(const std::string& name) const
    {
        auto document = std::make_unique<TiXmlDocument>();
        document->Parse(text(name).c_str());
        EXPECT_FALSE(document->Error()) << name << ": " << document->ErrorDesc();
        return document;
    }

    static int countChildren(const TiXmlElement* element, const char* name)
    {
        int count = 0;
        for (const TiXmlElement* child = element ? element->FirstChildElement(name) : nullptr; child;
             child = child->NextSiblingElement(name)) {
            ++count;
        }
        return count;
    }

    // Without a text table the empty slots carry the text's id.
    const std::string defaultName =
        TextManager::getInstance()->getText("PROFILES.DEFAULT_EMPTY_PROFILE_NAME");

    // The ERROR and WARNING lines holding part, as "CHANNEL: text".
    std::vector<std::string> problems(const std::string& part) { return log.matching(part, {"ERROR", "WARNING"}); }

    testsupport::TempDir temp;
    const std::string saveFolder = temp.path() + "/Orrelind/";
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
};

}  // namespace profiletest
