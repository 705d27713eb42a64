#include "hiddenobject/ObjectGroupAction.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <set>
#include <string>

namespace {

TEST(ObjectGroupActionTest, IsCompleteOnlyWhenTheLastComponentIsGathered)
{
    ObjectGroupAction group("@Built@Shown", "Cart");
    for (const char* name : {"Wheel", "Axle", "Frame"}) group.addComponent(name);
    EXPECT_EQ(group.getActionStates(), (std::vector<std::string>{"Built", "Shown"}));

    EXPECT_FALSE(group.gather("Wheel"));
    EXPECT_FALSE(group.gather("Wheel")) << "gathering twice counts once";
    EXPECT_FALSE(group.gather("Lamp")) << "a name that is no component changes nothing";
    EXPECT_FALSE(group.gather("Axle"));
    EXPECT_TRUE(group.gather("Frame"));
    EXPECT_EQ(group.getComponents(), (std::set<std::string>{"Axle", "Frame", "Wheel"}));
}

TEST(ObjectGroupActionTest, SavedStateRestoresTheGatheredComponents)
{
    ObjectGroupAction saved("@Built@", "Cart");
    for (const char* name : {"Wheel", "Axle", "Frame"}) saved.addComponent(name);
    saved.gather("Axle");
    std::unique_ptr<TiXmlElement> element(saved.saveState());
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element->Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<ObjectGroup name=\"Cart\" action=\"@Built@\"><Component name=\"Axle\" gathered=\"1\" />"
              "<Component name=\"Frame\" gathered=\"0\" /><Component name=\"Wheel\" gathered=\"0\" />"
              "</ObjectGroup>");

    ObjectGroupAction loaded("@Built@", "Cart");
    for (const char* name : {"Wheel", "Axle", "Frame"}) loaded.addComponent(name);
    loaded.gather("Wheel");
    loaded.loadState(*element);
    EXPECT_EQ(loaded.getRemainingComponents(), (std::set<std::string>{"Frame", "Wheel"}))
        << "the save replaces what was gathered before";
}

TEST(ObjectGroupActionTest, SavedComponentsTheGroupLacksAreSkipped)
{
    ObjectGroupAction group("@Built@", "Cart");
    group.addComponent("Wheel");
    group.addComponent("Axle");
    TiXmlDocument document;
    document.Parse("<ObjectGroup name=\"Other\" action=\"@Gone@\">"
                   "<Component name=\"Lamp\" gathered=\"1\"/><Component gathered=\"1\"/>"
                   "<Component name=\"Wheel\" gathered=\"yes\"/><Component name=\"Axle\" gathered=\"1\"/>"
                   "</ObjectGroup>");
    group.loadState(*document.RootElement());
    EXPECT_EQ(group.getComponents(), (std::set<std::string>{"Axle", "Wheel"}));
    EXPECT_EQ(group.getRemainingComponents(), std::set<std::string>{"Wheel"});
    EXPECT_EQ(group.getName(), "Cart");
    EXPECT_EQ(group.getActionStates(), std::vector<std::string>{"Built"});
}

}  // namespace
