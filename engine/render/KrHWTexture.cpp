#include "engine/render/KrHWTexture.h"

#include "engine/KrEngine.h"
#include "engine/render/Direct3DRender.h"
#include "engine/render/KrD3DTexture.h"
#include "engine/render/KrOglTexture.h"
#include "engine/tarnsel/ErrorLine.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace {

std::mutex s_countLock;
// Made with the first texture and dropped with the last, so that a process
// without textures holds nothing.
int* s_textureCount = nullptr;
// Textures are updated on the loader thread too.
std::atomic<std::uint64_t> s_updatedTexels{0};

void putRGBA(std::uint8_t* to, const KrRGBA& pixel, std::uint8_t alpha)
{
    to[0] = pixel.red;
    to[1] = pixel.green;
    to[2] = pixel.blue;
    to[3] = alpha;
}

std::size_t offsetOf(int x, int y, int width)
{
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4u;
}

// The texels of area, in the coordinates of a width x height picture put
// at (1, 1) inside a border that repeats its edge with alpha 0 (0 .. width
// + 1 across), as rows of stride texels from to.
void putBordered(const KrRGBA* pixels, int width, int height, const KrRect& area, KrRGBA* to,
                 std::size_t stride)
{
    for (int by = area.ymin; by <= area.ymax; ++by) {
        const KrRGBA* row = pixels + static_cast<std::size_t>(std::clamp(by - 1, 0, height - 1)) *
                                         static_cast<std::size_t>(width);
        KrRGBA* out = to + static_cast<std::size_t>(by - area.ymin) * stride;
        const bool borderRow = by == 0 || by == height + 1;
        for (int bx = area.xmin; bx <= area.xmax; ++bx) {
            KrRGBA& texel = out[bx - area.xmin];
            texel = row[std::clamp(bx - 1, 0, width - 1)];
            if (borderRow || bx == 0 || bx == width + 1) texel.alpha = 0;
        }
    }
}

}  // namespace

void StretchToRGBA(const KrRGBA* pixels, int width, int height, int textureWidth,
                   int textureHeight, std::vector<std::uint8_t>& out)
{
    out.assign(static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight) * 4u,
               0);
    const std::uint64_t stepX =
        (static_cast<std::uint64_t>(width) * 65536u + static_cast<std::uint64_t>(textureWidth) / 2) /
        static_cast<std::uint64_t>(textureWidth);
    const std::uint64_t stepY =
        (static_cast<std::uint64_t>(height) * 65536u + static_cast<std::uint64_t>(textureHeight) / 2) /
        static_cast<std::uint64_t>(textureHeight);
    std::uint64_t sourceY = 0;
    for (int y = 0; y < textureHeight; ++y, sourceY += stepY) {
        std::uint64_t row = sourceY >> 16;
        if (row >= static_cast<std::uint64_t>(height)) row = static_cast<std::uint64_t>(height) - 1;
        const KrRGBA* source = pixels + row * static_cast<std::uint64_t>(width);
        std::uint64_t sourceX = 0;
        for (int x = 0; x < textureWidth; ++x, sourceX += stepX) {
            std::uint64_t column = sourceX >> 16;
            if (column >= static_cast<std::uint64_t>(width))
                column = static_cast<std::uint64_t>(width) - 1;
            putRGBA(&out[offsetOf(x, y, textureWidth)], source[column], source[column].alpha);
        }
    }
}

int PowerOfTwoAtLeast(int value)
{
    int size = 1;
    while (size < value) size *= 2;
    return size;
}

bool PrepareTexturePixels(const KrRGBA* pixels, int width, int height, bool wrap, int maxSize,
                          KrPreparedTexture& out)
{
    if (!pixels || width < 1 || height < 1 || maxSize < 1) return false;
    const int border = wrap ? 0 : 2;
    // 64-bit, so that a side near INT_MAX cannot wrap when the border is added.
    const long long paddedWidth = static_cast<long long>(width) + border;
    const long long paddedHeight = static_cast<long long>(height) + border;

    KrPreparedTexture prepared;
    KrTexturePlacement& placement = prepared.placement;
    if (paddedWidth > maxSize || paddedHeight > maxSize) {
        prepared.resampled = true;
        prepared.textureWidth = maxSize;
        prepared.textureHeight = maxSize;
        StretchToRGBA(pixels, width, height, maxSize, maxSize, prepared.rgba);
        placement.left = 0.0f;
        placement.top = 0.0f;
        placement.right = 1.0f;
        placement.bottom = 1.0f;
        placement.picture = KrRect(0, 0, maxSize - 1, maxSize - 1);
        out = std::move(prepared);
        return true;
    }

    const int textureWidth = PowerOfTwoAtLeast(static_cast<int>(paddedWidth));
    const int textureHeight = PowerOfTwoAtLeast(static_cast<int>(paddedHeight));
    prepared.textureWidth = textureWidth;
    prepared.textureHeight = textureHeight;
    prepared.rgba.assign(
        static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight) * 4u, 0);
    const float texW = static_cast<float>(textureWidth);
    const float texH = static_cast<float>(textureHeight);

    if (wrap) {
        for (int y = 0; y < height; ++y) {
            const KrRGBA* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x)
                putRGBA(&prepared.rgba[offsetOf(x, y, textureWidth)], row[x], row[x].alpha);
        }
        // A repeating texture is used as stored: no border, so the picture's
        // rectangle and coordinates start at the texture's corner.
        placement.left = 0.0f;
        placement.top = 0.0f;
        placement.right = static_cast<float>(width) / texW;
        placement.bottom = static_cast<float>(height) / texH;
        placement.picture = KrRect(0, 0, width - 1, height - 1);
    } else {
        for (int by = 0; by < height + 2; ++by) {
            const int sy = by == 0 ? 0 : (by > height ? height - 1 : by - 1);
            const KrRGBA* row = pixels + static_cast<std::size_t>(sy) * static_cast<std::size_t>(width);
            const bool borderRow = by == 0 || by == height + 1;
            for (int bx = 0; bx < width + 2; ++bx) {
                const int sx = bx == 0 ? 0 : (bx > width ? width - 1 : bx - 1);
                const bool borderPixel = borderRow || bx == 0 || bx == width + 1;
                putRGBA(&prepared.rgba[offsetOf(bx, by, textureWidth)], row[sx],
                        borderPixel ? 0 : row[sx].alpha);
            }
        }
        placement.left = 0.5f / texW;
        placement.top = 0.5f / texH;
        placement.right = (static_cast<float>(width) + 1.5f) / texW;
        placement.bottom = (static_cast<float>(height) + 1.5f) / texH;
        placement.picture = KrRect(1, 1, width, height);
        placement.bordered = true;
    }
    out = std::move(prepared);
    return true;
}

KrHWTexture::KrHWTexture()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    if (!s_textureCount) s_textureCount = new int(0);
    ++*s_textureCount;
}

KrHWTexture::~KrHWTexture()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    if (s_textureCount && --*s_textureCount == 0) {
        delete s_textureCount;
        s_textureCount = nullptr;
    }
}

void KrHWTexture::Release()
{
    if (--m_refCount <= 0) delete this;
}

int KrHWTexture::TextureCount()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    return s_textureCount ? *s_textureCount : 0;
}

bool KrHWTexture::TextureCountExists()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    return s_textureCount != nullptr;
}

std::uint64_t KrHWTexture::UpdatedTexels()
{
    return s_updatedTexels.load();
}

void KrHWTexture::CountUpdatedTexels(std::uint64_t texels)
{
    s_updatedTexels += texels;
}

KrTextureHolder::KrTextureHolder(KrHWTexture* texture, const KrTexturePlacement& placement)
    : m_texture(texture), m_placement(placement)
{
    m_texture->AddRef();
}

KrTextureHolder::KrTextureHolder(const KrTextureHolder& other)
    : m_texture(other.m_texture), m_placement(other.m_placement)
{
    m_texture->AddRef();
}

KrTextureHolder::~KrTextureHolder() { m_texture->Release(); }

void KrTextureHolder::QuadCorners(float left, float top, int width, int height,
                                  float corners[4][2]) const
{
    const KrRect& picture = m_placement.picture;
    // Drawable units per texel: 1 unless the picture was stretched to fit.
    const float unitsX = static_cast<float>(width) / static_cast<float>(picture.Width());
    const float unitsY = static_cast<float>(height) / static_cast<float>(picture.Height());
    const float texW = static_cast<float>(m_texture->GetWidth());
    const float texH = static_cast<float>(m_texture->GetHeight());
    const float x0 = left + (m_placement.left * texW - static_cast<float>(picture.xmin)) * unitsX;
    const float x1 = left + (m_placement.right * texW - static_cast<float>(picture.xmin)) * unitsX;
    const float y0 = top + (m_placement.top * texH - static_cast<float>(picture.ymin)) * unitsY;
    const float y1 = top + (m_placement.bottom * texH - static_cast<float>(picture.ymin)) * unitsY;
    corners[0][0] = corners[3][0] = x0;
    corners[1][0] = corners[2][0] = x1;
    corners[0][1] = corners[1][1] = y0;
    corners[2][1] = corners[3][1] = y1;
}

namespace {

// Direct3D textures whenever the Direct3D renderer has its device.
bool direct3D()
{
    const Direct3DRender* render = KrEngine::GetD3DRender();
    return render && render->HasDevice();
}

}  // namespace

std::unique_ptr<KrHWTexture> MakeTexture(const KrRGBA* pixels, int width, int height, bool wrap,
                                         KrTexturePlacement& placement)
{
    if (direct3D()) return KrD3DTexture::Make(pixels, width, height, wrap, false, placement);
    return KrOglTexture::Make(pixels, width, height, wrap, false, placement);
}

std::unique_ptr<KrTextureHolder> MakeTextureHolder(bool renderTarget, const KrRGBA* pixels,
                                                   int width, int height, bool wrap)
{
    KrTexturePlacement placement;
    std::unique_ptr<KrHWTexture> texture;
    if (direct3D())
        texture = KrD3DTexture::Make(pixels, width, height, wrap, renderTarget, placement);
    else
        texture = KrOglTexture::Make(pixels, width, height, wrap, renderTarget, placement);
    if (!texture) return nullptr;
    return std::make_unique<KrTextureHolder>(texture.release(), placement);
}

void UpdateHolder(KrTextureHolder& holder, const KrRGBA* pixels, int width, int height,
                  const KrRect& area)
{
    KrHWTexture* texture = holder.Texture();
    if (texture->IsResampled()) {
        texture->UpdateResampled(pixels, width, height);
        return;
    }
    const KrRect& rect = holder.Placement().picture;
    if (rect.xmax - rect.xmin + 1 != width || rect.ymax - rect.ymin + 1 != height) {
        tarnsel::printError("UpdateHolder - a %dx%d picture for a texture rectangle of %dx%d", width,
                            height, rect.xmax - rect.xmin + 1, rect.ymax - rect.ymin + 1);
        return;
    }
    const KrRect part = area.Intersection(KrRect(0, 0, width - 1, height - 1));
    if (!part.IsValid()) return;
    if (holder.Placement().bordered) {
        // The part in the bordered picture's coordinates, with the border
        // beside it where it reaches an edge: the old edge would otherwise
        // go on showing where the picture fades out.
        const KrRect texels(part.xmin == 0 ? 0 : part.xmin + 1, part.ymin == 0 ? 0 : part.ymin + 1,
                            part.xmax == width - 1 ? width + 1 : part.xmax + 1,
                            part.ymax == height - 1 ? height + 1 : part.ymax + 1);
        std::vector<KrRGBA> rows(static_cast<std::size_t>(texels.Width()) *
                                 static_cast<std::size_t>(texels.Height()));
        putBordered(pixels, width, height, texels, rows.data(),
                    static_cast<std::size_t>(texels.Width()));
        texture->UpdateRect(rows.data(),
                            KrRect(rect.xmin - 1 + texels.xmin, rect.ymin - 1 + texels.ymin,
                                   rect.xmin - 1 + texels.xmax, rect.ymin - 1 + texels.ymax));
        return;
    }
    const KrRect into(rect.xmin + part.xmin, rect.ymin + part.ymin, rect.xmin + part.xmax,
                      rect.ymin + part.ymax);
    const KrRGBA* first = pixels +
                          static_cast<std::size_t>(part.ymin) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(part.xmin);
    // Whole rows lie one after the other already; a narrower part is
    // gathered into rows of its own width, as textures take it.
    if (part.Width() == width) {
        texture->UpdateRect(first, into);
        return;
    }
    const std::size_t partWidth = static_cast<std::size_t>(part.Width());
    std::vector<KrRGBA> rows(partWidth * static_cast<std::size_t>(part.Height()));
    for (std::size_t y = 0; y < static_cast<std::size_t>(part.Height()); ++y)
        std::copy_n(first + y * static_cast<std::size_t>(width), partWidth, &rows[y * partWidth]);
    texture->UpdateRect(rows.data(), into);
}

namespace {

struct Cell {
    int x = 0;
    int y = 0;
};

// Rows of cells, left to right, in a texture side wide; the height used.
int layOutCells(const std::vector<KrSharedPicture>& pictures, int side, std::vector<Cell>& cells)
{
    cells.assign(pictures.size(), Cell());
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int width = pictures[i].width + 2;
        const int height = pictures[i].height + 2;
        if (x + width > side) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cells[i] = {x, y};
        x += width;
        rowHeight = std::max(rowHeight, height);
    }
    return y + rowHeight;
}

}  // namespace

std::vector<std::unique_ptr<KrTextureHolder>>
MakeSharedTextureHolders(const std::vector<KrSharedPicture>& pictures)
{
    int widest = 1;
    for (const KrSharedPicture& picture : pictures) {
        if (!picture.pixels || picture.width < 1 || picture.height < 1 ||
            picture.width > MAX_SHARED_TEXTURE_SIDE - 2 ||
            picture.height > MAX_SHARED_TEXTURE_SIDE - 2)
            return {};
        widest = std::max(widest, picture.width + 2);
    }
    if (pictures.empty()) return {};

    // The narrowest power-of-two width at least as wide as the rows are high.
    std::vector<Cell> cells;
    int width = PowerOfTwoAtLeast(widest);
    int height = PowerOfTwoAtLeast(layOutCells(pictures, width, cells));
    while (height > width && width < MAX_SHARED_TEXTURE_SIDE) {
        width *= 2;
        height = PowerOfTwoAtLeast(layOutCells(pictures, width, cells));
    }
    if (height > MAX_SHARED_TEXTURE_SIDE) return {};

    std::vector<KrRGBA> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                               KrRGBA(0, 0, 0, 0));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const KrSharedPicture& picture = pictures[i];
        putBordered(picture.pixels, picture.width, picture.height,
                    KrRect(0, 0, picture.width + 1, picture.height + 1),
                    pixels.data() +
                        static_cast<std::size_t>(cells[i].y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(cells[i].x),
                    static_cast<std::size_t>(width));
    }
    // Unbordered, the whole texture as laid out here.
    const std::unique_ptr<KrTextureHolder> shared =
        MakeTextureHolder(false, pixels.data(), width, height, true);
    if (!shared || shared->Texture()->IsResampled() || shared->Texture()->GetWidth() != width ||
        shared->Texture()->GetHeight() != height)
        return {};

    const float texW = static_cast<float>(width);
    const float texH = static_cast<float>(height);
    std::vector<std::unique_ptr<KrTextureHolder>> holders;
    holders.reserve(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Cell& cell = cells[i];
        KrTexturePlacement placement;
        placement.left = (static_cast<float>(cell.x) + 0.5f) / texW;
        placement.top = (static_cast<float>(cell.y) + 0.5f) / texH;
        placement.right = (static_cast<float>(cell.x + pictures[i].width) + 1.5f) / texW;
        placement.bottom = (static_cast<float>(cell.y + pictures[i].height) + 1.5f) / texH;
        placement.picture =
            KrRect(cell.x + 1, cell.y + 1, cell.x + pictures[i].width, cell.y + pictures[i].height);
        placement.bordered = true;
        holders.push_back(std::make_unique<KrTextureHolder>(shared->Texture(), placement));
    }
    return holders;
}
