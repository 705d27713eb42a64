// A scene's node file, built into engine nodes under a tree of its own with
// a vault of test sprites, updated, dumped back to XML and deleted.
#include "engine/KrRect.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/tarnsel/XmlValues.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneNodeLoader.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>

namespace fuzz {
namespace {

// "BALL": a run-length sprite; "STRIP": a texture sprite.
KrResourceVault& sprites()
{
    static KrResourceVault vault;
    static const bool loaded = [] {
        vaultwriter::VaultWriter writer;
        writer.AddSprite({"BALL", 1, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(
                                                       vaultwriter::Picture(4, 4, vaultwriter::Pixel(255, 0, 0)))}}}});
        vaultwriter::TexFrame frame;
        frame.textureNumber = 1;
        frame.width = 16;
        frame.height = 8;
        writer.AddTexSprite({"STRIP", 2, {{"NONE", 0, {frame}}}});
        const std::string bytes = writer.Bytes();
        return vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "test.dat");
    }();
    (void)loaded;
    return vault;
}

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    // Read from a file as a scene reads its node file.
    putFile("nodes/init_Fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    InWorkspace inWorkspace;
    TiXmlDocument document;
    tarnsel::loadXmlFile(document, "nodes/init_Fuzz.xml");
    const TiXmlElement* root = document.RootElement();
    if (!root) return;

    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    setNodeTreeTarget(&tree, tree.OffsetRoot());
    auto* parent = new KrImNode();
    parent->SetNodeName("P");
    addNode(parent, tree.OffsetRoot());
    loadNodesFromXML(nullptr, parent, root, root, &sprites());
    for (int step = 0; step < 3; ++step) parent->UpdateAnimation(0.25f);
    delete saveNodesToXML(nullptr, parent);
    deleteNode(parent);
    setNodeTreeTarget(nullptr, nullptr);
}

std::vector<std::string> seeds()
{
    std::vector<std::string> out;
    for (const char* scene : {"lake/init_Lake.xml", "night/init_Night.xml"}) {
        std::ifstream demo(std::string(ORRELIND_SOURCE_DIR) + "/demo/data/scenes/" + scene, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(demo), std::istreambuf_iterator<char>());
    }
    out.push_back(
        "<Scene><Node name='A' x='10' y='5'><Sprite name='B' resource='BALL' x='3'/>"
        "<_Sprite name='C' resource='STRIP' scale='2'/></Node>"
        "<Repeat count='3'><Node name='R'/></Repeat><Include node='A'/></Scene>");
    return out;
}

}  // namespace

extern const Target kNodeLoaderTarget{"nodeloader", run, seeds};

}  // namespace fuzz
