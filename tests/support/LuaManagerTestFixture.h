#pragma once

#include "app/LuaManager.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// Runs the Lua manager in a fresh working folder, so that each test gives it
// its own "script/init.lua", and records what it logs.
class LuaManagerTestFixture : public ::testing::Test {
protected:
    // A start-up script with an empty init and the hook that the game's
    // start-up scripts define for compile.
    static constexpr const char* plainStartup =
        "function loadLuaFromString(name, source) assert(load(source, '=' .. name))() end\n"
        "function init() end\n";

    void SetUp() override { m_folder.makeFolder("script"); }

    void TearDown() override { LuaManager::destroyInstance(); }

    // Writes a file below the working folder.
    void writeFile(const std::string& name, const std::string& text)
    {
        std::ofstream(m_folder.file(name), std::ios::binary) << text;
    }

    // The manager, started with that start-up script.
    LuaManager* start(const std::string& initScript = plainStartup)
    {
        writeFile("script/init.lua", initScript);
        return LuaManager::getInstance();
    }

    lua_State* state() { return LuaManager::getInstance()->getLuaState(); }

    // Runs a chunk in the manager's state; the test fails on a Lua error.
    void run(const std::string& chunk)
    {
        lua_State* L = state();
        const int top = lua_gettop(L);
        if (luaL_dostring(L, chunk.c_str()) != LUA_OK) {
            ADD_FAILURE() << "Lua error: " << lua_tostring(L, -1);
        }
        lua_settop(L, top);
    }

    // The error a chunk that must fail raises; empty (and a test failure)
    // when it runs.
    std::string errorOf(const std::string& chunk)
    {
        lua_State* L = state();
        const int top = lua_gettop(L);
        std::string message;
        if (luaL_dostring(L, chunk.c_str()) == LUA_OK) {
            ADD_FAILURE() << "no Lua error from: " << chunk;
        } else {
            message = lua_tostring(L, -1);
        }
        lua_settop(L, top);
        return message;
    }

    // The value of a Lua expression as tostring shows it.
    std::string evaluate(const std::string& expression)
    {
        lua_State* L = state();
        const int top = lua_gettop(L);
        std::string text;
        if (luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) == LUA_OK) {
            text = lua_tostring(L, -1);
        } else {
            ADD_FAILURE() << "Lua error: " << lua_tostring(L, -1);
        }
        lua_settop(L, top);
        return text;
    }

    // Lines logged on a channel since the test began.
    std::vector<std::string> linesOf(const std::string& channel) { return m_log.linesOf(channel); }

    std::string allLinesOf(const std::string& channel)
    {
        std::string text;
        for (const auto& line : linesOf(channel)) text += line + "\n";
        return text;
    }

private:
    testsupport::RecordedLog& m_log = testsupport::RecordedLog::start();
    testsupport::TempDir m_folder;
    testsupport::ScopedWorkingFolder m_working{m_folder.path()};
};
