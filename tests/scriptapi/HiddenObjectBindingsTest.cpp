// Hidden-object scenes as scripts see them: a scene made by the manager and
// cast to its kind, its objects and their states, the inventory, and nil
// for what is not there.
#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "scenes/DialogWindow.h"
#include "scenes/SceneManager.h"
#include "tests/scriptapi/ScriptSceneManagerTest.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class HiddenObjectBindingsTest : public ScriptSceneManagerTest {
protected:
    void writeData() override
    {
        std::filesystem::create_directories("data/scenes/den");
        writeFile("data/scenes/scenes.xml",
                  "<Scenes><Scene id='Den' dataFolder='den/'/><Scene id='Plain'/></Scenes>");
        writeFile("data/scenes/init_Plain.xml", "<Scene/>");
        writeFile("data/scenes/den/init_Den.xml",
                  "<Scene><Button name='InventorySlot0' x='600' y='500'><Sensor width='60' height='40'/></Button>"
                  "<Button name='InventorySlot1' x='700' y='500'><Sensor width='60' height='40'/></Button></Scene>");
        writeFile("data/scenes/den/states.xml",
                  "<HiddenObjectScene><TaskBar/>"
                  "<HiddenObject name='cup'><States><State name='lying' onclickState='held'/>"
                  "<State name='held' placement='inventory'/></States></HiddenObject>"
                  "<HiddenObject name='lamp'><States><State name='off'/><State name='on'/><State name='broken'/>"
                  "</States></HiddenObject></HiddenObjectScene>");
        writeFile("data/scenes/den/sprites.xml",
                  "<HOSceneSprites><Object name='cup'><State name='lying' sprite='NONE' points='0,0, 20,0, 20,10, 0,10'/>"
                  "</Object></HOSceneSprites>");
    }
};

TEST_F(HiddenObjectBindingsTest, AScriptPlaysTheScenesObjectsAndInventory)
{
    run("den = castToHiddenObjectScene(scenes:createHiddenObjectScene('Den'))\n"
        "cup = den:getHiddenObject('cup')\n"
        "lamp = den:getHiddenObject('lamp')\n"
        "next = lamp:switchToNextState()\n"
        "prev = lamp:switchToPrevState()\n"
        "lamp:setStateByIndex(2, true)\n"
        "cup:setStateByName('held', false)\n"
        "inventory = den:getInventory()\n"
        "shape = cup:getStateByName('lying'):getSensorShape()\n"
        "ax, ay = shape:getAveragePoint()\n"
        "lamp:setStateSharedData('cracked')\n"
        "lamp:setEnabled(false)\n");
    auto* den = dynamic_cast<HiddenObjectScene*>(m_manager->getScene("Den"));
    ASSERT_NE(den, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<HiddenObjectScene*>(luabind::globals(state())["den"]).get_value_or(nullptr),
              den);
    EXPECT_EQ(evaluate("den:getName()"), "Den");
    EXPECT_EQ(evaluate("den:getHiddenObject('nobody')"), "nil");
    EXPECT_EQ(evaluate("next .. ' ' .. prev"), "on off");
    EXPECT_EQ(evaluate("lamp:getCurrentStateName() .. ' ' .. lamp:getCurrentStateIndex()"), "broken 2");
    EXPECT_EQ(evaluate("lamp:getStatesQuantity()"), "3");
    EXPECT_EQ(evaluate("lamp:getStateByIndex(1):getName()"), "on");
    EXPECT_EQ(evaluate("lamp:getStateByName('gone')"), "nil");
    EXPECT_EQ(evaluate("lamp:getStateSharedData() .. ' ' .. tostring(lamp:isEnabled())"), "cracked false");
    EXPECT_EQ(evaluate("tostring(lamp:isStateSwitchFinished())"), "true");
    EXPECT_EQ(evaluate("tostring(cup:isAtInventory())"), "true");
    EXPECT_EQ(evaluate("cup:getScene():getName()"), "Den");
    EXPECT_EQ(evaluate("inventory:getItemsQuantity() .. ' ' .. inventory:getItemInSlot(0):getName()"), "1 cup");
    EXPECT_EQ(evaluate("inventory:getItemInSlot(1)"), "nil");
    EXPECT_EQ(evaluate("tostring(inventory:hasEmptySlots())"), "true");
    EXPECT_EQ(evaluate("ax .. ' ' .. ay"), "10 5");
    EXPECT_EQ(evaluate("tostring(shape:isPointInShape(5, 5)) .. ' ' .. tostring(shape:isPointInShape(30, 5))"),
              "true false");

    run("inventory:setActiveItem(cup)\n"
        "active = inventory:getActiveItem():getName()\n"
        "inventory:clearActiveItem(true)\n"
        "inventory:removeItem(cup)\n"
        "inventory:addItem(lamp, '', true)\n"
        "den:setTooltipText('HINTS.FIRST')\n"
        "den:showTooltip()\n"
        "den:hideTooltip()\n"
        "den:activateLupa()\n");
    EXPECT_EQ(evaluate("active"), "cup");
    EXPECT_EQ(evaluate("inventory:getActiveItem()"), "nil");
    EXPECT_EQ(evaluate("inventory:getItemInSlot(0):getName()"), "lamp");
    EXPECT_EQ(den->getTooltipText(), "HINTS.FIRST");
}

// What a hidden-object scene handed a script goes when the scene is
// released: its task bar, objects, states, shapes and inventory read the
// scene's tree, which went. The scenes themselves go with the manager. A
// script that kept any of them gets an error naming what went.
TEST_F(HiddenObjectBindingsTest, WhatAReleasedSceneHeldIsAnErrorToUse)
{
    run("den = castToHiddenObjectScene(scenes:createHiddenObjectScene('Den'))\n"
        "bar = den:getTaskBar()\n"
        "cup = den:getHiddenObject('cup')\n"
        "lying = cup:getStateByName('lying')\n"
        "shape = lying:getSensorShape()\n"
        "inventory = den:getInventory()\n"
        "window = castToDialogWindow(scenes:createDialogWindow('Plain'))");
    ASSERT_EQ(evaluate("shape ~= nil"), "true");
    m_manager->getScene("Den")->release();
    const std::vector<std::pair<std::string, std::string>> released = {
        {"bar:getTasksQuantity()", "the TaskBar was released"},
        {"cup:getName()", "the HiddenObject was released"},
        {"lying:getSprite()", "the HiddenObjectState was released"},
        {"shape:isPointInShape(5, 5)", "the PolySensorShape was released"},
        {"inventory:getItemsQuantity()", "the Inventory was released"},
    };
    for (const auto& [call, message] : released) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    EXPECT_EQ(evaluate("den:getTaskBar()"), "nil");

    m_manager.reset();
    for (const auto& [call, message] : std::vector<std::pair<std::string, std::string>>{
             {"den:getHiddenObject('cup')", "the HiddenObjectScene was released"},
             {"window:setTextAsIs('late')", "the DialogWindow was released"}}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(HiddenObjectBindingsTest, TheCastGivesNilForAnotherKindOfScene)
{
    run("plain = castToHiddenObjectScene(scenes:createGameScene('Plain'))\n"
        "none = castToHiddenObjectScene(nil)\n");
    EXPECT_EQ(evaluate("plain"), "nil");
    EXPECT_EQ(evaluate("none"), "nil");
}

// The checked casts of nodes and scenes: the value for its own kind, nil for
// any other and for nil.
TEST_F(HiddenObjectBindingsTest, TheDialogAndTextBoxCastsGiveNilForAnotherKind)
{
    auto* den = dynamic_cast<HiddenObjectScene*>(m_manager->createHiddenObjectScene("Den"));
    ASSERT_NE(den, nullptr);
    auto* note = new KrTextBox(nullptr, 40, 10, 0, KrTextBox::LEFT);
    note->SetNodeName("note");
    tree.AddNode(den->getRoot(), note);
    DialogWindow* dialog = m_manager->createDialogWindow("Plain");
    ASSERT_NE(dialog, nullptr);
    luabind::globals(state())["den"] = static_cast<Scene*>(den);
    luabind::globals(state())["dialog"] = static_cast<Scene*>(dialog);

    run("noteBox = castToKrTextBox(den:getNodeByName('note'))\n"
        "noteBox:SetText('ahoy', 0)\n"
        "slotBox = castToKrTextBox(den:getNodeByName('InventorySlot0'))\n"
        "noBox = castToKrTextBox(nil)\n"
        "window = castToDialogWindow(dialog)\n"
        "window:setTextAsIs('Ahoy')\n"
        "notWindow = castToDialogWindow(den)\n"
        "noWindow = castToDialogWindow(nil)\n");
    EXPECT_EQ(luabind::object_cast_nothrow<KrTextBox*>(luabind::globals(state())["noteBox"]).get_value_or(nullptr),
              note);
    EXPECT_EQ(note->GetLineText(0), "ahoy");
    EXPECT_EQ(luabind::object_cast_nothrow<DialogWindow*>(luabind::globals(state())["window"]).get_value_or(nullptr),
              dialog);
    for (const char* none : {"slotBox", "noBox", "notWindow", "noWindow"})
        EXPECT_EQ(evaluate(none), "nil") << none;
}

}  // namespace
