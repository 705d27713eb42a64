// Include in node files: copies of named elements of the top-level file,
// files relative to the including file's folder, and the faults around
// them: cycles, self-copies, copies of nothing, missing and damaged files.
#include "scenes/SceneNodeLoader.h"

#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nodetest::describe;

class NodeLoaderIncludeTest : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text)
    {
        const std::string::size_type slash = name.rfind('/');
        if (slash != std::string::npos) m_folder.makeFolder(name.substr(0, slash));
        std::ofstream(m_folder.file(name)) << text;
    }

    // Loads the file name of the folder as the scene's node file; the errors
    // logged meanwhile go to errors.
    std::string load(const std::string& name, std::vector<std::string>& errors)
    {
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        TiXmlDocument document(m_folder.file(name));
        EXPECT_TRUE(document.LoadFile()) << name;
        const TiXmlElement* root = document.RootElement();
        loadNodesFromXML(&m_scene, m_scene.getCommonRoot(), root, root, m_vault.get());
        errors = log.linesOf("ERROR");
        return describe(m_scene.getCommonRoot());
    }

    testsupport::TempDir m_folder;
    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_vault = nodetest::testVault();
    nodetest::ProbeScene m_scene{"cellar"};
};

TEST_F(NodeLoaderIncludeTest, IncludeNodeCopiesANamedElementToItsPlace)
{
    struct Case {
        const char* includes;
        const char* tree;
        std::vector<std::string> errors;
    };
    const char* library = "<Lib><Node name='lamp' x='5' y='6'><Sprite name='BALL' x='1'/></Node></Lib>";
    const Case cases[] = {
        {"<Include node='lamp' name='left' x='40' y='30'/>", "left@40,30(BALL@1,0)", {}},
        {"<Include node='lamp'/>", "lamp(BALL@1,0)", {}},
        {"<Include node='lamp' byBound='1' x='40'/>", "lamp@45,6(BALL@1,0)", {}},
        {"<Include node='lamp' name='a' x='1'/><Include node='lamp' name='b' x='2'/>", "a@1,0(BALL@1,0) b@2,0(BALL@1,0)",
         {}},
        {"<Node name='base' x='7'/><_Include node='lamp' x='10'/>", "base@7,0(lamp@10,0(BALL@1,0))",
         {"loadNodesFromXML: subNodes (_ prefix) not supported for 'Include' nodes in xml file of scene cellar"}},
    };
    for (const Case& c : cases) {
        write("init.xml", std::string("<Scene>") + library + c.includes + "</Scene>");
        std::vector<std::string> errors;
        EXPECT_EQ(load("init.xml", errors), c.tree) << c.includes;
        EXPECT_EQ(errors, c.errors) << c.includes;
        while (KrImNode* left = m_scene.getCommonRoot()->FirstChild()) deleteNode(left);
    }
}

TEST_F(NodeLoaderIncludeTest, IncludeNodeFaultsAreLoggedAndSkipped)
{
    struct Case {
        const char* xml;
        const char* tree;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"<Scene><Include node='ghost'/><Node name='after'/></Scene>", "after",
         {"loadNodesFromXML: Include can't find node 'ghost' in xml file of scene cellar"}},
        {"<Scene><Lib name='empty'/><Include node='empty'/><Node name='after'/></Scene>", "after",
         {"loadNodesFromXML: Include of node 'empty' made no node in xml file of scene cellar"}},
        {"<Scene><Lib><Sprite name='lost' resource='NOPE'/></Lib><Include node='lost'/></Scene>", "",
         {"createSpriteFromXML: Can't find SpriteResource NOPE",
          "loadNodesFromXML: Include of node 'lost' made no node in xml file of scene cellar"}},
        {"<Scene><Node name='loop'><Include node='loop'/></Node></Scene>", "loop(loop)",
         {"loadNodesFromXML: Include of node 'loop' inside itself in xml file of scene cellar, skipped"}},
        {"<Scene><Lib><Node name='a'><Include node='b'/></Node><Node name='b'><Include node='a'/></Node></Lib>"
         "<Include node='a'/></Scene>",
         "a(b)", {"loadNodesFromXML: Include of node 'a' inside itself in xml file of scene cellar, skipped"}},
    };
    for (const Case& c : cases) {
        write("init.xml", c.xml);
        std::vector<std::string> errors;
        EXPECT_EQ(load("init.xml", errors), c.tree) << c.xml;
        EXPECT_EQ(errors, c.errors) << c.xml;
        while (KrImNode* left = m_scene.getCommonRoot()->FirstChild()) deleteNode(left);
    }
}

TEST_F(NodeLoaderIncludeTest, IncludeFileIsRelativeToTheIncludingFile)
{
    write("scene/init.xml", "<Scene><Node name='first'/><Include file='parts/a.xml' name='ignored' x='9'/>"
                            "<_Node name='sub'/></Scene>");
    write("scene/parts/a.xml", "<Scene><Node name='A'/><Include file='more/b.xml'/></Scene>");
    write("scene/parts/more/b.xml", "<Scene><Sprite name='BALL' y='3'/></Scene>");
    std::vector<std::string> errors;
    EXPECT_EQ(load("scene/init.xml", errors), "first A BALL@0,3(sub@0,-3)");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NodeLoaderIncludeTest, IncludeNodeWithinACopyFindsFilesNextToTheTopLevelFile)
{
    write("scene/init.xml", "<Scene><Lib><Node name='group'><Include file='parts/a.xml'/></Node></Lib>"
                            "<Include node='group' name='copy'/></Scene>");
    write("scene/parts/a.xml", "<Scene><Node name='A'/></Scene>");
    std::vector<std::string> errors;
    EXPECT_EQ(load("scene/init.xml", errors), "copy(A)");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NodeLoaderIncludeTest, IncludeFileFaultsAreLoggedAndSkipped)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* tree;
        std::vector<std::string> errorStarts;
    };
    const Case cases[] = {
        {"missing file", {{"s/init.xml", "<Scene><Include file='none.xml'/><Node name='n'/></Scene>"}}, "n",
         {"Can't find file "}},
        {"folder", {{"s/init.xml", "<Scene><Include file='.'/><Node name='n'/></Scene>"}}, "n", {"File "}},
        {"damaged file",
         {{"s/init.xml", "<Scene><Include file='bad.xml'/><Node name='n'/></Scene>"}, {"s/bad.xml", "<Scene><Node>"}},
         "n", {"Reading XML file error: '"}},
        {"itself", {{"s/init.xml", "<Scene><Node name='n'/><Include file='init.xml'/></Scene>"}}, "n",
         {"loadNodesFromXML: Include of "}},
        {"through another file",
         {{"s/init.xml", "<Scene><Include file='a.xml'/></Scene>"},
          {"s/a.xml", "<Scene><Node name='A'/><Include file='../s/a.xml'/></Scene>"}},
         "A", {"loadNodesFromXML: Include of "}},
    };
    for (const Case& c : cases) {
        for (const auto& file : c.files) write(file.first, file.second);
        std::vector<std::string> errors;
        EXPECT_EQ(load("s/init.xml", errors), c.tree) << c.what;
        ASSERT_EQ(errors.size(), c.errorStarts.size()) << c.what;
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].rfind(c.errorStarts[i], 0), 0u) << c.what << ": " << errors[i];
        }
        while (KrImNode* left = m_scene.getCommonRoot()->FirstChild()) deleteNode(left);
    }
}

TEST(NodeLoaderXmlErrorsTest, TheReportsNameTheFileAndThePlace)
{
    testsupport::TempDir folder;
    std::ofstream(folder.file("bad.xml")) << "<Scene>\n  <Node>\n</Scene>";
    TiXmlDocument damaged(folder.file("bad.xml"));
    ASSERT_FALSE(damaged.LoadFile());
    TiXmlDocument missing(folder.file("none.xml"));
    ASSERT_FALSE(missing.LoadFile());
    nodetest::OwnTree tree;
    nodetest::ProbeScene scene("attic");

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    logSceneXmlError("data/none.xml", &scene, &missing);
    logXmlLoadError("data/scenes.xml", &missing);
    logXmlLoadError("data/bad.xml", &damaged);
    const std::string place = "' 'data/bad.xml' row = " + std::to_string(damaged.ErrorRow()) +
                              " col = " + std::to_string(damaged.ErrorCol());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ERROR: Can't find file data/none.xml while loading scene attic",
                               "WARNING: Can't find file data/scenes.xml to loading.",
                               std::string("ERROR: Reading XML file error: '") + damaged.ErrorDesc() + place,
                           }));
}

}  // namespace
