// The Canvas element of node files: a canvas of its own resource holding a
// copy of a sprite's first frame, placed where the frame would be.
#include "scenes/SceneNodeLoader.h"

#include "engine/nodes/KrCanvas.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrSpriteResource.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using nodetest::namedNode;

// "GLASS": a 3 x 2 frame with its hotspot at (1, 1), one pixel per colour.
std::unique_ptr<KrResourceVault> glassVault()
{
    vaultwriter::Picture picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.Set(x, y, vaultwriter::Pixel(std::uint8_t(50 * x), std::uint8_t(100 * y), 7, 200));
    vaultwriter::VaultWriter writer;
    writer.AddSprite({"GLASS", 1, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(picture, 1, 1)}}}});
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "glass.dat"));
    return vault;
}

TEST(NodeLoaderCanvasTest, CanvasCopiesTheFirstFrameOfItsSprite)
{
    nodetest::OwnTree tree;
    std::unique_ptr<KrResourceVault> vault = glassVault();
    const auto document = nodetest::parsed(
        "<Scene><Canvas name='lens' resource='GLASS' renderTarget='1' x='30' y='40' preprocess='ZoomRT' zoom='3'/>"
        "<Canvas name='GLASS'/></Scene>");
    KrImNode* parent = namedNode("P", tree.top());
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    const TiXmlElement* root = document->RootElement();
    loadNodesFromXML(nullptr, parent, root, root, vault.get());
    EXPECT_EQ(log.linesOf("ERROR"), std::vector<std::string>{});

    KrCanvas* lens = parent->ChildAt(0) ? parent->ChildAt(0)->ToCanvas() : nullptr;
    KrCanvas* plain = parent->ChildAt(1) ? parent->ChildAt(1)->ToCanvas() : nullptr;
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(lens->NodeName(), "lens");
    EXPECT_EQ(lens->X(0), 30.0f);
    EXPECT_NE(lens->GetPreProcess(), nullptr);
    KrCanvasResource* resource = lens->GetCanvasResource();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->ResourceName(), "lens");
    EXPECT_TRUE(resource->IsRenderTarget());
    EXPECT_FALSE(plain->GetCanvasResource()->IsRenderTarget());
    EXPECT_NE(plain->GetCanvasResource(), resource);

    ASSERT_EQ(resource->Width(), 3);
    ASSERT_EQ(resource->Height(), 2);
    EXPECT_EQ(*resource->PixelStore().PixelAt(2, 1), KrRGBA(100, 100, 7, 200));
    EXPECT_EQ(*resource->PixelStore().PixelAt(0, 0), KrRGBA(0, 0, 7, 200));
    KrRle* frame = vault->GetSpriteResource("GLASS")->Actions().front()->GetFrame(0);
    EXPECT_EQ(lens->SourceFrame(), frame);
    EXPECT_EQ(resource->PixelStore().XOffset(), static_cast<float>(frame->XOffset()));
    EXPECT_EQ(resource->PixelStore().XOffset(), -1.0f);
    EXPECT_EQ(resource->PixelStore().YOffset(), -1.0f);
}

TEST(NodeLoaderCanvasTest, MissingSpriteLogsAndMakesNoNode)
{
    nodetest::OwnTree tree;
    std::unique_ptr<KrResourceVault> vault = glassVault();
    const auto document = nodetest::parsed("<Scene><Canvas name='nowhere'/><Node name='after'/></Scene>");
    KrImNode* parent = namedNode("P", tree.top());
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    const TiXmlElement* root = document->RootElement();
    loadNodesFromXML(nullptr, parent, root, root, vault.get());
    EXPECT_EQ(log.linesOf("ERROR"), std::vector<std::string>{"createCanvasFromXML: Can't find SpriteResource nowhere"});
    EXPECT_EQ(nodetest::describe(parent), "after");
}

}  // namespace
