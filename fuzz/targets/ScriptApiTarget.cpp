// Sequences of script-API calls, run in a real scene set-up (ScriptStage):
// the bytes decode, statement by statement, into calls of the registered
// classes and functions on the values the earlier calls made
// (ScriptCallDecoder), with frames, keys, mouse events, collections and the
// Lua functions the game calls in between. A finding is a crash or a
// sanitizer report.
//
// An input that starts with the line "--!lua" is Lua text and runs as it
// stands, in the same stage: the form a finding is kept in, readable, and
// the same whatever calls the API gains. With FUZZ_SCRIPT_PRINT set, a
// decoded input is printed to standard error in that form.
#include "fuzz/FuzzTargets.h"
#include "fuzz/ScriptApiCalls.h"
#include "fuzz/ScriptCallDecoder.h"
#include "fuzz/ScriptSeedWriter.h"
#include "fuzz/ScriptStage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {
namespace {

const char kLuaText[] = "--!lua\n";
constexpr int kMaxStatements = 400;

void run(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    ScriptStage stage;
    if (input.rfind(kLuaText, 0) == 0) {
        stage.run(input.substr(std::strlen(kLuaText)));
        return;
    }
    const bool print = std::getenv("FUZZ_SCRIPT_PRINT") != nullptr;
    if (print) std::fputs(kLuaText, stderr);
    ScriptCallDecoder decoder(data, size, ScriptStage::calls(), ScriptStage::names(),
                              ScriptStage::handlers());
    const ScriptCallDecoder::SlotClass slotClass = [&stage](int slot) {
        return stage.slotClass(slot);
    };
    for (int statements = 0; statements < kMaxStatements && !decoder.done(); ++statements) {
        const std::string statement = decoder.next(slotClass);
        if (statement.empty()) continue;
        if (print) std::fprintf(stderr, "pcall(function() %s end)\n", statement.c_str());
        stage.run(statement);
    }
}

using Seed = ScriptSeedWriter;

Seed seed()
{
    return Seed(ScriptStage::calls(), ScriptStage::names(), ScriptStage::handlers());
}

Seed::Argument v(const std::string& literal)
{
    return Seed::value(literal);
}

Seed::Argument at(int slot)
{
    return Seed::slot(slot);
}

// What the demo's scripts do, each seed on one part of the API: buttons
// and keys on a scene that comes on screen, curves and animations, the
// laboratory, the hidden-object scene, expression nodes, the cut-scene's
// events, windows and dialogs, and the slider with colours.
std::vector<std::string> seeds()
{
    Seed buttons = seed();
    buttons.method(2, "createGameScene", {v("Lake")}, 3)
        .method(2, "changeSceneFromCurrent", {at(3)})
        .frames(32)
        .method(3, "getButtonByName", {v("Music")}, 4)
        .method(4, "setAccelerator", {v("291")})
        .method(3, "getRoot", {}, 5)
        .construct("KrImNode", {}, 6)
        .function("addNode", {at(6), at(5)})
        .method(6, "SetPos", {v("100"), v("100"), v("-1")})
        .construct("XButton", {}, 7)
        .method(7, "setText", {v("Music")})
        .function("addNode", {at(7), at(6)})
        .method(7, "setAccelerator", {v("282")})
        .key(291)
        .key(282)
        .click(0)
        .method(3, "addSceneEventAction", {v("press_Music"), v("onEvent1")})
        .method(2, "createGameScene", {v("Night")}, 9)
        .handler("onEvent1", 8, 2)
        .method(4, "setEnabled", {v("false")})
        .method(2, "changeSceneFromCurrent", {at(9)})
        .click(0)
        .frames(32)
        .drop(6)
        .drop(7)
        .collect()
        .frames(8);

    Seed curves = seed();
    curves.construct("ParameterCurve", {}, 3)
        .method(3, "addKey", {v("0"), v("0"), v("1")})
        .method(3, "addKey", {v("1"), v("10"), v("1")})
        .construct("KrImNodeCurveAnimation", {}, 4)
        .method(4, "setXCurve", {at(3)})
        .method(4, "setCycled", {v("true")})
        .construct("ParameterCurve", {}, 5)
        .method(5, "setStartValue", {v("0.5")})
        .method(4, "setCurve", {v("5"), at(5)})
        .method(4, "setCurveEndValue", {v("0"), v("1")})
        .construct("KrImNodeLinearAnimation", {v("1"), v("-1"), v("true")}, 6)
        .method(6, "setLaneAbsolute", {v("0"), v("0"), v("10"), v("false")})
        .method(6, "setLaneRelative", {v("5"), v("0.5"), v("true")})
        .construct("KrImNodePoolAnimation",
                   {v("2"), v("2"), v("1"), v("1"), v("0.5"), v("0.5"), v("1"), v("3"), v("true")},
                   7)
        .method(7, "set", {v("0"), v("1"), v("0"), v("0"), v("10"), v("10")})
        .method(7, "setLoop", {v("1"), v("1"), v("65536")})
        .drop(4)
        .drop(6)
        .collect();

    Seed laboratory = seed();
    laboratory.method(2, "createLaboratory", {}, 3)
        .method(3, "getTable", {}, 4)
        .construct("TableItem", {v("chart"), v("chart"), v("10"), v("100")}, 5)
        .method(4, "addItem", {at(5)})
        .method(4, "setActiveItem", {v("chart"), v("3")})
        .method(3, "setHeadTooltipText", {v("chart")})
        .method(2, "changeSceneFromCurrent", {at(3)})
        .frames(32)
        .click(5)
        .click(2)
        .method(3, "setAfterGameMode", {v("true")})
        .frames(8)
        .method(4, "clear", {});

    Seed hiddenObjects = seed();
    hiddenObjects.method(2, "createHiddenObjectScene", {v("Boathouse")}, 3)
        .method(2, "changeSceneFromCurrent", {at(3)})
        .frames(32)
        .method(3, "getHiddenObject", {v("oar")}, 4)
        .method(3, "getInventory", {}, 5)
        .method(5, "addItem", {at(4), v("chart"), v("true")})
        .method(4, "setStateByName", {v("found"), v("true")})
        .method(3, "getTaskBar", {}, 6)
        .method(6, "getTaskHint", {v("0")}, 7)
        .method(3, "activateLupa", {})
        .click(5)
        .frames(8)
        .method(4, "getStateByIndex", {v("0")}, 8)
        .method(8, "getSprite", {}, 9)
        .handler("Boathouse_default_mouseButtonPressedHandler", 10, 1)
        .method(3, "showTooltip", {})
        .click(5)
        .click(8)
        .frames(8);

    Seed expressions = seed();
    expressions.method(2, "createGameScene", {v("Night")}, 3)
        .method(3, "getNodeByName", {v("Arrival")}, 4, "ExpressionNode")
        .method(4, "SetVar", {v("0"), v("1")})
        .method(4, "Var", {v("0")})
        .method(2, "changeSceneFromCurrent", {at(3)})
        .frames(32)
        .method(3, "getNodeByName", {v("Shore")}, 5)
        .method(5, "SetVisible", {v("0"), v("-1")})
        .method(3, "timerSetTime", {v("0"), v("3")})
        .frames(20);

    Seed cutScene = seed();
    cutScene.cutScene(3)
        .method(3, "addSceneEventAction", {v("animation_first"), v("onEvent2")})
        .handler("onEvent2", 4, 2)
        .method(3, "getNodeByName", {v("Moon")}, 5)
        .method(5, "SetPos", {v("10"), v("10"), v("-1")})
        .method(2, "changeSceneFromCurrent", {at(3)})
        .frames(32)
        .click(5)
        .frames(20);

    Seed windows = seed();
    windows.method(2, "createDialogWindow", {v("DialogWindow")}, 3, "DialogWindow")
        .function("castToDialogWindow", {at(3)}, 4)
        .method(4, "setTextAsIs", {v("chart")})
        .method(4, "setButtonTextAsIs", {v("btnYes"), v("chart")})
        .method(2, "changeSceneFromCurrent", {at(3)})
        .frames(20)
        .click(5)
        .method(2, "createSceneDialog", {}, 5)
        .method(5, "loadDialog", {v("dialog_night")})
        .method(2, "changeSceneFromCurrent", {at(5)})
        .frames(20)
        .click(5)
        .frames(20)
        .method(2, "changeSceneFromCurrentToPrevious", {})
        .method(2, "createDiary", {}, 6)
        .method(2, "createStartMenu", {v("StartMenu")}, 7, "StartMenu")
        .frames(8);

    Seed slider = seed();
    slider.construct("Slider", {}, 3)
        .construct("SliderButton", {}, 4)
        .method(3, "setLeftButton", {at(4)})
        .construct("SliderButton", {}, 5)
        .method(3, "setRightButton", {at(5)})
        .construct("BarTraveller", {v("nil"), v("3")}, 6)
        .method(3, "setSliderTraveller", {at(6)})
        .method(3, "setWidth", {v("100")})
        .method(3, "setStep", {v("10")})
        .method(3, "init", {})
        .method(3, "getRoot", {}, 7)
        .function("addNode", {at(7), v("nil")})
        .frames(4)
        .click(5)
        .construct("KrRGBA", {v("255"), v("0"), v("0"), v("255")}, 8)
        .construct("KrColorTransform", {at(8)}, 9)
        .method(7, "SetColor", {at(9), v("-1")})
        .function("setAdditive", {at(7), v("true"), v("100")})
        .drop(3)
        .collect();

    return {buttons.bytes(),     curves.bytes(),   laboratory.bytes(), hiddenObjects.bytes(),
            expressions.bytes(), cutScene.bytes(), windows.bytes(),    slider.bytes()};
}

}  // namespace

extern const Target kScriptApiTarget{"scriptapi", run, seeds};

}  // namespace fuzz
