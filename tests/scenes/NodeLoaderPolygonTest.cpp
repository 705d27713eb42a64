// The Polygon element of node files: a container whose node is a polygon
// with the element's points.
#include "scenes/SceneNodeLoader.h"

#include "engine/nodes/KrPolygon.h"
#include "engine/resources/KrPolygonResource.h"
#include "tests/support/RecordedLog.h"
#include "tests/scenes/NodeLoaderTestTree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using nodetest::describe;
using nodetest::namedNode;

TEST(NodeLoaderPolygonTest, PolygonElementIsAContainerWithItsPoints)
{
    nodetest::OwnTree tree;
    std::unique_ptr<KrResourceVault> vault = nodetest::testVault();
    const auto document = nodetest::parsed(
        "<Scene><Polygon name='area' x='10' y='20' path='0,0,8,0,8,6'><Node name='inside'/></Polygon>"
        "<_Polygon name='sub' x='12' y='20' path='1,1,2,2'/></Scene>");
    KrImNode* parent = namedNode("P", tree.top());
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    const TiXmlElement* root = document->RootElement();
    loadNodesFromXML(nullptr, parent, root, root, vault.get());

    EXPECT_EQ(log.linesOf("ERROR"), std::vector<std::string>{});
    EXPECT_EQ(describe(parent), "area@10,20(inside sub@2,0)");
    KrPolygon* area = parent->FirstChild()->ToPolygon();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetPolygonResource()->Points().size(), 3u);
    EXPECT_EQ(area->GetPolygonResource()->Points()[1].x, 8.0f);
    KrPolygon* sub = area->ChildAt(1)->ToPolygon();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetPolygonResource()->Points().size(), 2u);

    tree.tree().UpdateTransforms();
    std::vector<KrImage*> results;
    EXPECT_TRUE(area->HitTest(15, 22, 0, results, 0));
}

}  // namespace
