#include "scenes/BarTraveller.h"

#include "app/log/Log.h"
#include "engine/KrWindows.h"
#include "engine/pixels/KrRle.h"
#include "scenes/NodeTreeFunctions.h"

#include <algorithm>

BarTraveller::BarTraveller(KrSpriteResource* resource, int height) : KrUVSprite(resource), m_height(height)
{
    KrRle* frame = GetCurrentFrame();
    if (frame && frame->ToTex()) {
        m_fullWidth = frame->Width();
        m_fullHeight = frame->Height();
    } else if (!resource) {
        log_line(WARNING()) << "BarTraveller: no sprite resource; the bar shows nothing";
    } else {
        log_line(WARNING()) << "BarTraveller: the sprite has no texture frame; the bar keeps its size";
    }
    setX(0);
}

BarTraveller::BarTraveller(KrSprite* picture, int height)
    : BarTraveller(picture ? picture->GetSpriteResource() : nullptr, height)
{
}

void BarTraveller::attach(KrImNode* parent)
{
    if (parent) {
        addNode(this, parent);
    } else if (Parent()) {
        removeNode(this);
    }
}

void BarTraveller::setX(int a)
{
    const int step = m_slideStep;
    const int rest = a % step;
    m_position = a - rest + (rest > step / 2 ? step : 0);
    if (m_fullWidth > 0) {
        SetSize(std::clamp(m_position + 1, 0, m_fullWidth), std::clamp(m_height, 0, m_fullHeight));
        // The size is not part of the node's transform: the bounds are
        // recomputed only for an invalid node.
        Invalidate(KR_ALL_WINDOWS);
    }
}
