#include "engine/widgets/KrBevelElement.h"

#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/widgets/KrWidget.h"

namespace {

enum Line { DARK_H = 0, LIGHT_H = 1, DARK_V = 2, LIGHT_V = 3 };

KrRGBA shade(const KrRGBA& primary, int offset)
{
    KrColorTransform transform;
    transform.Set(195, static_cast<std::uint8_t>(offset), 195, static_cast<std::uint8_t>(offset),
                  195, static_cast<std::uint8_t>(offset), 255);
    // Multiplier 255 would take one step off an opaque alpha: the lines keep
    // the plate's.
    KrRGBA shaded = transform.Apply(primary);
    shaded.alpha = primary.alpha;
    return shaded;
}

}  // namespace

KrBevelElement::KrBevelElement(int width, int height, const KrScheme& scheme)
    : m_width(KrWidget::UsableSize(width)),
      m_height(KrWidget::UsableSize(height))
{
    const KrRGBA light = shade(scheme.primary, 60);
    const KrRGBA dark = shade(scheme.primary, 0);
    const char* name = "KrBevelElement";
    m_resources[DARK_H] =
        std::make_unique<KrBoxResource>(name, m_width, 1, dark, KrBoxResource::FILL);
    m_resources[LIGHT_H] =
        std::make_unique<KrBoxResource>(name, m_width, 1, light, KrBoxResource::FILL);
    m_resources[DARK_V] =
        std::make_unique<KrBoxResource>(name, 1, m_height, dark, KrBoxResource::FILL);
    m_resources[LIGHT_V] =
        std::make_unique<KrBoxResource>(name, 1, m_height, light, KrBoxResource::FILL);
}

KrBevelElement::~KrBevelElement() = default;

void KrBevelElement::AddToTree(KrNodeTree* tree, KrImNode* parent, Placement placement)
{
    if (!tree || !parent) return;
    for (int line = 0; line < 4; ++line) {
        m_boxes[line] = new KrBox(m_resources[line].get());
        tree->AddNode(parent, m_boxes[line]);
    }
    Place(placement);
}

void KrBevelElement::Place(Placement placement)
{
    if (!m_boxes[0]) return;
    const bool raised = placement == RAISED;
    const float bottom = static_cast<float>(m_height - 1);
    const float right = static_cast<float>(m_width - 1);
    m_boxes[raised ? LIGHT_H : DARK_H]->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    m_boxes[raised ? DARK_H : LIGHT_H]->SetPos(0.0f, bottom, KR_ALL_WINDOWS);
    m_boxes[raised ? LIGHT_V : DARK_V]->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    m_boxes[raised ? DARK_V : LIGHT_V]->SetPos(right, 0.0f, KR_ALL_WINDOWS);
}

KrBoxResource* KrBevelElement::Resource(int line) const
{
    return line >= 0 && line < 4 ? m_resources[line].get() : nullptr;
}

KrBox* KrBevelElement::Box(int line) const
{
    return line >= 0 && line < 4 ? m_boxes[line] : nullptr;
}
