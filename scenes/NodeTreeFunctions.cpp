#include "scenes/NodeTreeFunctions.h"

#include "app/Game.h"
#include "app/log/Log.h"
#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrFontResource.h"
#include "engine/resources/KrResourceVault.h"

#include <cstdint>

namespace {

struct TreeTarget {
    KrNodeTree* tree = nullptr;
    KrImNode* defaultParent = nullptr;
};

TreeTarget& installedTarget()
{
    static TreeTarget target;
    return target;
}

KrResourceVault*& installedFonts()
{
    static KrResourceVault* fonts = nullptr;
    return fonts;
}

// The tree to work on; false, with an ERROR line naming the caller, when
// there is none yet (or no more).
bool currentTarget(const char* caller, TreeTarget& out)
{
    out = installedTarget();
    if (!out.tree) {
        Game* game = Game::getInstance();
        KrEngine* engine = game ? game->getEngine() : nullptr;
        if (engine) out = {engine->Tree(), game->getRootNode()};
    }
    if (out.tree) return true;
    log_line(ERROR()) << caller << ": no engine tree";
    return false;
}

// The node's scale on one axis carried from the old parent's frame into the
// new one's. Under a new parent of zero scale the node is invisible whatever
// its own scale, so it keeps it rather than becoming infinite.
float carryScale(float node, float oldParent, float newParent)
{
    return newParent != 0.0f ? node * oldParent / newParent : node;
}

}  // namespace

void setNodeTreeTarget(KrNodeTree* tree, KrImNode* defaultParent)
{
    installedTarget() = {tree, tree ? defaultParent : nullptr};
}

bool addNode(KrImNode* node, KrImNode* parent)
{
    if (!node) return false;
    TreeTarget target;
    if (!currentTarget("addNode", target)) return false;
    return target.tree->AddNode(parent ? parent : target.defaultParent, node);
}

bool addNodeAdopt(KrImNode* node, KrImNode* parent)
{
    return addNode(node, parent);
}

void removeNode(KrImNode* node)
{
    TreeTarget target;
    if (!currentTarget("removeNode", target)) return;
    target.tree->RemoveNode(node);
}

void deleteNode(KrImNode* node)
{
    if (!node) return;
    TreeTarget target;
    if (!currentTarget("deleteNode", target)) return;
    target.tree->DeleteNode(node);
}

void reparentNode(KrImNode* node, KrImNode* newParent)
{
    if (!node) return;
    // Checked before anything changes: the tree would refuse the new place
    // only after the node had left its old one, and the node would be lost.
    for (const KrImNode* above = newParent; above; above = above->Parent()) {
        if (above != node) continue;
        log_line(ERROR()) << "reparentNode: " << node->NodeName() << " cannot go under "
                          << newParent->NodeName()
                          << ", which is in its own subtree; it stays where it is";
        return;
    }
    if (KrImNode* oldParent = node->Parent()) {
        // Leaving its place unlinks the node from the nodes it watches or is
        // watched by: an expression node stops following it from now on.
        if (const std::size_t links = node->DependencyLinkCount()) {
            log_line(WARNING()) << "reparentNode: " << node->NodeName() << " drops its " << links
                                << " expression link(s)";
        }
        removeNode(node);
        if (newParent) {
            node->SetPos(oldParent->X(0) - newParent->X(0) + node->X(0),
                         oldParent->Y(0) - newParent->Y(0) + node->Y(0), KR_ALL_WINDOWS);
            node->SetScale(carryScale(node->ScaleX(0), oldParent->ScaleX(0), newParent->ScaleX(0)),
                           carryScale(node->ScaleY(0), oldParent->ScaleY(0), newParent->ScaleY(0)),
                           KR_ALL_WINDOWS);
            node->SetRotZ(oldParent->RotZ(0) - newParent->RotZ(0) + node->RotZ(0), KR_ALL_WINDOWS);
        }
    }
    if (newParent) addNode(node, newParent);
}

KrSprite* findFirstSprite(KrImNode* node)
{
    if (!node) return nullptr;
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (KrSprite* sprite = child->ToSprite()) return sprite;
    }
    return nullptr;
}

KrFontResource* getFont(const std::string& name)
{
    if (KrResourceVault* fonts = installedFonts()) return fontOrDefault(fonts, name);
    Game* game = Game::getInstance();
    return game ? game->getFontResource(name) : nullptr;
}

void setFontVault(KrResourceVault* fonts)
{
    installedFonts() = fonts;
}

KrFontResource* fontOrDefault(KrResourceVault* fonts, const std::string& name)
{
    if (!fonts) return nullptr;
    if (KrFontResource* font = fonts->GetFontResource(name)) return font;
    log_line(WARNING()) << "Can't find font resource " << name << ". Using default font.";
    return fonts->GetFirstFontResource();
}

void setTextColor(KrTextBox* box, int r, int g, int b, int a)
{
    if (!box) return;
    // As for a byte, only the low eight bits count: 256 is 0.
    auto low = [](int value) { return static_cast<int>(static_cast<std::uint8_t>(value)); };
    KrColorTransform color = box->CTransform(0);
    color.SetRed(low(r), 0);
    color.SetGreen(low(g), 0);
    color.SetBlue(low(b), 0);
    color.SetAlpha(low(a));
    box->SetColor(color, KR_ALL_WINDOWS);
}
