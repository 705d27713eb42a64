#include "puzzles/DragWidgetDraw.h"

#include "app/log/Log.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrSprite.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/tarnsel/XmlValues.h"
#include "scenes/ExpressionNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kLongestStroke = 16384.0f;

// out = from + (to - from) * t for each byte, truncated toward zero.
KrRGBA lerpRGBA(const KrRGBA& to, const KrRGBA& from, float t)
{
    auto lerp = [t](std::uint8_t a, std::uint8_t b) {
        return b + static_cast<int>(static_cast<float>(a - b) * t);
    };
    return KrRGBA(lerp(to.red, from.red), lerp(to.green, from.green), lerp(to.blue, from.blue),
                  lerp(to.alpha, from.alpha));
}

std::uint8_t toByte(float fraction)
{
    const float scaled = fraction * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled);
}

}  // namespace

void DragWidgetDraw::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    DragWidget::LoadFromXML(element, vault);
    if (!element) return;
    tarnsel::readFloatAttribute(element, "appearSpeed", m_appearSpeed);
    tarnsel::readFlagAttribute(element, "eraseOtherColor", m_eraseOtherColor);
}

void DragWidgetDraw::AddedToTree()
{
    DragWidget::AddedToTree();
    collectLayers();
    // The first canvas takes the ink, the others are revealed by the brushes.
    if (m_layers.size() < 2)
        log_line(ERROR()) << "DragWidgetDraw " << NodeName()
                          << ": no Canvas to reveal under the first, it cannot be solved";
    if (m_brushes.empty())
        log_line(ERROR()) << "DragWidgetDraw " << NodeName()
                          << ": no sprite in its Brushes, it cannot be solved";
    else if (m_brushes.size() < 2)
        log_line(ERROR()) << "DragWidgetDraw " << NodeName()
                          << ": one sprite in its Brushes, which only paints, it cannot be solved";
}

bool DragWidgetDraw::canBeSolved() const
{
    return std::min(m_layers.size(), m_brushes.size()) >= 2;
}

void DragWidgetDraw::collectLayers()
{
    m_layers.clear();
    m_brushes.clear();
    m_eraser = nullptr;
    m_stamps.clear();
    m_hasLastPoint = false;
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) {
        if (KrCanvas* canvas = child->ToCanvas()) {
            KrCanvasResource* resource = canvas->GetCanvasResource();
            if (!resource) continue;
            KrPixelStore& store = resource->PixelStore();
            Layer layer;
            layer.canvas = canvas;
            const std::size_t count = static_cast<std::size_t>(store.PixelCount());
            layer.value.assign(count, 0.0f);
            if (KrRle* frame = canvas->SourceFrame()) {
                int hotspotX = 0;
                int hotspotY = 0;
                const std::unique_ptr<KrCanvasResource> source =
                    frame->ToCanvasResource(hotspotX, hotspotY);
                const KrPixelStore& pixels = source->PixelStore();
                layer.sourceAlpha.assign(count, 0);
                for (int y = 0; y < store.Height(); ++y) {
                    for (int x = 0; x < store.Width(); ++x) {
                        const KrRGBA* pixel = pixels.PixelAt(x, y);
                        const std::uint8_t alpha = pixel ? pixel->alpha : 0;
                        layer.sourceAlpha[static_cast<std::size_t>(y) * store.Width() + x] = alpha;
                        layer.total += alpha;
                    }
                }
            }
            if (KrRGBA* pixels = store.WritePixels())
                for (std::size_t i = 0; i < count; ++i) pixels[i].alpha = 0;
            resource->Refresh();
            m_layers.push_back(std::move(layer));
        } else if (child->NodeName() == "Brushes") {
            for (KrImNode* brush = child->FirstChild(); brush; brush = brush->NextSibling())
                if (brush->ToSprite()) m_brushes.push_back(brush);
        } else if (child->NodeName() == "eraser" && child->ToSprite()) {
            m_eraser = child;
        }
    }
}

const DragWidgetDraw::Stamp* DragWidgetDraw::stampOf(KrImNode* brush)
{
    KrSprite* sprite = brush ? brush->ToSprite() : nullptr;
    KrRle* frame = sprite ? sprite->GetCurrentFrame() : nullptr;
    if (!frame) return nullptr;
    const auto found = m_stamps.find(frame);
    if (found != m_stamps.end()) return &found->second;
    Stamp& stamp = m_stamps[frame];
    int hotspotX = 0;
    int hotspotY = 0;
    const std::unique_ptr<KrCanvasResource> picture = frame->ToCanvasResource(hotspotX, hotspotY);
    const KrPixelStore& pixels = picture->PixelStore();
    if (pixels.Pixels()) {
        stamp.width = pixels.Width();
        stamp.height = pixels.Height();
        stamp.pixels.assign(pixels.Pixels(), pixels.Pixels() + pixels.PixelCount());
    }
    return &stamp;
}

int DragWidgetDraw::brushIndex()
{
    ExpressionNode* own = handler();
    if (!own) return -1;
    // Scripts and expressions set it as any float: only one that names a
    // brush may become an index.
    const float value = own->Var(STATE);
    if (!(value >= 0.0f) || !(value < static_cast<float>(m_brushes.size()))) return -1;
    return static_cast<int>(value);
}

void DragWidgetDraw::MouseInOut(int held, bool inside, KrImNode*)
{
    // Variable 0 reports the revealed fraction here, not the hover.
    if (ExpressionNode* own = handler()) {
        if (own->Var(MOUSE_DOWN) != 0.0f && (!inside || held == 0)) own->SetVar(MOUSE_DOWN, 0.0f);
    }
    m_hasLastPoint = false;
}

bool DragWidgetDraw::MouseClick(int held, int button, float x, float y, KrImNode* hit)
{
    DragWidget::MouseClick(held, button, x, y, hit);
    m_lastX = x;
    m_lastY = y;
    m_hasLastPoint = true;
    MouseMove(held, x, y, hit);
    return true;
}

void DragWidgetDraw::MouseMove(int held, float x, float y, KrImNode*)
{
    if (held == 0) return;
    if (!m_hasLastPoint) {
        m_lastX = x;
        m_lastY = y;
        m_hasLastPoint = true;
        return;
    }
    paintTo(x, y);
    m_lastX = x;
    m_lastY = y;
}

void DragWidgetDraw::paintTo(float x, float y)
{
    const int brush = brushIndex();
    if (brush < 0 || m_layers.empty()) return;
    float distance = std::hypot(x - m_lastX, y - m_lastY);
    if (!(distance > 0.0f)) distance = 2.0f;
    // A stamp every 2 units. A stroke longer than any screen (a jump of the
    // pointer, a widget scaled down to nothing) is not worth more stamps.
    if (!(distance <= kLongestStroke)) return;
    const int stamps = static_cast<int>(std::ceil(distance / 2.0f));
    const float step = 2.0f / distance;
    for (std::size_t index = 0; index < m_layers.size(); ++index) {
        Layer& layer = m_layers[index];
        Mode mode = ERASE;
        if (index == 0) {
            mode = PAINT;
        } else if (index == static_cast<std::size_t>(brush)) {
            mode = REVEAL;
        } else if (!m_eraseOtherColor) {
            continue;
        }
        const Stamp* stamp = stampOf(
            mode == ERASE && m_eraser ? m_eraser : m_brushes[static_cast<std::size_t>(brush)]);
        if (!stamp || layer.sourceAlpha.empty()) continue;
        for (int i = 0; i < stamps; ++i) {
            const float t = static_cast<float>(i) * step;
            stampLayer(layer, mode, *stamp, m_lastX + t * (x - m_lastX),
                       m_lastY + t * (y - m_lastY));
        }
        if (mode == PAINT)
            layer.canvas->GetCanvasResource()->Refresh();
        else
            layer.settled = false;
    }
}

void DragWidgetDraw::stampLayer(Layer& layer, Mode mode, const Stamp& stamp, float centreX,
                                float centreY)
{
    KrPixelStore& store = layer.canvas->GetCanvasResource()->PixelStore();
    if (!store.Pixels()) return;
    const float left =
        centreX - layer.canvas->X(0) - store.XOffset() - static_cast<float>(stamp.width) / 2.0f;
    const float top =
        centreY - layer.canvas->Y(0) - store.YOffset() - static_cast<float>(stamp.height) / 2.0f;
    if (!(std::fabs(left) < 1.0e9f) || !(std::fabs(top) < 1.0e9f)) return;
    const int originX = static_cast<int>(left);
    const int originY = static_cast<int>(top);
    const int width = store.Width();
    const int x0 = std::max(0, -originX);
    const int y0 = std::max(0, -originY);
    const int x1 = std::min(stamp.width, width - originX);
    const int y1 = std::min(stamp.height, store.Height() - originY);
    if (x0 >= x1 || y0 >= y1) return;
    // Only the paint layer's pixels change here; the others' values do.
    KrRGBA* pixels = mode == PAINT ? store.WritePixels(KrRect(originX + x0, originY + y0,
                                                              originX + x1 - 1, originY + y1 - 1))
                                   : nullptr;
    for (int sy = y0; sy < y1; ++sy) {
        const std::size_t row =
            static_cast<std::size_t>(originY + sy) * static_cast<std::size_t>(width);
        for (int sx = x0; sx < x1; ++sx) {
            const KrRGBA& brush = stamp.pixels[static_cast<std::size_t>(sy) * stamp.width + sx];
            if (brush.alpha == 0) continue;
            const std::size_t at = row + static_cast<std::size_t>(originX + sx);
            const float a = brush.alpha / 255.0f;
            const float n = layer.sourceAlpha[at] / 255.0f;
            if (pixels) {
                KrRGBA& pixel = pixels[at];
                pixel = lerpRGBA(brush, pixel, a);
                const float own = pixel.alpha / 255.0f;
                pixel.alpha = toByte(own + (n - own) * a);
            } else if (mode == REVEAL) {
                float& v = layer.value[at];
                v += (n - v) * a;
            } else {
                layer.value[at] *= 1.0f - a;
            }
        }
    }
}

void DragWidgetDraw::stepLayer(Layer& layer)
{
    KrPixelStore& store = layer.canvas->GetCanvasResource()->PixelStore();
    const KrRGBA* pixels = store.Pixels();
    if (!pixels || layer.sourceAlpha.empty()) return;
    long long sum = 0;
    bool changed = false;
    std::size_t i = 0;
    for (int y = 0; y < store.Height(); ++y) {
        for (int x = 0; x < store.Width(); ++x, ++i) {
            const std::uint8_t old = pixels[i].alpha;
            const float shown = old / 255.0f;
            const float v = layer.value[i];
            const float next =
                v > shown ? std::min(v, shown + m_appearSpeed) : std::max(v, shown - m_appearSpeed);
            const std::uint8_t alpha = toByte(next);
            sum += alpha;
            if (alpha != old) {
                KrRGBA pixel = pixels[i];
                pixel.alpha = alpha;
                store.SetPixel(x, y, pixel);
                changed = true;
            }
        }
    }
    if (changed)
        layer.canvas->GetCanvasResource()->Refresh();
    else
        layer.settled = true;
    layer.shown = sum;
}

float DragWidgetDraw::revealedFraction() const
{
    long long shown = 0;
    long long total = 0;
    for (std::size_t i = 1; i < m_layers.size(); ++i) {
        shown += m_layers[i].shown;
        total += m_layers[i].total;
    }
    // A picture with nothing to reveal has nothing revealed.
    return total > 0 ? static_cast<float>(static_cast<double>(shown) / static_cast<double>(total))
                     : 0.0f;
}

void DragWidgetDraw::UpdateAnimation(float dt)
{
    const std::weak_ptr<char> life = Life();
    DragWidget::UpdateAnimation(dt);
    if (life.expired()) return;
    const float fraction = revealedFraction();
    for (std::size_t i = 1; i < m_layers.size(); ++i)
        if (!m_layers[i].settled) stepLayer(m_layers[i]);
    if (ExpressionNode* own = handler()) own->SetVar(0, fraction);
}
