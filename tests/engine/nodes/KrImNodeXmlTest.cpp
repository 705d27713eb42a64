#include "engine/nodes/KrImNode.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Parses one element; the document stays alive with the fixture because the
// node keeps a pointer to the element it was loaded from.
class NodeXmlTest : public testing::Test {
protected:
    const TiXmlElement* parse(const std::string& text)
    {
        documents.push_back(std::make_unique<TiXmlDocument>());
        documents.back()->Parse(text.c_str());
        const TiXmlElement* element = documents.back()->RootElement();
        EXPECT_NE(element, nullptr) << text;
        return element;
    }
    // Loads and returns what was logged meanwhile.
    std::string load(KrImNode& node, const std::string& text)
    {
        const TiXmlElement* element = parse(text);
        testing::internal::CaptureStdout();
        node.LoadFromXML(element, nullptr);
        return testing::internal::GetCapturedStdout();
    }

    std::vector<std::unique_ptr<TiXmlDocument>> documents;
};

TEST_F(NodeXmlTest, ReadsTheCommonAttributes)
{
    KrImNode node;
    node.SetPos(0.0f, 7.0f, -1);
    const std::string log = load(node,
        R"(<Sprite name="a" x="3" rot="1.5" sc="2" alpha="128" blend="ADD" renderLayer="POSTPROCESS"/>)");

    EXPECT_EQ(log, "");
    EXPECT_EQ(node.NodeName(), "a");
    EXPECT_EQ(node.X(0), 3.0f);
    EXPECT_EQ(node.Y(0), 7.0f);
    EXPECT_FLOAT_EQ(node.RotZ(0), 1.5f);
    EXPECT_EQ(node.ScaleX(0), 2.0f);
    EXPECT_EQ(node.ScaleY(0), 2.0f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 128);
    EXPECT_TRUE(node.CTransform(0).IsAdditive());
    EXPECT_EQ(node.RenderLayer(), KrImNode::POSTPROCESS);
    EXPECT_EQ(node.XmlElement(), documents.back()->RootElement());
}

struct AttributeCase {
    std::string name;
    std::string xml;
    float x, y, rotX, rotY, rotZ, scaleX, scaleY;
    int depth;
};

class NodeXmlAttributesTest : public NodeXmlTest, public testing::WithParamInterface<AttributeCase> {};

TEST_P(NodeXmlAttributesTest, AppliesValuesInOrder)
{
    const AttributeCase& c = GetParam();
    KrImNode node;
    EXPECT_EQ(load(node, c.xml), "");
    EXPECT_FLOAT_EQ(node.X(0), c.x);
    EXPECT_FLOAT_EQ(node.Y(0), c.y);
    EXPECT_FLOAT_EQ(node.RotX(0), c.rotX);
    EXPECT_FLOAT_EQ(node.RotY(0), c.rotY);
    EXPECT_FLOAT_EQ(node.RotZ(0), c.rotZ);
    EXPECT_FLOAT_EQ(node.ScaleX(0), c.scaleX);
    EXPECT_FLOAT_EQ(node.ScaleY(0), c.scaleY);
    EXPECT_EQ(node.ZDepth(), c.depth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeXmlAttributesTest,
    testing::Values(
        AttributeCase{"UniformScaleComesLast", R"(<N scaleX="2" scale="3"/>)", 0, 0, 0, 0, 0, 3, 3, 0},
        AttributeCase{"ScaleAliases", R"(<N scX="2" scY="0.5"/>)", 0, 0, 0, 0, 0, 2, 0.5f, 0},
        AttributeCase{"FirstNameWinsOverAlias", R"(<N rotZ="1" rot="2" scaleY="4" scY="5"/>)", 0, 0, 0, 0, 1, 1,
                      4, 0},
        AttributeCase{"EveryAngleAndDepth", R"(<N rotX="0.5" rotY="-0.25" y="-4.5" depth="12"/>)", 0, -4.5f,
                      0.5f, -0.25f, 0, 1, 1, 12},
        AttributeCase{"SpacesAroundNumbers", R"(<N x=" 2.5 " depth=" -3"/>)", 2.5f, 0, 0, 0, 0, 1, 1, -3},
        // Continuation elements carry subclass attributes: the base reads none.
        AttributeCase{"ContinuationIgnoredByTheBase", R"(<N x="1"><UpNodeContinue x="9" y="5"/></N>)", 1, 0, 0,
                      0, 0, 1, 1, 0}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return info.param.name; });

TEST_F(NodeXmlTest, MissingNameTakesTheElementName)
{
    KrImNode node;
    load(node, R"(<Sprite x="1"/>)");
    EXPECT_EQ(node.NodeName(), "Sprite");
}

TEST_F(NodeXmlTest, ColourIsRebuiltFromAttributesAndDefaultsKeepingAdditive)
{
    KrImNode node;
    KrColorTransform start;
    start.Brighten(50);
    start.SetAdditive(true);
    node.SetColor(start, -1);

    load(node, R"(<N r="128" gb="20" B="64"/>)");
    const KrColorTransform c = node.CTransform(0);
    EXPECT_EQ(c.Multipliers().red, 128);
    EXPECT_EQ(c.Multipliers().green, 234) << "offset 20 lowers the default multiplier";
    EXPECT_EQ(c.OffsetsAndAlpha().green, 20);
    EXPECT_EQ(c.Multipliers().blue, 64);
    EXPECT_EQ(c.OffsetsAndAlpha().red, 0);
    EXPECT_EQ(c.Alpha(), 255);
    EXPECT_TRUE(c.IsAdditive());

    load(node, R"(<N A="7"/>)");
    EXPECT_EQ(node.CTransform(0).Alpha(), 7);
    load(node, R"(<N blend="NORMAL"/>)");
    EXPECT_TRUE(node.CTransform(0).IsIdentity());
    EXPECT_TRUE(node.CTransform(0).IsAdditive()) << "only ADD changes the flag";
}

TEST_F(NodeXmlTest, FlagsAndLayer)
{
    KrImNode node;
    node.SetRenderLayer(KrImNode::POSTPROCESS);
    load(node, R"(<N traceable="0" visible="0" renderLayer="DEFAULT"/>)");
    EXPECT_EQ(node.Traceable(0), 0.0f);
    EXPECT_EQ(node.Visible(0), 0.0f);
    EXPECT_EQ(node.RenderLayer(), KrImNode::DEFAULT);
    load(node, R"(<N traceable="2" visible="-1"/>)");
    EXPECT_EQ(node.Traceable(0), 1.0f);
    EXPECT_EQ(node.Visible(0), 1.0f);
}

struct BadValueCase {
    std::string name;
    std::string xml;
    std::string attribute;
};

class NodeXmlBadValuesTest : public NodeXmlTest, public testing::WithParamInterface<BadValueCase> {};

TEST_P(NodeXmlBadValuesTest, AreLoggedAndChangeNothing)
{
    const BadValueCase& c = GetParam();
    KrImNode node;
    node.SetPos(4.0f, 5.0f, -1);
    node.SetZDepth(2);
    node.SetRenderLayer(KrImNode::POSTPROCESS);
    const std::string log = load(node, c.xml);
    EXPECT_NE(log.find("ERROR: KrImNode::LoadFromXML - node <n>: attribute <" + c.attribute + ">"),
              std::string::npos)
        << log;
    EXPECT_EQ(node.X(0), 4.0f);
    EXPECT_EQ(node.Y(0), 5.0f);
    EXPECT_EQ(node.ZDepth(), 2);
    EXPECT_EQ(node.RenderLayer(), KrImNode::POSTPROCESS);
    EXPECT_EQ(node.ScaleX(0), 1.0f);
    EXPECT_TRUE(node.CTransform(0).IsIdentity());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeXmlBadValuesTest,
    testing::Values(BadValueCase{"Text", R"(<N name="n" x="abc"/>)", "x"},
                    BadValueCase{"TrailingGarbage", R"(<N name="n" y="12px"/>)", "y"},
                    BadValueCase{"Empty", R"(<N name="n" x=""/>)", "x"},
                    BadValueCase{"NotFinite", R"(<N name="n" scale="inf"/>)", "scale"},
                    BadValueCase{"NotANumber", R"(<N name="n" scaleX="nan"/>)", "scaleX"},
                    BadValueCase{"BeyondAFloat", R"(<N name="n" x="1e40"/>)", "x"},
                    BadValueCase{"FractionalDepth", R"(<N name="n" depth="1.5"/>)", "depth"},
                    BadValueCase{"DepthOverflow", R"(<N name="n" depth="99999999999"/>)", "depth"},
                    BadValueCase{"ColourNotANumber", R"(<N name="n" r="red"/>)", "r"},
                    BadValueCase{"UnknownLayer", R"(<N name="n" renderLayer="TOP"/>)", "renderLayer"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

TEST_F(NodeXmlTest, ColourBeyondAByteIsClampedNotWrapped)
{
    KrImNode node;
    const std::string log = load(node, R"(<N name="n" alpha="256" gb="-1"/>)");
    EXPECT_NE(log.find("attribute <alpha>"), std::string::npos);
    EXPECT_NE(log.find("attribute <gb>"), std::string::npos);
    EXPECT_EQ(node.CTransform(0).Alpha(), 255);
    EXPECT_EQ(node.CTransform(0).OffsetsAndAlpha().green, 0);
}

// Subclass readers run on continuation elements through the virtual call.
class ReadingNode : public KrImNode {
public:
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override
    {
        seen.push_back(element->Value());
        KrImNode::LoadFromXML(element, vault);
    }
    std::vector<std::string> seen;
};

TEST_F(NodeXmlTest, ContinuationElementsReachTheSubclassReader)
{
    ReadingNode node;
    load(node, R"(<Widget><UpNodeContinue/><Other/><UpNodeContinue/></Widget>)");
    EXPECT_EQ(node.seen, (std::vector<std::string>{"Widget", "UpNodeContinue", "UpNodeContinue"}));
    EXPECT_EQ(node.NodeName(), "Widget");
}

TEST_F(NodeXmlTest, SavesOnlyWhatDiffersFromTheDefaults)
{
    KrImNode plain;
    plain.SetNodeName("plain");
    TiXmlElement plainOut("Node");
    plain.SaveToXML(&plainOut);
    TiXmlPrinter printer;
    plainOut.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()), "<Node name=\"plain\" />\n");

    KrImNode node;
    node.SetNodeName("n");
    node.SetPos(0.0f, 2.5f, -1);
    node.SetRotation(0.0f, 0.25f, 0.0f, -1);
    node.SetScale(1.0f, 3.0f, -1);
    node.SetZDepth(-4);
    node.SetTraceable(false, -1);
    node.SetVisible(false, -1);
    node.SetRenderLayer(KrImNode::POSTPROCESS);
    TiXmlElement out("Node");
    node.SaveToXML(&out);

    auto attribute = [&](const char* name) {
        const char* value = out.Attribute(name);
        return value ? std::string(value) : std::string("(absent)");
    };
    EXPECT_EQ(attribute("name"), "n");
    EXPECT_EQ(attribute("x"), "0.000000");
    EXPECT_EQ(attribute("y"), "2.500000");
    EXPECT_EQ(attribute("rotX"), "(absent)");
    EXPECT_EQ(attribute("rotY"), "0.250000");
    EXPECT_EQ(attribute("rotZ"), "(absent)");
    EXPECT_EQ(attribute("scX"), "1.000000");
    EXPECT_EQ(attribute("scY"), "3.000000");
    EXPECT_EQ(attribute("depth"), "-4");
    EXPECT_EQ(attribute("traceable"), "0");
    EXPECT_EQ(attribute("visible"), "(absent)");
    EXPECT_EQ(attribute("renderLayer"), "(absent)");
}

TEST_F(NodeXmlTest, SavedAttributesLoadBack)
{
    KrImNode node;
    node.SetNodeName("round");
    node.SetPos(-12.25f, 40.5f, -1);
    node.SetRotation(0.125f, 0.5f, 2.0f, -1);
    node.SetScale(0.5f, 1.5f, -1);
    node.SetZDepth(9);
    node.SetTraceable(false, -1);
    TiXmlElement out("Sprite");
    node.SaveToXML(&out);

    KrImNode copy;
    copy.LoadFromXML(&out, nullptr);
    EXPECT_EQ(copy.NodeName(), "round");
    EXPECT_FLOAT_EQ(copy.X(0), -12.25f);
    EXPECT_FLOAT_EQ(copy.Y(0), 40.5f);
    EXPECT_FLOAT_EQ(copy.RotX(0), 0.125f);
    EXPECT_FLOAT_EQ(copy.RotY(0), 0.5f);
    EXPECT_FLOAT_EQ(copy.RotZ(0), 2.0f);
    EXPECT_FLOAT_EQ(copy.ScaleX(0), 0.5f);
    EXPECT_FLOAT_EQ(copy.ScaleY(0), 1.5f);
    EXPECT_EQ(copy.ZDepth(), 9);
    EXPECT_EQ(copy.Traceable(0), 0.0f);
}

}  // namespace
