#pragma once

#include "app/VaultInfo.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

// One scene's entry of the scene list "data/scenes/scenes.xml": its data
// folder, whether its Lua initialisers run, its fade times and flags, the
// vaults it needs and the animation-group files it loads.
class SceneInfo {
public:
    SceneInfo() = default;
    virtual ~SceneInfo() = default;
    SceneInfo(const SceneInfo&) = delete;
    SceneInfo& operator=(const SceneInfo&) = delete;

    // Reads a Scene element: its attributes (unless included), then its
    // Vault, Animations and Include children, in that order. An Include
    // takes over the children of the Scene element of that id in the same
    // list, as if they were written here.
    void loadFromXML(const TiXmlElement* element, bool included);

    const std::string& getId() const { return m_id; }
    const std::string& getType() const { return m_type; }
    const std::string& getDataFolder() const { return m_dataFolder; }
    bool getLuaInit() const { return m_luaInit; }
    const std::vector<std::unique_ptr<VaultInfo>>& getVaults() const { return m_vaults; }
    const std::vector<std::string>& getAnimations() const { return m_animations; }

    // The longest fade the list may set, in seconds: a scene change waits
    // for its fades, and far longer ones would leave it never ending.
    static constexpr float MAX_FADE_TIME = 10.0f;

    float fadeInTime = 0.7f;
    float fadeOutTime = 0.7f;
    bool modal = false;
    bool persistent = false;
    // Read by cut-scenes.
    bool skipByMouseDisable = false;
    bool skipByAnimFinish = false;

private:
    // expanding: the Scene elements whose includes are being read, outermost
    // first; expanded: every Scene element read into this description.
    void load(const TiXmlElement* element, bool included, std::vector<const TiXmlElement*>& expanding,
              std::vector<const TiXmlElement*>& expanded);
    void include(const TiXmlElement* includeElement, std::vector<const TiXmlElement*>& expanding,
                 std::vector<const TiXmlElement*>& expanded);

    std::string m_id;
    std::string m_type;
    std::string m_dataFolder;
    bool m_luaInit = false;
    std::vector<std::unique_ptr<VaultInfo>> m_vaults;
    std::vector<std::string> m_animations;
};
