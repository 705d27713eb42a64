#include "engine/resources/KrAction.h"

#include "engine/pixels/KrPaintInfo.h"
#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/KrRect.h"
#include "engine/pixels/KrRle.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"

#include <algorithm>
#include <memory>

namespace {

// Flags, two offsets, size, two advances, extra value and the channel table
// of a run-length frame record; its bit stream may be empty.
constexpr unsigned kRleFrameHeaderBytes = 2 + 7 * 4 + 8;

// A run-length frame with pixels that the hardware renderers have no texture
// for yet.
bool needsTexture(KrRle& frame)
{
    return !frame.HasTextureHolder() && !frame.ToTex() && frame.Lines() && frame.Width() > 0 &&
           frame.Height() > 0;
}

}  // namespace

KrAction::KrAction(const std::string& name) : m_name(name) {}

KrAction::KrAction(KrStream& stream)
{
    Read(stream, kRleFrameHeaderBytes);
}

KrAction::~KrAction()
{
    FreeScaleCache();
    for (KrRle* frame : m_frames) delete frame;
}

void KrAction::Read(KrStream& stream, unsigned minFrameBytes)
{
    stream.ReadString(m_name);
    m_id = stream.ReadSLE32();
    const std::uint32_t count = stream.ReadLE32();
    if (!stream.CheckCount(count, minFrameBytes, "frame")) return;
    m_frames.reserve(count);
    for (std::uint32_t i = 0; i < count && !stream.Failed(); ++i) AddFrame()->Read(stream);
}

KrRle* KrAction::Append(KrRle* frame)
{
    m_frames.push_back(frame);
    return frame;
}

KrRle* KrAction::AddFrame()
{
    return Append(new KrRle());
}

int KrAction::CloneFrame(int index)
{
    if (!HasFrame(index)) return -1;
    // AddFrame may move the list: take the source first.
    const KrRle* source = m_frames[index];
    source->CopyValuesTo(*AddFrame());
    return FrameCount() - 1;
}

int KrAction::IndexOf(const KrRle* frame) const
{
    const auto it = std::find(m_frames.begin(), m_frames.end(), frame);
    return it == m_frames.end() ? -1 : static_cast<int>(it - m_frames.begin());
}

bool KrAction::RemoveFrame(const KrRle* frame)
{
    const int index = IndexOf(frame);
    if (index < 0) return false;
    for (ScaleEntry& entry : m_scaleCache) {
        if (index < static_cast<int>(entry.frames.size())) {
            delete entry.frames[index];
            entry.frames.erase(entry.frames.begin() + index);
        }
    }
    delete m_frames[index];
    m_frames.erase(m_frames.begin() + index);
    return true;
}

const KrAction::ScaleEntry* KrAction::FindScaleEntry(float scaleX, float scaleY) const
{
    for (const ScaleEntry& entry : m_scaleCache) {
        if (entry.scaleX == scaleX && entry.scaleY == scaleY) return &entry;
    }
    return nullptr;
}

bool KrAction::HasScaleCache(float scaleX, float scaleY) const
{
    return FindScaleEntry(scaleX, scaleY) != nullptr;
}

void KrAction::BuildScaleCache(float scaleX, float scaleY)
{
    if (HasScaleCache(scaleX, scaleY)) return;
    ScaleEntry entry{scaleX, scaleY, {}};
    entry.frames.reserve(m_frames.size());
    for (KrRle* frame : m_frames)
        entry.frames.push_back(KrRle::CreateScaledCopy(*frame, scaleX, scaleY).release());
    m_scaleCache.push_back(std::move(entry));
}

void KrAction::FreeScaleCache()
{
    for (ScaleEntry& entry : m_scaleCache) {
        for (KrRle* frame : entry.frames) delete frame;
    }
    m_scaleCache.clear();
}

KrCollisionMask* KrAction::GetCollisionMask(float scaleX, float scaleY, int frame)
{
    if (!HasFrame(frame)) return nullptr;
    if (scaleX == 1.0f && scaleY == 1.0f) return m_frames[frame]->GetCollisionMask(scaleX, scaleY);
    const ScaleEntry* entry = FindScaleEntry(scaleX, scaleY);
    if (!entry || frame >= static_cast<int>(entry->frames.size())) return nullptr;
    return entry->frames[frame]->GetCollisionMask(scaleX, scaleY);
}

KrRle* KrAction::CachedFrame(const KrTransform& transform, int frame) const
{
    if (transform.IsTranslationOnly()) return nullptr;
    const ScaleEntry* entry = FindScaleEntry(transform.scaleX, transform.scaleY);
    if (!entry || frame >= static_cast<int>(entry->frames.size())) return nullptr;
    return entry->frames[frame];
}

void KrAction::Draw(int frame, KrPaintInfo* target, const KrTransform& transform,
                    const KrColorTransform& color, const KrRect& clip)
{
    if (!HasFrame(frame) || !target) return;
    if (target->GetRenderMode() == KrPaintInfo::SOFTWARE) {
        if (KrRle* cached = CachedFrame(transform, frame)) {
            KrTransform unscaled = transform;
            unscaled.scaleX = 1.0f;
            unscaled.scaleY = 1.0f;
            cached->Draw(target, unscaled, color, clip);
            return;
        }
    } else if (m_sharedTexture && needsTexture(*m_frames[frame])) {
        MakeSharedTexture();
    }
    m_frames[frame]->Draw(target, transform, color, clip);
}

void KrAction::MakeSharedTexture()
{
    std::vector<KrRle*> frames;
    std::vector<std::unique_ptr<KrCanvasResource>> canvases;
    std::vector<KrSharedPicture> pictures;
    for (KrRle* frame : m_frames) {
        if (!needsTexture(*frame)) continue;
        int hotspotX = 0;
        int hotspotY = 0;
        canvases.push_back(frame->ToCanvasResource(hotspotX, hotspotY));
        const KrRGBA* pixels = canvases.back()->PixelStore().Pixels();
        if (!pixels) continue;
        frames.push_back(frame);
        pictures.push_back({pixels, frame->Width(), frame->Height()});
    }
    std::vector<std::unique_ptr<KrTextureHolder>> holders = MakeSharedTextureHolders(pictures);
    // Frames that do not fit make their own at their first draw, as any
    // frame does; trying again would only fail again.
    if (holders.empty()) m_sharedTexture = false;
    for (std::size_t i = 0; i < holders.size(); ++i)
        frames[i]->SetTextureHolder(std::move(holders[i]));
}

void KrAction::FrameBounds(const KrTransform& transform, int frame, KrRect& out)
{
    if (!HasFrame(frame)) {
        out.SetEmpty();
        return;
    }
    if (const KrRle* cached = CachedFrame(transform, frame)) {
        KrTransform unscaled = transform;
        unscaled.scaleX = 1.0f;
        unscaled.scaleY = 1.0f;
        cached->CalculateBounds(unscaled, out);
        return;
    }
    m_frames[frame]->CalculateBounds(transform, out);
}

bool KrAction::FrameHitTest(int frame, int x, int y)
{
    return HasFrame(frame) && m_frames[frame]->HitTest(x, y);
}
