#include "app/Game.h"

#include "app/IniSettings.h"
#include "app/ResourceManager.h"
#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/resources/KrFontResource.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrSprite.h"
#include "scenes/NodeTreeFunctions.h"

std::string Game::localeFolder()
{
    return "data/" + getConfigString(CONFIG_FILE, "locale", "eng") + "/";
}

void Game::loadFonts()
{
    // Without fonts the game still runs; text boxes then show nothing.
    if (!LoadFromFile(localeFolder() + "font.dat", m_fonts.get())) {
        log_line(ERROR()) << "Game::init - can't load vault <" << localeFolder() << "font.dat>";
    }
}

KrFontResource* Game::getFontResource(const std::string& name)
{
    return fontOrDefault(m_fonts.get(), name);
}

bool Game::loadCommonVault()
{
    m_commonVault = ResourceManager::getInstance()->loadVault("common.dat");
    if (m_commonVault) return true;
    // The game goes on with the system cursor and nothing of the vault.
    m_customCursor = false;
    SDL_ShowCursor(SDL_ENABLE);
    return false;
}

void Game::createDefaultCursor()
{
    static const char* const kCursorName = "DEFAULT_GAME_CURSOR";
    KrSpriteResource* resource = m_commonVault->GetSpriteResource(kCursorName);
    if (!resource) {
        // The player keeps a working pointer: the system one.
        log_line(ERROR()) << "Game::init - no sprite <" << kCursorName
                          << "> in <common.dat>, the system cursor is used";
        m_customCursor = false;
        SDL_ShowCursor(SDL_ENABLE);
        return;
    }
    m_defaultCursor = new KrSprite(resource);
    m_defaultCursor->SetVisible(m_customCursor, KR_ALL_WINDOWS);
    m_engine->Tree()->AddNode(m_root, m_defaultCursor);
    setCursor(nullptr, false);
}
