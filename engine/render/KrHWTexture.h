#pragma once

#include "engine/KrRGBA.h"
#include "engine/KrRect.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <vector>

// Where a picture lies inside its texture: texture coordinates of its
// corners and its pixel rectangle (inclusive).
struct KrTexturePlacement {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    KrRect picture;
    // The picture sits inside a one-pixel border that repeats its edge with
    // alpha 0 (what linear filtering fades into when it is drawn scaled), so
    // the border changes with the edge.
    bool bordered = false;
};

// A picture made ready for upload: a buffer of the texture's size in bytes
// red, green, blue, alpha, and where the picture lies in it.
struct KrPreparedTexture {
    int textureWidth = 0;
    int textureHeight = 0;
    // The picture (with its border) did not fit and was stretched over the
    // whole texture.
    bool resampled = false;
    KrTexturePlacement placement;
    std::vector<std::uint8_t> rgba;
};

// The smallest power of two at least value (1 below 2): a texture side that
// holds value pixels. value may not exceed 2^30.
int PowerOfTwoAtLeast(int value);

// Prepares pixels (engine order blue, green, red, alpha) of width x height
// for a texture whose sides may not exceed maxSize. Without wrap the picture
// sits at (1, 1) inside a one-pixel border that repeats its edge with alpha
// 0, so linear filtering fades out at the edge; with wrap it sits at (0, 0)
// unbordered. Sides are the smallest powers of two that hold it; a picture
// too large for maxSize is stretched over a maxSize x maxSize texture.
// False (out untouched) for a size below 1 or a maxSize below 1.
bool PrepareTexturePixels(const KrRGBA* pixels, int width, int height, bool wrap, int maxSize,
                          KrPreparedTexture& out);

// Stretches a width x height picture over textureWidth x textureHeight bytes
// red, green, blue, alpha by nearest-neighbour steps in 16.16 fixed point.
void StretchToRGBA(const KrRGBA* pixels, int width, int height, int textureWidth,
                   int textureHeight, std::vector<std::uint8_t>& out);

// A picture on the graphics card, shared by reference-counted holders or
// owned directly by a texture resource. Every live texture is counted in a
// process-wide count kept under a lock (textures are made on the loader
// thread too).
class KrHWTexture {
public:
    KrHWTexture();
    virtual ~KrHWTexture();
    KrHWTexture(const KrHWTexture&) = delete;
    KrHWTexture& operator=(const KrHWTexture&) = delete;

    // The OpenGL texture name, or the Direct3D texture's handle.
    virtual unsigned int GetHandle() const = 0;
    // The render target the texture belongs to; for a plain texture a record
    // of its own naming the texture and its size.
    virtual RenderTarget* GetTarget() = 0;
    virtual bool IsResampled() const { return m_resampled; }
    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual void FillRect(const KrRGBA& colour, const KrRect& rect) = 0;
    // pixels are rect-sized, rows of the rectangle's width.
    virtual void UpdateRect(const KrRGBA* pixels, const KrRect& rect) = 0;
    virtual void UpdateResampled(const KrRGBA* pixels, int width, int height) = 0;

    // Whether the picture has been put into the texture's render target;
    // the Direct3D renderer clears it when its device loses the contents.
    bool PixelsUploaded() { return GetTarget()->pixelsUploaded; }
    void SetPixelsUploaded(bool uploaded) { GetTarget()->pixelsUploaded = uploaded; }

    int RefCount() const { return m_refCount; }
    void AddRef() { ++m_refCount; }
    // Deletes the texture when the last reference goes.
    void Release();

    // Live textures of the process; 0 while the count does not exist.
    static int TextureCount();
    // The count is made with the first texture and dropped with the last.
    static bool TextureCountExists();
    // Texels written into textures that already existed, by every kind of
    // texture, since the process started: what keeping pictures on the card
    // up to date costs.
    static std::uint64_t UpdatedTexels();

protected:
    // Each write into an existing texture reports its texels here.
    static void CountUpdatedTexels(std::uint64_t texels);

    int m_width = 0;
    int m_height = 0;
    bool m_resampled = false;

private:
    int m_refCount = 0;
};

// A counted reference to a texture with the placement of its picture.
class KrTextureHolder {
public:
    KrTextureHolder(KrHWTexture* texture, const KrTexturePlacement& placement);
    KrTextureHolder(const KrTextureHolder& other);
    KrTextureHolder& operator=(const KrTextureHolder&) = delete;
    ~KrTextureHolder();

    KrHWTexture* Texture() const { return m_texture; }
    const KrTexturePlacement& Placement() const { return m_placement; }

    // The corners, clockwise from the top left, of the quad that shows the
    // placement's texture coordinates for a picture of width x height pixels
    // whose top-left pixel starts at (left, top) of a drawable's own space,
    // one unit per pixel. A bordered picture's coordinates reach the centres
    // of its border texels, so its quad reaches half a pixel beyond the
    // picture on every side: at scale 1 each pixel then samples its texel's
    // centre, and scaled the edges fade out into the transparent border.
    void QuadCorners(float left, float top, int width, int height, float corners[4][2]) const;

private:
    KrHWTexture* m_texture;
    KrTexturePlacement m_placement;
};

// A texture for the current renderer from width x height pixels; null, with
// an "ERROR: " line, when none can be made. For texture resources, which own
// the texture outright: it must never be put into a holder, whose release
// would delete it.
std::unique_ptr<KrHWTexture> MakeTexture(const KrRGBA* pixels, int width, int height, bool wrap,
                                         KrTexturePlacement& placement);

// A holder of a new texture (a render target when asked); null when none can
// be made.
std::unique_ptr<KrTextureHolder> MakeTextureHolder(bool renderTarget, const KrRGBA* pixels,
                                                   int width, int height, bool wrap);

// A picture for MakeSharedTextureHolders: width x height pixels in engine
// order.
struct KrSharedPicture {
    const KrRGBA* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// One texture for many small pictures (a font's glyphs), so that they cost
// one upload instead of one each. Every picture sits inside a one-pixel
// border of its own as MakeTextureHolder puts it, and its holder's
// coordinates reach the centres of that border, so filtering never reaches a
// neighbour: drawn at scale 1 a picture comes out as from a texture of its
// own to the last bit; scaled, the rasteriser's float texture coordinates
// lose a few low bits further into the larger texture, which moves a rare
// filtered pixel by a step or two of 255.
// One holder per picture, in order; none when a picture is empty or they do
// not fit one texture of at most MAX_SHARED_TEXTURE_SIDE a side, or no
// texture can be made: the pictures then need textures of their own.
constexpr int MAX_SHARED_TEXTURE_SIDE = 2048;
std::vector<std::unique_ptr<KrTextureHolder>>
MakeSharedTextureHolders(const std::vector<KrSharedPicture>& pictures);

// Puts the area (in picture pixels) of a changed picture, the same size as
// the holder's, into the holder's texture, with the border next to it where
// the area reaches the picture's edge; a resampled texture takes the whole
// picture.
void UpdateHolder(KrTextureHolder& holder, const KrRGBA* pixels, int width, int height,
                  const KrRect& area);
