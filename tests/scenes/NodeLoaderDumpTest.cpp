// The XML dump of a loaded tree: its Node elements, the safe file name, and
// the file written only with WriteLogs, never through a link.
#include "scenes/SceneNodeLoader.h"

#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using nodetest::namedNode;

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(NodeLoaderDumpTest, NodesNestAsTheTreeDoes)
{
    nodetest::OwnTree tree;
    KrImNode* root = namedNode("_common_root_", tree.top());
    KrImNode* door = namedNode("door", root);
    door->SetPos(12, 0, KR_ALL_WINDOWS);
    namedNode("knob", door)->SetZDepth(2);
    namedNode("window", root);

    std::unique_ptr<TiXmlElement> dump(saveNodesToXML(nullptr, root));
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    dump->Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Node name=\"_common_root_\"><Node name=\"door\" x=\"12.000000\" y=\"0.000000\">"
              "<Node name=\"knob\" depth=\"2\" /></Node><Node name=\"window\" /></Node>");
}

TEST(NodeLoaderDumpTest, TheFileNameIsSafeInASharedFolder)
{
    struct Case {
        std::string scene;
        std::string file;
    };
    const Case cases[] = {
        {"forest", "forest.xml"},
        {"Room_2-b.v", "Room_2-b.v.xml"},
        {"../../home/x/.bashrc", "_.._.._home_x_.bashrc.xml"},
        {"a b/c\\d:e", "a_b_c_d_e.xml"},
        {".hidden", "_.hidden.xml"},
        {"..", "_...xml"},
        {"", "_.xml"},
        {"\xe4rger", "_rger.xml"},
        {std::string(300, 'x'), std::string(200, 'x') + ".xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(dumpFileName(c.scene), c.file) << c.scene;
}

class NodeLoaderDumpFileTest : public ::testing::Test {
protected:
    NodeLoaderDumpFileTest()
    {
        m_dumps = m_game.makeFolder("tmp");
        m_game.makeFolder("data");
        m_root = namedNode("_common_root_", m_tree.top());
        namedNode("door", m_root);
    }

    void writeLogs(const char* value) { std::ofstream("data/config.ini") << "[Config]\nWriteLogs=" << value << "\n"; }

    testsupport::TempDir m_game;
    testsupport::ScopedWorkingFolder m_working{m_game.path()};
    std::string m_dumps;
    nodetest::OwnTree m_tree;
    KrImNode* m_root = nullptr;
};

TEST_F(NodeLoaderDumpFileTest, WrittenOnlyWithWriteLogs)
{
    const std::string file = m_dumps + "/forest.xml";
    for (const char* off : {"false", "0"}) {
        writeLogs(off);
        EXPECT_FALSE(dumpSceneNodes(m_dumps, "forest", m_root)) << off;
        EXPECT_NE(access(file.c_str(), F_OK), 0) << off;
    }
    unlink("data/config.ini");
    EXPECT_FALSE(dumpSceneNodes(m_dumps, "forest", m_root)) << "off without a configuration";

    writeLogs("true");
    EXPECT_FALSE(dumpSceneNodes("", "forest", m_root)) << "no log folder yet";
    ASSERT_TRUE(dumpSceneNodes(m_dumps, "forest", m_root));
    TiXmlDocument document(file);
    ASSERT_TRUE(document.LoadFile());
    const TiXmlElement* top = document.RootElement();
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->Value(), "Node");
    EXPECT_STREQ(top->Attribute("name"), "_common_root_");
    ASSERT_NE(top->FirstChildElement("Node"), nullptr);
    EXPECT_STREQ(top->FirstChildElement("Node")->Attribute("name"), "door");
}

TEST_F(NodeLoaderDumpFileTest, ALongerOldDumpIsReplacedWhole)
{
    writeLogs("true");
    std::ofstream(m_dumps + "/forest.xml") << std::string(5000, '#');
    ASSERT_TRUE(dumpSceneNodes(m_dumps + "/", "forest", m_root));
    const std::string text = readFile(m_dumps + "/forest.xml");
    EXPECT_EQ(text.find('#'), std::string::npos);
    EXPECT_NE(text.find("door"), std::string::npos);
}

TEST_F(NodeLoaderDumpFileTest, ALinkOrAFolderAtTheDumpsNameIsNotWrittenThrough)
{
    writeLogs("true");
    const std::string victim = m_game.file("victim.txt");
    std::ofstream(victim) << "keep me";
    ASSERT_EQ(symlink(victim.c_str(), (m_dumps + "/forest.xml").c_str()), 0);
    m_game.makeFolder("tmp/attic.xml");

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    EXPECT_FALSE(dumpSceneNodes(m_dumps, "forest", m_root));
    EXPECT_FALSE(dumpSceneNodes(m_dumps, "attic", m_root));
    EXPECT_EQ(readFile(victim), "keep me");
    const std::vector<std::string> errors = log.linesOf("ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Can't write the scene dump " + m_dumps + "/forest.xml: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Can't write the scene dump " + m_dumps + "/attic.xml: ", 0), 0u) << errors[1];
}

}  // namespace
