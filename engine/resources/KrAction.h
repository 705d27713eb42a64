#pragma once

#include <string>
#include <vector>

class KrCollisionMask;
class KrColorTransform;
class KrPaintInfo;
class KrRle;
class KrStream;
struct KrRect;
struct KrTransform;

// A named, numbered sequence of frames of a sprite resource. The action owns
// its frames and the pre-scaled copies of them that software drawing and
// collision masks use.
//
// Frame indices are checked everywhere: an action without frames, or an
// index outside 0 .. FrameCount() - 1, draws nothing, has empty bounds and
// is never hit.
class KrAction {
public:
    // Empty: id 0, no frames.
    explicit KrAction(const std::string& name);
    // Reads name, id, frame count and that many run-length frames. A bad or
    // short record stops the read with the stream failed (the vault loader
    // reports it); the frames read so far stay.
    explicit KrAction(KrStream& stream);
    virtual ~KrAction();
    KrAction(const KrAction&) = delete;
    KrAction& operator=(const KrAction&) = delete;

    // One entry of scaled copies of every frame, in frame order; nothing when
    // an entry of exactly these factors exists.
    virtual void BuildScaleCache(float scaleX, float scaleY);
    // At (1, 1) the frame's own mask, otherwise that of its copy in the cache
    // entry of exactly these factors; null without one.
    virtual KrCollisionMask* GetCollisionMask(float scaleX, float scaleY, int frame);
    // Appends a new empty frame of this action's kind and returns it.
    virtual KrRle* AddFrame();
    // Appends a copy of frame index that borrows its pixels; the copy's
    // index, or -1 (and nothing added) when index names no frame.
    virtual int CloneFrame(int index);
    const std::vector<KrRle*>& Frames() const { return m_frames; }

    // Deletes one of this action's frames (with its scaled copies); later
    // frames move down by one. For copies made by CloneFrame: no other frame
    // may borrow from the frame removed. False when it is not a frame of this
    // action.
    bool RemoveFrame(const KrRle* frame);
    // The index of frame in this action, -1 when it is not one of its frames.
    int IndexOf(const KrRle* frame) const;

    const std::string& Name() const { return m_name; }
    int Id() const { return m_id; }
    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    bool HasFrame(int index) const { return index >= 0 && index < FrameCount(); }
    // Null when index names no frame.
    KrRle* GetFrame(int index) const { return HasFrame(index) ? m_frames[index] : nullptr; }

    // Software targets draw a scaled frame from the cache entry of exactly
    // the transform's scale when there is one; everything else draws the
    // frame itself, which scales on its own.
    void Draw(int frame, KrPaintInfo* target, const KrTransform& transform,
              const KrColorTransform& color, const KrRect& clip);
    // The screen bounds the frame covers under transform, from the cached
    // copy of exactly the transform's scale when there is one; the empty
    // rectangle for a missing frame.
    void FrameBounds(const KrTransform& transform, int frame, KrRect& out);
    // (x, y) relative to the sprite's position; false for a missing frame.
    bool FrameHitTest(int frame, int x, int y);

    // The hardware renderers draw the frames from one texture, made for all
    // frames without one when the first of them is drawn (a font's glyphs,
    // many small frames shown together).
    void ShareOneTexture() { m_sharedTexture = true; }

    bool HasScaleCache(float scaleX, float scaleY) const;
    void FreeScaleCache();

protected:
    // For actions of other frame kinds, which read themselves with Read once
    // constructed (their AddFrame makes their own frames).
    KrAction() = default;
    // Name, id, frame count, then every frame made by AddFrame and read, each
    // taking at least minFrameBytes of the stream.
    void Read(KrStream& stream, unsigned minFrameBytes);
    // Appends frame, taking it over.
    KrRle* Append(KrRle* frame);

    std::vector<KrRle*> m_frames;

private:
    struct ScaleEntry {
        float scaleX;
        float scaleY;
        // One copy per frame when the entry was built; frames added later
        // have none and are drawn unscaled.
        std::vector<KrRle*> frames;
    };
    const ScaleEntry* FindScaleEntry(float scaleX, float scaleY) const;
    // The scaled copy of frame in the entry of exactly the transform's scale;
    // null for an unscaled transform or when there is none.
    KrRle* CachedFrame(const KrTransform& transform, int frame) const;

    // Gives every frame with pixels and without a texture its place in one
    // new texture; they keep textures of their own when they do not fit.
    void MakeSharedTexture();

    std::string m_name;
    int m_id = 0;
    bool m_sharedTexture = false;
    std::vector<ScaleEntry> m_scaleCache;
};
