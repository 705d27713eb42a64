// The slider family as scripts see it: a bar traveller, a traveller and
// nothing more, made from a sprite resource or a scene's sprite; a slider
// that takes over the parts it gets (and refuses what the script does not own),
// reports its value to a Lua function, and leaves the tree when its value is
// collected.
#include "engine/KrRect.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/BarTraveller.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Slider.h"
#include "tests/support/LuaManagerTestFixture.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <luabind/luabind.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// "BAR": a texture sprite of one 100 x 8 frame.
std::unique_ptr<KrResourceVault> barVault()
{
    vaultwriter::VaultWriter writer;
    vaultwriter::TexFrame frame;
    frame.textureNumber = 1;
    frame.width = 100;
    frame.height = 8;
    writer.AddTexSprite({"BAR", 3, {{"NONE", 0, {frame}}}});
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "test.dat"));
    return vault;
}

class SliderBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        m_tree.AddNode(nullptr, m_stage);
        setNodeTreeTarget(&m_tree, m_stage);
        start();
        luabind::globals(state())["vault"] = m_vault.get();
        luabind::globals(state())["stage"] = m_stage;
    }

    void TearDown() override
    {
        LuaManagerTestFixture::TearDown();
        setNodeTreeTarget(nullptr, nullptr);
    }

    template <class T>
    T* global(const char* name)
    {
        return luabind::object_cast_nothrow<T*>(luabind::globals(state())[name]).get_value_or(nullptr);
    }

    std::unique_ptr<KrResourceVault> m_vault = barVault();
    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 799, 599)}};
    KrImNode* m_stage = new KrImNode;
};

TEST_F(SliderBindingsTest, AScriptBuildsABarSliderAndHearsItsValue)
{
    run("heard = {}\n"
        "function onVolume(value) table.insert(heard, string.format('%.2f', value)) end\n"
        "bar = BarTraveller(vault:GetSpriteResource('BAR'), 8)\n"
        "bar:setSlideStep(10)\n"
        "slider = Slider()\n"
        "slider:setSliderTraveller(bar)\n"
        "slider:setBackground(KrImNode())\n"
        "slider:setWidth(100); slider:setHeight(8); slider:setStep(0.25)\n"
        "slider:init()\n"
        "slider:setValueFunction('onVolume')\n"
        "slider:setValue(0.49)\n"
        "slider:getRoot():SetPos(30, 40, -1)");

    Slider* slider = global<Slider>("slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getRoot()->Parent(), m_stage);
    EXPECT_FLOAT_EQ(slider->getRoot()->X(0), 30.0f);
    auto* bar = dynamic_cast<BarTraveller*>(slider->getTraveller());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), 50) << "49 rounds to the slide step";
    EXPECT_EQ(evaluate("table.concat(heard, ' ')"), "0.51");

    // The parts are the slider's now: collecting their values leaves them.
    run("bar = nil; collectgarbage('collect')");
    EXPECT_EQ(slider->getTraveller(), bar);
    EXPECT_EQ(bar->Parent(), slider->getRoot());

    run("slider = nil; collectgarbage('collect')");
    EXPECT_EQ(m_stage->FirstChild(), nullptr) << "the collected slider took its nodes along";
}

TEST_F(SliderBindingsTest, ABarTravellerIsMadeFromItsPictureAlone)
{
    run("fromResource = BarTraveller(vault:GetSpriteResource('BAR'), 8)\n"
        "fromSprite = BarTraveller(KrSprite(vault:GetSpriteResource('BAR')), 8)\n"
        "withoutPicture = BarTraveller(nil, 16)\n"
        "slider = Slider()\n"
        "slider:setSliderTraveller(withoutPicture)");
    KrSpriteResource* resource = m_vault->GetSpriteResource("BAR");
    for (const char* name : {"fromResource", "fromSprite"}) {
        SCOPED_TRACE(name);
        BarTraveller* bar = global<BarTraveller>(name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetSpriteResource(), resource);
    }
    Slider* slider = global<Slider>("slider");
    ASSERT_NE(slider, nullptr);
    auto* bare = dynamic_cast<BarTraveller*>(slider->getTraveller());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetSpriteResource(), nullptr);
    EXPECT_EQ(allLinesOf("WARNING"), "BarTraveller: no sprite resource; the bar shows nothing\n");

    const std::string notAPicture = errorOf("BarTraveller('BAR', 8)");
    EXPECT_NE(
        notAPicture.find("BarTraveller: the picture must be a KrSpriteResource or a KrSprite"),
        std::string::npos)
        << notAPicture;
    EXPECT_NE(errorOf("BarTraveller(KrImNode(), 8)"), "");
    EXPECT_NE(errorOf("BarTraveller(vault:GetSpriteResource('BAR'))"), "");
    // Its only base is the traveller: no node methods.
    EXPECT_NE(errorOf("fromResource:SetNodeName('bar')"), "");
}

// The slider deletes its parts: one the script does not own (native code's,
// or handed to another slider before) would be deleted twice, and is
// refused with a warning where it is.
TEST_F(SliderBindingsTest, APartThatLuaDoesNotOwnIsRefused)
{
    auto* shown = new KrImNode;
    m_tree.AddNode(m_stage, shown);
    luabind::globals(state())["shown"] = shown;
    run("slider = Slider(); other = Slider()\n"
        "slider:setBackground(shown)\n"
        "knob = SliderButton(); other:setSliderTraveller(knob); slider:setSliderTraveller(knob)");
    EXPECT_EQ(shown->Parent(), m_stage) << "the tree keeps its node";
    EXPECT_EQ(linesOf("WARNING"),
              (std::vector<std::string>{
                  "Slider.setBackground: the part belongs to another owner, refused",
                  "Slider.setSliderTraveller: the part belongs to another owner, refused"}));
    ASSERT_NE(global<Slider>("slider"), nullptr);
    EXPECT_EQ(global<Slider>("slider")->getTraveller(), nullptr);
    EXPECT_NE(global<Slider>("other")->getTraveller(), nullptr);
}

// A part has one owner: the same button for both arrows, or a slider's part
// offered to another slider, is refused (the slider deleted it twice). Once
// its slider went, a part the script kept is an error to use.
TEST_F(SliderBindingsTest, APartGoesOnceAndWithItsSlider)
{
    run("slider = Slider(); arrow = XButton(); knob = SliderButton()\n"
        "bar = BarTraveller(vault:GetSpriteResource('BAR'), 8)\n"
        "slider:setLeftButton(arrow); slider:setRightButton(arrow)\n"
        "slider:setSliderTraveller(knob)\n"
        "other = Slider(); other:setSliderTraveller(bar); other:setLeftButton(knob)\n"
        "slider:setWidth(100); slider:setHeight(8); slider:init()");
    EXPECT_EQ(linesOf("WARNING"),
              (std::vector<std::string>{
                  "Slider.setRightButton: the part belongs to another owner, refused",
                  "Slider.setLeftButton: the part belongs to another owner, refused"}));
    run("slider = nil; other = nil; collectgarbage('collect')");
    EXPECT_EQ(m_stage->FirstChild(), nullptr);
    for (const char* call : {"arrow:getWidth()", "knob:setID(3)", "bar:setSlideStep(2)"}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find(" was released"), std::string::npos) << error;
    }
}

// The tree a slider stands in may go first, as a released scene's does,
// taking the slider's root and the parts under it along: the slider the
// script still holds then deletes none of them again, and its calls find no
// part to work on.
TEST_F(SliderBindingsTest, ASliderOutlivesTheTreeItStoodIn)
{
    run("slider = Slider(); knob = SliderButton(); left = XButton()\n"
        "slider:setSliderTraveller(knob); slider:setLeftButton(left)\n"
        "slider:setBackground(KrImNode())\n"
        "slider:setWidth(100); slider:setHeight(8); slider:init()");
    ASSERT_NE(global<Slider>("slider"), nullptr);
    m_tree.DeleteNode(m_stage);
    m_stage = nullptr;
    run("slider:setValue(0.5); slider:setWidth(50); slider:init()");
    EXPECT_EQ(global<Slider>("slider")->getRoot(), nullptr);
    run("slider = nil; collectgarbage('collect')");
}

}  // namespace

namespace {

// A slider button is a game button and a traveller at once: its value
// carries the button's methods and passes where a traveller is wanted.
TEST_F(SliderBindingsTest, ASliderButtonIsAGameButtonThatTravels)
{
    run("knob = SliderButton()\n"
        "knob:setID(7)\n"
        "id = knob:getID()\n"
        "slider = Slider()\n"
        "slider:setSliderTraveller(knob)\n"
        "slider:setBackground(KrImNode())\n"
        "slider:setWidth(100); slider:setHeight(8)\n"
        "slider:init()");
    EXPECT_EQ(evaluate("id"), "7");
    EXPECT_NE(global<Slider>("slider"), nullptr);
}

}  // namespace
