// A node file of puzzle and laboratory elements, loaded into the laboratory
// scene and played: the scene comes on screen, its widgets are clicked and
// dragged where its nodes stand, the tool buttons are used, time passes,
// and the scene leaves and is released.
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "hiddenobject/Laboratory.h"
#include "scenes/XButton.h"
#include "scenes/XButtonListener.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace fuzz {
namespace {

class ClockedLaboratory : public Laboratory {
public:
    ClockedLaboratory() : Laboratory(SCENE_NAME) {}

    void advance(float seconds)
    {
        m_now += seconds;
        update(seconds);
    }

protected:
    float currentTime() const override { return m_now; }

private:
    float m_now = 0.0f;
};

// Where the first nodes of the scene's content stand on screen.
std::vector<std::pair<int, int>> nodePoints(KrImNode* root)
{
    std::vector<std::pair<int, int>> points;
    std::vector<KrImNode*> pending{root};
    while (!pending.empty() && points.size() < 24) {
        KrImNode* node = pending.back();
        pending.pop_back();
        const KrRect& bounds = node->CompositeBounds(0);
        if (bounds.xmax >= bounds.xmin && bounds.ymax >= bounds.ymin)
            points.emplace_back(bounds.xmin / 2 + bounds.xmax / 2,
                                bounds.ymin / 2 + bounds.ymax / 2);
        for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.push_back(child);
    }
    return points;
}

void run(const std::uint8_t* data, std::size_t size)
{
    InWorkspace inWorkspace;
    KrNodeTree& tree = sceneTree();
    putFile(std::string("data/scenes/init_") + Laboratory::SCENE_NAME + ".xml",
            std::string(reinterpret_cast<const char*>(data), size));
    {
        ClockedLaboratory lab;
        lab.init();
        lab.runInitExpressions();
        lab.setActive(true);
        lab.freezeChildren(true);
        lab.freezeChildren(false);
        lab.startComing();
        lab.advance(0.1f);
        tree.UpdateTransforms();
        const std::vector<std::pair<int, int>> points = nodePoints(lab.getCommonRoot());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = points[i];
            clickWidgets(x, y);
            const auto [toX, toY] = points[(i + 1) % points.size()];
            dragWidgets(x, y, toX, toY);
            lab.advance(0.1f);
        }
        static const Uint8 keys[SDLK_LAST] = {};
        lab.onMouseUp(SDL_BUTTON_LEFT, 10.0f, 10.0f, keys);
        for (const char* name : Laboratory::TOOL_BUTTONS) {
            if (XButton* tool = lab.getButtonByName(name)) {
                if (XButtonListener* listener = tool->getListener()) listener->onClick(tool);
            }
            lab.advance(0.2f);
        }
        lab.setAfterGameMode(true);
        lab.onMouseUp(SDL_BUTTON_LEFT, 10.0f, 10.0f, keys);
        for (int step = 0; step < 4; ++step) lab.advance(0.5f);
        lab.startLeaving();
        lab.setActive(false);
        lab.release();
    }
    collectRunGarbage();
}

std::vector<std::string> seeds()
{
    std::vector<std::string> out;
    for (const char* puzzle : {"Chart", "Compass", "Harbour", "Lantern", "Pipes", "Tiles"})
        out.push_back(demoFile(std::string("scenes/puzzles/init_") + puzzle + ".xml"));
    std::string laboratory =
        "<Scene><Node name='headTooltip'/><Tooltip name='toolHint' textId='NONE'/>";
    int x = 100;
    for (const char* tool : Laboratory::TOOL_BUTTONS) {
        laboratory += std::string("<Button name='") + tool + "' x='" + std::to_string(x) +
                      "' y='200'><Sensor width='50' height='20'/></Button>";
        x += 100;
    }
    out.push_back(laboratory + "</Scene>");
    return out;
}

}  // namespace

extern const Target kPuzzleTarget{"puzzles", run, seeds};

}  // namespace fuzz
