#pragma once

#include "scenes/SceneManager.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/luabind.hpp>

#include <filesystem>
#include <memory>

// A scene manager known to scripts as "scenes". It reads the scene list when
// it is made, so each test writes its data files first, in writeData.
class ScriptSceneManagerTest : public scenetest::SceneTest {
protected:
    // The scene list (data/scenes/scenes.xml) and whatever else the test's
    // scenes read.
    virtual void writeData() = 0;

    void SetUp() override
    {
        SceneTest::SetUp();
        std::filesystem::create_directories("data/scenes");
        writeData();
        start();
        m_manager = std::make_unique<SceneManager>();
        luabind::globals(state())["scenes"] = m_manager.get();
    }

    void TearDown() override
    {
        m_manager.reset();
        SceneTest::TearDown();
    }

    std::unique_ptr<SceneManager> m_manager;
};
