// The inventory on slot buttons of a real scene file: items keep to the
// first slots, the selection follows its item, saved contents load within
// the slots there are, and a found item flies to the centre of its slot.
#include "tests/hiddenobject/HiddenObjectTestFixture.h"

#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "hiddenobject/FlyOutAnimationHelper.h"
#include "hiddenobject/Inventory.h"
#include "scenes/XButton.h"
#include "tests/support/RecordedLog.h"

#include <filesystem>

namespace hiddenobjecttest {
namespace {

const std::string kObjects = R"(
<HiddenObject name="A"><States><State name="held" placement="inventory"/><State name="gone"/></States></HiddenObject>
<HiddenObject name="B"><States><State name="held" placement="inventory"/><State name="gone"/></States></HiddenObject>
<HiddenObject name="C"><States><State name="held" placement="inventory"/><State name="gone"/></States></HiddenObject>
<HiddenObject name="D"><States><State name="lying"/><State name="held" placement="inventory"/></States></HiddenObject>)";

const std::string kSprites = R"(<HOSceneSprites>
  <Object name="A"><State name="held" sprite="BOX"/></Object>
  <Object name="B"><State name="held" sprite="BOX"/></Object>
  <Object name="C"><State name="held" sprite="BOX"/></Object>
  <Object name="D"><State name="lying" sprite="BOX" x="400" y="300"/><State name="held" sprite="BOX"/></Object>
</HOSceneSprites>)";

// Three slots of 60 by 40 in a row from (100, 500).
const std::string kSlots = "<Scene>"
                           "<Button name='InventorySlot0' x='100' y='500'><Sensor width='60' height='40'/></Button>"
                           "<Button name='InventorySlot1' x='200' y='500'><Sensor width='60' height='40'/></Button>"
                           "<Button name='InventorySlot2' x='300' y='500'><Sensor width='60' height='40'/></Button>"
                           "</Scene>";

// The objects' host with the real inventory in place of the recording one.
class InventoryHost : public TestHost {
public:
    using TestHost::TestHost;
    HiddenObjectInventory* getInventory() override { return real; }
    Inventory* real = nullptr;
};

class InventoryTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/init_Room.xml", kSlots);
        m_scene.init();
        auto inventoryHost = std::make_unique<InventoryHost>(tree, gameRoot);
        m_host = inventoryHost.get();
        host = std::move(inventoryHost);
        inventory = std::make_unique<Inventory>(m_scene, *host);
        m_host->real = inventory.get();
        host->load(states(kObjects), kSprites);
    }

    void TearDown() override
    {
        inventory->dropFlights();
        inventory.reset();
        m_scene.release();
        HiddenObjectTest::TearDown();
    }

    HiddenObject* item(const char* name) { return &host->object(name); }

    std::vector<std::string> slotNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < inventory->getSlotsQuantity(); ++i) {
            const HiddenObject* object = inventory->getItemInSlot(i);
            names.push_back(object ? object->getName() : "-");
        }
        return names;
    }

    void addThree()
    {
        for (const char* name : {"A", "B", "C"}) inventory->addItem(item(name), "", true);
    }

    scenetest::TestScene m_scene{"Room"};
    InventoryHost* m_host = nullptr;
    std::unique_ptr<Inventory> inventory;
};

TEST_F(InventoryTest, RemovingAnItemPacksTheLaterOnesAndTheSelectionFollowsItsItem)
{
    ASSERT_EQ(inventory->getSlotsQuantity(), 3);
    addThree();
    inventory->setActiveItem(item("C"));
    ASSERT_EQ(inventory->getActiveSlotIndex(), 2);

    inventory->removeItem(item("A"));
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"B", "C", "-"}));
    EXPECT_EQ(inventory->getItemsQuantity(), 2);
    EXPECT_EQ(inventory->getActiveSlotIndex(), 1);
    EXPECT_EQ(inventory->getActiveItem(), item("C"));
    EXPECT_EQ(m_scene.getButtonByName("InventorySlot2")->getListener(), inventory.get());

    // The selected item itself: nothing stays selected, not the item that
    // moves into its place.
    inventory->setActiveItem(item("B"));
    inventory->removeItem(item("B"));
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"C", "-", "-"}));
    EXPECT_EQ(inventory->getActiveItem(), nullptr);
    EXPECT_FALSE(item("B")->isActive());
    EXPECT_FALSE(item("C")->isActive());
}

TEST_F(InventoryTest, AddingTakesTheTargetsSlotOrTheNextFreeOneAndWarnsWhenFull)
{
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    addThree();
    inventory->addItem(item("D"), "B", true);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"A", "D", "C"}));
    EXPECT_EQ(inventory->getItemsQuantity(), 3);
    EXPECT_FALSE(inventory->holds(item("B")));

    inventory->addItem(item("B"), "", true);
    EXPECT_FALSE(inventory->holds(item("B")));
    EXPECT_EQ(log.count("WARNING: Inventory::addItem - No more free Inventory slots!"), 1);

    inventory->addItem(item("B"), "Nobody", true);
    inventory->addItem(item("B"), "B", true);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"A", "D", "C"}));
    EXPECT_EQ(log.matching("targetObject specified", {"ERROR"}).size(), 2u);
}

TEST_F(InventoryTest, PressesInsideAnOccupiedSlotReachItsItem)
{
    inventory->addItem(item("A"), "", true);
    EXPECT_TRUE(inventory->isOverSlot(item("A"), 100.0f, 500.0f));
    EXPECT_TRUE(inventory->isOverSlot(item("A"), 159.0f, 539.0f));
    EXPECT_FALSE(inventory->isOverSlot(item("A"), 160.0f, 520.0f));
    EXPECT_FALSE(inventory->isOverSlot(item("B"), 120.0f, 520.0f));
    EXPECT_TRUE(item("A")->hitTest(150.0f, 530.0f)) << "the slot, not the 20 by 20 sprite";
}

TEST_F(InventoryTest, SavedContentLoadsUnselectedWithinTheSlotsAndKnownNamesOnly)
{
    addThree();
    inventory->setActiveItem(item("B"));
    TiXmlElement saved("HiddenObjectScene");
    inventory->saveState(saved);
    const TiXmlElement* element = saved.FirstChildElement("Inventory");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->Attribute("activeSlotIndex"), "1");

    struct Case {
        const char* saved;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {"<Inventory activeSlotIndex='1'><Object name='C'/><Object name='A'/></Inventory>",
         {"C", "A", "-"}},
        {"<Inventory activeSlotIndex='2'><Object name='Ghost'/><Object name='B'/><Object/></Inventory>",
         {"B", "-", "-"}},
        {"<Inventory activeSlotIndex='0'><Object name='A'/><Object name='B'/><Object name='C'/>"
         "<Object name='D'/><Object name='A'/></Inventory>",
         {"A", "B", "C"}},
        {"<Inventory activeSlotIndex='7'/>", {"-", "-", "-"}},
    };
    for (const Case& c : cases) {
        TiXmlElement parent("HiddenObjectScene");
        TiXmlDocument document;
        document.Parse(c.saved);
        parent.InsertEndChild(*document.RootElement());
        inventory->loadState(parent);
        EXPECT_EQ(slotNames(), c.slots) << c.saved;
        EXPECT_EQ(inventory->getItemsQuantity(),
                  static_cast<int>(std::count_if(c.slots.begin(), c.slots.end(),
                                                 [](const std::string& s) { return s != "-"; })));
        EXPECT_EQ(inventory->getActiveItem(), nullptr) << c.saved;
        for (const char* name : {"A", "B", "C", "D"}) EXPECT_FALSE(item(name)->isActive()) << name;
    }

    // A round trip keeps the order.
    TiXmlElement parent("HiddenObjectScene");
    parent.InsertEndChild(*element);
    inventory->loadState(parent);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"A", "B", "C"}));
}

// Items the scene cannot place (data that lacks their object, or fewer
// slots than when they were saved) are saved again as they were, after the
// items in play; nameless and repeated ones are not.
TEST_F(InventoryTest, SavedItemsOutOfPlayAreSavedAgainAsTheyWere)
{
    TiXmlDocument document;
    document.Parse("<Inventory activeSlotIndex='0'><Object name='Ghost'/><Object name='B'/><Object/>"
                   "<Object name='B'/><Object name='A'/><Object name='C'/><Object name='D'/></Inventory>");
    TiXmlElement parent("HiddenObjectScene");
    parent.InsertEndChild(*document.RootElement());
    inventory->loadState(parent);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"B", "A", "C"}));

    const auto savedNames = [&] {
        TiXmlElement saved("HiddenObjectScene");
        inventory->saveState(saved);
        std::vector<std::string> names;
        for (const TiXmlElement* item = saved.FirstChildElement("Inventory")->FirstChildElement("Object"); item;
             item = item->NextSiblingElement("Object"))
            names.push_back(item->Attribute("name"));
        return names;
    };
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"B", "A", "C", "Ghost", "D"}));

    // Loading again starts afresh.
    TiXmlDocument plain;
    plain.Parse("<Inventory activeSlotIndex='-1'><Object name='A'/></Inventory>");
    TiXmlElement again("HiddenObjectScene");
    again.InsertEndChild(*plain.RootElement());
    inventory->loadState(again);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"A"}));
}

TEST_F(InventoryTest, AFoundItemFliesACopyOfItsSpriteToTheSlotCentreAndLandsAfterAboutPointNineSeconds)
{
    HiddenObject* d = item("D");
    d->setState(0, false);
    KrSprite* lying = d->getStateByName("lying")->getSprite();
    ASSERT_NE(lying, nullptr);
    d->setStateByName("held", false);
    ASSERT_TRUE(inventory->holds(d));
    EXPECT_TRUE(d->getWaitLock());
    ASSERT_EQ(inventory->getFlightsQuantity(), 1);

    // Three phases of 0.2, 0.3 and 0.4 s; each may take one frame more
    // than its length where the sum of frame times rounds below it.
    int frames = 0;
    while (d->getWaitLock() && frames < 100) {
        gameRoot->UpdateAnimation(0.02f);
        ++frames;
    }
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 48);
    EXPECT_EQ(inventory->getFlightsQuantity(), 0);
    host->update(0.0f);
    EXPECT_TRUE(d->isStateSwitchFinished());

    // The flight was a sprite of its own, which lies on the slot's centre
    // faded out; the object's sprites are untouched by it.
    KrImNode* fly = nullptr;
    for (KrImNode* child = host->getHiddenObjectsNode()->FirstChild(); child; child = child->NextSibling()) {
        if (child->NodeName() == "FlyOut_D") fly = child;
    }
    ASSERT_NE(fly, nullptr);
    EXPECT_NE(fly, lying);
    EXPECT_FLOAT_EQ(fly->X(0), 130.0f);
    EXPECT_FLOAT_EQ(fly->Y(0), 520.0f);
    EXPECT_EQ(fly->CTransform(0).Alpha(), 0);
    EXPECT_EQ(fly->GetAnimation(), nullptr);
}

TEST_F(InventoryTest, AFlightFromAStateWithoutSpriteLandsAtOnce)
{
    // A starts in its inventory state; its switch to "gone" and back leaves
    // a state without a sprite.
    host->enterStates();
    HiddenObject* a = item("A");
    a->setStateByName("gone", true);
    host->update(0.0f);
    ASSERT_FALSE(inventory->holds(a));
    a->setStateByName("held", false);
    EXPECT_TRUE(inventory->holds(a));
    EXPECT_FALSE(a->getWaitLock());
    EXPECT_EQ(inventory->getFlightsQuantity(), 0);
}

TEST_F(InventoryTest, AFlightLeavesAnAnimationThatIsNotItsOwnOnTheSprite)
{
    item("D")->setState(0, false);
    item("D")->setStateByName("held", false);
    ASSERT_EQ(inventory->getFlightsQuantity(), 1);
    FlyOutAnimationHelper helper(item("D"), nullptr, 0.0f, 0.0f);
    ASSERT_TRUE(helper.start());
    KrSprite* fly = helper.getFlySprite();
    KrImNodeLinearAnimation other(1.0f, 0, false);
    fly->SetAnimation(&other);
    other.start(fly);
    inventory->dropFlights();
    EXPECT_EQ(fly->GetAnimation(), &other);
    fly->SetAnimation(nullptr);
}

}  // namespace
}  // namespace hiddenobjecttest
