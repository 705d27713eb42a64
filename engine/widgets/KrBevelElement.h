#pragma once

#include "engine/widgets/KrScheme.h"

#include <memory>

class KrBox;
class KrBoxResource;
class KrImNode;
class KrNodeTree;

// The one-pixel frame of buttons and text fields: two light and two dark
// lines around a width x height rectangle, raised (light at the top and
// left) or sunken (dark there). The element owns the four line resources;
// the four box nodes that show them belong to the node tree once attached,
// and must be gone from it before the element is destroyed (they hang below
// the widget that owns the element, so deleting the widget's subtree does
// that).
class KrBevelElement {
public:
    enum Placement { RAISED = 0, SUNKEN = 1 };

    // Sizes below 1 become 1. The colours come from the scheme's primary:
    // light multiplies by 195 and adds 60, dark multiplies by 195;
    // both keep the primary's alpha.
    KrBevelElement(int width, int height, const KrScheme& scheme);
    ~KrBevelElement();
    KrBevelElement(const KrBevelElement&) = delete;
    KrBevelElement& operator=(const KrBevelElement&) = delete;

    // Makes the four boxes under parent in tree, in the given placement.
    // Attaching again makes a new set; the old boxes stay the tree's.
    void AddToTree(KrNodeTree* tree, KrImNode* parent, Placement placement);
    // Moves the attached boxes; nothing before AddToTree.
    void Place(Placement placement);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0 dark horizontal, 1 light horizontal, 2 dark vertical, 3 light vertical.
    KrBoxResource* Resource(int line) const;
    KrBox* Box(int line) const;

private:
    int m_width;
    int m_height;
    std::unique_ptr<KrBoxResource> m_resources[4];
    KrBox* m_boxes[4] = {};
};
