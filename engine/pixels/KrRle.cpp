#include "engine/pixels/KrRle.h"

#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrShapeBounds.h"
#include "engine/pixels/KrCollisionMask.h"
#include "engine/KrColorTransform.h"
#include "engine/render/KrD3DTexture.h"
#include "engine/render/KrHWTexture.h"
#include "engine/pixels/KrLoadPools.h"
#include "engine/render/KrOglTexture.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/RlePixelUnpacker.h"
#include "engine/KrRect.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"
#include "engine/PictureSize.h"
#include "engine/pixels/SurfacePixels.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

static_assert(sizeof(KrRle::Line) <= KrLoadPools::LINE_UNIT, "a line must fit its pool unit");
static_assert(sizeof(KrRle::Segment) <= KrLoadPools::SEGMENT_UNIT,
              "a segment must fit its pool unit");

namespace {

// Reads values most significant bit first from the bytes that follow a
// frame's header. Running past the end fails the reader; its values are then
// 0 and must not be used. Whole bytes are kept ahead in a 64-bit buffer, its
// next value in its top bits, so a value of up to 32 bits is one shift.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::uint64_t size)
        : m_data(data),
          m_next(data),
          m_end(data + size),
          m_size(size),
          m_bitsLeft(size * 8)
    {
    }

    std::uint32_t Get(int bits)
    {
        if (static_cast<std::uint64_t>(bits) > m_bitsLeft) {
            m_failed = true;
            m_bitsLeft = 0;
            return 0;
        }
        return Take(bits);
    }

    // A value of 0 to 32 bits the caller knows to lie within the bytes left.
    std::uint32_t Take(int bits)
    {
        if (bits == 0) return 0;
        if (m_count < bits) Refill(m_buffer, m_count, m_next);
        const auto value = static_cast<std::uint32_t>(m_buffer >> (64 - bits));
        m_buffer <<= bits;
        m_count -= bits;
        m_bitsLeft -= static_cast<std::uint64_t>(bits);
        return value;
    }

    // count values of 1 to 32 bits each, which the caller knows to lie within
    // the bytes left, handed to use(index, value) in order. The buffer is
    // kept in locals: use may store bytes, which could alias the members.
    template <typename Use>
    void TakeEach(std::uint64_t count, int bits, Use use)
    {
        std::uint64_t buffer = m_buffer;
        int have = m_count;
        const std::uint8_t* next = m_next;
        for (std::uint64_t i = 0; i < count; ++i) {
            if (have < bits) Refill(buffer, have, next);
            use(i, static_cast<std::uint32_t>(buffer >> (64 - bits)));
            buffer <<= bits;
            have -= bits;
        }
        m_buffer = buffer;
        m_count = have;
        m_next = next;
        m_bitsLeft -= count * static_cast<std::uint64_t>(bits);
    }

    // Passes over bits the caller knows to lie within the bytes left.
    void Skip(std::uint64_t bits)
    {
        const std::uint64_t position = Position() + bits;
        m_next = m_data + position / 8;
        m_buffer = 0;
        m_count = 0;
        m_bitsLeft = (m_size - position / 8) * 8;
        Take(static_cast<int>(position % 8));
    }

    bool Failed() const { return m_failed; }
    std::uint64_t BitsLeft() const { return m_bitsLeft; }
    // Bits read so far, from the first byte's most significant bit.
    std::uint64_t Position() const { return m_size * 8 - m_bitsLeft; }
    // Whole bytes the values took, the last one with its padding.
    std::uint64_t BytesUsed() const { return (Position() + 7) / 8; }

private:
    // Tops the buffer up to at least 57 bits, or to the end of the bytes.
    // Bits below the counted ones may already hold the bytes that follow:
    // they are the same bits, so OR-ing them in again changes nothing.
    void Refill(std::uint64_t& buffer, int& have, const std::uint8_t*& next) const
    {
        if (m_end - next >= 8) {
            std::uint64_t word;
            std::memcpy(&word, next, sizeof word);
            buffer |= fromBigEndian(word) >> have;
            const int bytes = (63 - have) >> 3;
            next += bytes;
            have += bytes * 8;
            return;
        }
        while (have <= 56 && next < m_end) {
            buffer |= std::uint64_t{*next++} << (56 - have);
            have += 8;
        }
    }

    static std::uint64_t fromBigEndian(std::uint64_t word)
    {
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN)
            return SDL_Swap64(word);
        else
            return word;
    }

    const std::uint8_t* m_data;
    const std::uint8_t* m_next;
    const std::uint8_t* m_end;
    std::uint64_t m_size;
    std::uint64_t m_bitsLeft;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
    bool m_failed = false;
};

// Truncates toward zero as a cast does, but within int: a node may be placed
// and scaled anywhere and a frame's offsets come from its file, so the value
// may lie beyond int or be NaN (which gives 0).
int truncateToInt(float value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

int clampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int roundHalfUp(float value) { return truncateToInt(value + 0.5f); }

// Scale 1 and no rotation: the frame is drawn and bounded pixel for pixel.
bool isIdentity(const KrTransform& t) { return t.IsTranslationOnly(); }

// Pool memory is handed out as it is: segments and pixels are written whole
// before anything reads them, and a vault's pools hold millions of pixels.
// Lines are read back by the destructor of a frame cut short, so they start
// empty.
template <typename T>
T* takeMemory(KrLoadPools::Kind kind, std::uint64_t count, bool& fromPool)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "pool items are never destroyed");
    void* memory = KrLoadPools::TakeCurrent(kind, count);
    fromPool = memory != nullptr;
    if (fromPool) {
        T* items = static_cast<T*>(memory);
        if constexpr (std::is_same_v<T, KrRle::Line>)
            for (std::uint64_t i = 0; i < count; ++i) new (&items[i]) T();
        return items;
    }
    return new (std::nothrow) T[count];
}

}  // namespace

KrRle::KrRle() = default;

KrRle::~KrRle() { FreeLines(); }

void KrRle::FreeLines()
{
    if (m_lines && (m_flags & BORROWED_LINES) == 0) {
        for (std::int32_t i = 0; i < m_height; ++i) {
            Line& line = m_lines[i];
            for (std::int32_t s = 0; s < line.segmentCount; ++s) {
                if ((line.segments[s].flags & POOL_MEMORY) == 0) delete[] line.segments[s].pixels;
            }
            if ((line.flags & POOL_MEMORY) == 0) delete[] line.segments;
        }
        if ((m_flags & POOL_LINES) == 0) delete[] m_lines;
    }
    m_lines = nullptr;
}

void KrRle::Clear()
{
    FreeLines();
    m_holder.reset();
    m_mask.reset();
    m_flags = 0;
    m_xOffset = 0;
    m_yOffset = 0;
    m_width = 0;
    m_height = 0;
    m_horizontalAdvance = 0;
    m_verticalAdvance = 0;
    m_extra = 0;
}

bool KrRle::Read(KrStream& stream)
{
    Clear();
    const std::uint16_t flags = stream.ReadLE16();
    const std::int32_t xOffset = stream.ReadSLE32();
    const std::int32_t yOffset = stream.ReadSLE32();
    const std::int32_t width = stream.ReadSLE32();
    const std::int32_t lineCount = stream.ReadSLE32();
    const std::int32_t horizontalAdvance = stream.ReadSLE32();
    const std::int32_t verticalAdvance = stream.ReadSLE32();
    const std::int32_t extra = stream.ReadSLE32();
    std::uint8_t minimum[4];
    std::uint8_t bits[4];
    for (int channel = 0; channel < 4; ++channel) {
        minimum[channel] = stream.ReadByte();
        bits[channel] = stream.ReadByte();
    }
    if (stream.Failed()) return false;
    if (!PictureSize::Allowed(width, lineCount)) {
        stream.Fail("run-length frame of " + std::to_string(width) + "x" +
                    std::to_string(lineCount) + " pixels");
        return false;
    }
    // Text widths add advances up and scaled copies multiply them: a glyph
    // advances at most a picture's width.
    if (std::abs(std::int64_t{horizontalAdvance}) > PictureSize::kMaxSide ||
        std::abs(std::int64_t{verticalAdvance}) > PictureSize::kMaxSide) {
        stream.Fail("run-length frame advances " + std::to_string(horizontalAdvance) + ", " +
                    std::to_string(verticalAdvance));
        return false;
    }
    for (int channel = 0; channel < 4; ++channel) {
        if (bits[channel] > 8) {
            stream.Fail("run-length frame channel of " + std::to_string(bits[channel]) + " bits");
            return false;
        }
    }
    // Only the translucency bit is stored; the other bits are this frame's
    // own ownership marks.
    m_flags = flags & FILE_FLAGS;
    m_xOffset = xOffset;
    m_yOffset = yOffset;
    m_width = width;
    m_horizontalAdvance = horizontalAdvance;
    m_verticalAdvance = verticalAdvance;
    m_extra = extra;
    if (lineCount == 0) return false;
    if (!ReadLines(stream, lineCount, minimum, bits)) {
        Clear();
        return false;
    }
    return true;
}

bool KrRle::ReadLines(KrStream& stream, std::int32_t lineCount, const std::uint8_t minimum[4],
                     const std::uint8_t bits[4])
{
    // A line takes at least 6 bits and a segment 7: no table is made larger
    // than the bytes left could describe.
    const std::uint64_t lineCountU = static_cast<std::uint64_t>(lineCount);
    if (!stream.CheckCount((lineCountU * 6 + 7) / 8, 1, "run-length frame lines")) return false;
    bool fromPool = false;
    Line* lines = takeMemory<Line>(KrLoadPools::LINES, lineCountU, fromPool);
    if (!lines) {
        stream.Fail("no memory for " + std::to_string(lineCount) + " frame lines");
        return false;
    }
    m_lines = lines;
    m_height = lineCount;
    if (fromPool) m_flags |= POOL_LINES;

    const int pixelBits = bits[0] + bits[1] + bits[2] + bits[3];
    // A pixel's channels follow each other in its value, red highest.
    int shift[4];
    std::uint32_t mask[4];
    std::uint32_t low[4];
    bool mayOverflow = false;
    for (int c = 3, below = 0; c >= 0; below += bits[c], --c) {
        shift[c] = below;
        mask[c] = (1u << bits[c]) - 1;
        low[c] = minimum[c];
        mayOverflow = mayOverflow || low[c] + mask[c] > 255;
    }
    // Every channel at its minimum when no channel takes a bit: filled in
    // as one 32-bit word kept in a register.
    KrRGBA flatPixel;
    flatPixel.red = minimum[0];
    flatPixel.green = minimum[1];
    flatPixel.blue = minimum[2];
    flatPixel.alpha = minimum[3];
    std::uint32_t flat;
    std::memcpy(&flat, &flatPixel, sizeof flat);
    const RlePixelUnpacker unpacker(minimum, bits);
    BitReader reader(stream.Cursor(), stream.Remaining());
    auto fail = [&stream](const std::string& reason) {
        stream.Fail(reason);
        return false;
    };
    for (std::int32_t y = 0; y < lineCount; ++y) {
        Line& line = lines[y];
        line.flags = static_cast<std::uint8_t>(reader.Get(2) & PART_TRANSLUCENT);
        const std::uint32_t segmentCount = reader.Get(static_cast<int>(reader.Get(4)));
        if (reader.Failed()) return fail("run-length frame bit stream ends early");
        if (segmentCount == 0) continue;
        if (static_cast<std::uint64_t>(segmentCount) * 7 > reader.BitsLeft())
            return fail("run-length line of " + std::to_string(segmentCount) + " segments");
        Segment* segments = takeMemory<Segment>(KrLoadPools::SEGMENTS, segmentCount, fromPool);
        if (!segments) return fail("no memory for a run-length line");
        line.segments = segments;
        if (fromPool) line.flags |= POOL_MEMORY;

        std::int64_t previousLast = -1;
        for (std::uint32_t s = 0; s < segmentCount; ++s) {
            const std::uint8_t segmentFlags =
                static_cast<std::uint8_t>(reader.Get(3) & PART_TRANSLUCENT);
            const int columnBits = static_cast<int>(reader.Get(4));
            const std::uint32_t first = reader.Get(columnBits);
            const std::uint32_t last = reader.Get(columnBits);
            if (reader.Failed()) return fail("run-length frame bit stream ends early");
            // Segments run left to right without overlapping, inside the
            // frame: every column has at most one pixel, so a frame never
            // holds more pixels than its area.
            if (last < first || static_cast<std::int64_t>(last) >= m_width ||
                static_cast<std::int64_t>(first) <= previousLast) {
                return fail("run-length segment " + std::to_string(first) + ".." +
                            std::to_string(last) + " in a frame " + std::to_string(m_width) +
                            " wide");
            }
            previousLast = last;
            const std::uint64_t count = last - first + 1;
            if (count * static_cast<std::uint64_t>(pixelBits) > reader.BitsLeft())
                return fail("run-length frame bit stream ends early");
            KrRGBA* pixels = takeMemory<KrRGBA>(KrLoadPools::PIXELS, count, fromPool);
            if (!pixels) return fail("no memory for a run-length segment");
            Segment& segment = segments[s];
            segment.pixels = pixels;
            segment.first = static_cast<std::uint16_t>(first);
            segment.last = static_cast<std::uint16_t>(last);
            segment.flags = segmentFlags | (fromPool ? POOL_MEMORY : 0);
            line.segmentCount = static_cast<std::int32_t>(s + 1);

            // The bits were counted above. The unpacker decodes the run in
            // groups of 8 pixels where it can; what it leaves is one read
            // per pixel, split by channel.
            std::uint64_t done = 0;
            if (unpacker.Available()) {
                done = unpacker.Unpack(stream.Cursor(), stream.Remaining(), reader.Position(),
                                       count, pixels);
                reader.Skip(done * static_cast<std::uint64_t>(pixelBits));
            }
            KrRGBA* const rest = pixels + done;
            std::uint32_t beyond = 0;
            if (pixelBits == 0) {
                for (std::uint64_t i = 0; i < count; ++i)
                    std::memcpy(static_cast<void*>(&pixels[i]), &flat, sizeof flat);
            } else {
                reader.TakeEach(count - done, pixelBits, [&](std::uint64_t i, std::uint32_t value) {
                    const std::uint32_t red = low[0] + ((value >> shift[0]) & mask[0]);
                    const std::uint32_t green = low[1] + ((value >> shift[1]) & mask[1]);
                    const std::uint32_t blue = low[2] + ((value >> shift[2]) & mask[2]);
                    const std::uint32_t alpha = low[3] + ((value >> shift[3]) & mask[3]);
                    if (mayOverflow && beyond == 0) {
                        for (std::uint32_t channel : {red, green, blue, alpha})
                            if (channel > 255 && beyond == 0) beyond = channel;
                    }
                    KrRGBA& pixel = rest[i];
                    pixel.red = static_cast<std::uint8_t>(red);
                    pixel.green = static_cast<std::uint8_t>(green);
                    pixel.blue = static_cast<std::uint8_t>(blue);
                    pixel.alpha = static_cast<std::uint8_t>(alpha);
                });
            }
            if (beyond != 0)
                return fail("run-length pixel channel value " + std::to_string(beyond));
        }
    }
    stream.Skip(reader.BytesUsed());
    return true;
}

bool KrRle::Create(SDL_Surface* source, int x, int y, int width, int height, int hotspotX,
                   int hotspotY, int horizontalAdvance, int verticalAdvance, int extra, int)
{
    Clear();
    m_horizontalAdvance = horizontalAdvance;
    m_verticalAdvance = verticalAdvance;
    m_extra = extra;
    if (!source) return false;
    // Only the part of the rectangle that lies on the picture is read.
    const KrRect area = KrRect(x, y, x + width - 1, y + height - 1)
                            .Intersection(KrRect(0, 0, source->w - 1, source->h - 1));
    if (width <= 0 || height <= 0 || !area.IsValid()) return false;

    if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) != 0) return false;
    auto pixelAt = [source](int px, int py) {
        KrRGBA p(0, 0, 0, 0);
        getSurfacePixel(source, px, py, p.red, p.green, p.blue, p.alpha);
        return p;
    };
    auto columnClear = [&](int column, int top, int bottom) {
        return countClearDown(source, column, top, bottom) == bottom - top + 1;
    };
    auto rowClear = [&](int row, int left, int right) {
        return countClearRight(source, left, row, right) == right - left + 1;
    };

    KrRect kept = area;
    while (kept.xmin <= kept.xmax && columnClear(kept.xmin, kept.ymin, kept.ymax)) ++kept.xmin;
    if (kept.xmin > kept.xmax) {
        if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
        return false;
    }
    while (columnClear(kept.xmax, kept.ymin, kept.ymax)) --kept.xmax;
    while (rowClear(kept.ymin, kept.xmin, kept.xmax)) ++kept.ymin;
    while (rowClear(kept.ymax, kept.xmin, kept.xmax)) --kept.ymax;

    const int keptWidth = kept.xmax - kept.xmin + 1;
    const int keptHeight = kept.ymax - kept.ymin + 1;
    Line* lines = new (std::nothrow) Line[keptHeight];
    if (!lines) {
        if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
        return false;
    }
    m_lines = lines;
    m_height = keptHeight;
    m_width = keptWidth;
    // A scaled copy's hotspot comes from offsets read from a file.
    m_xOffset = clampToInt(std::int64_t{kept.xmin} - hotspotX);
    m_yOffset = clampToInt(std::int64_t{kept.ymin} - hotspotY);
    for (int row = 0; row < keptHeight; ++row) {
        Segment* segment = new (std::nothrow) Segment[1];
        KrRGBA* pixels = segment ? new (std::nothrow) KrRGBA[keptWidth] : nullptr;
        if (!pixels) {
            delete[] segment;
            if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
            Clear();
            return false;
        }
        segment->pixels = pixels;
        segment->first = 0;
        segment->last = static_cast<std::uint16_t>(keptWidth - 1);
        for (int column = 0; column < keptWidth; ++column) {
            pixels[column] = pixelAt(kept.xmin + column, kept.ymin + row);
            if (pixels[column].alpha < 255) segment->flags = PART_TRANSLUCENT;
        }
        lines[row].segments = segment;
        lines[row].segmentCount = 1;
        lines[row].flags = segment->flags;
        if (segment->flags) m_flags |= TRANSLUCENT;
    }
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    return true;
}

void KrRle::SetCornerOffset(int, const KrVector2&) {}

void KrRle::SetCornerOffset(int, float, float) {}

KrVector2 KrRle::GetCornerOffset(int) const { return KrVector2(); }

void KrRle::CalculateBounds(const KrTransform& t, KrRect& out) const
{
    // The hardware renderers draw the frame's pixels as a turned and scaled
    // quad; the pixels whose centres it covers are the ones drawn and hit.
    out = KrRectBounds(t, static_cast<float>(m_xOffset), static_cast<float>(m_yOffset),
                       static_cast<float>(m_width), static_cast<float>(m_height));
    // A frame placed or scaled beyond int keeps its side of the screen,
    // clamped: the game centres effects and hints on its bounds.
    if (out == KrRect::Empty()) SoftwareBounds(t, out);
}

void KrRle::SoftwareBounds(const KrTransform& t, KrRect& out) const
{
    if (isIdentity(t)) {
        const std::int64_t x0 = std::int64_t{truncateToInt(t.x)} + m_xOffset;
        const std::int64_t y0 = std::int64_t{truncateToInt(t.y)} + m_yOffset;
        out = KrRect(clampToInt(x0), clampToInt(y0), clampToInt(x0 + m_width - 1),
                     clampToInt(y0 + m_height - 1));
        return;
    }
    const float left = t.x + static_cast<float>(truncateToInt(m_xOffset * t.scaleX));
    const float top = t.y + static_cast<float>(truncateToInt(m_yOffset * t.scaleY));
    out = KrRect(roundHalfUp(left), roundHalfUp(top),
                 roundHalfUp(left + static_cast<float>(m_width) * t.scaleX),
                 roundHalfUp(top + static_cast<float>(m_height) * t.scaleY));
}

const KrRGBA* KrRle::PixelAt(int x, int y) const
{
    if (!m_lines || y < 0 || y >= m_height || x < 0 || x >= m_width) return nullptr;
    const Line& line = m_lines[y];
    for (std::int32_t s = 0; s < line.segmentCount; ++s) {
        const Segment& segment = line.segments[s];
        if (x >= segment.first && x <= segment.last) return segment.pixels + (x - segment.first);
    }
    return nullptr;
}

bool KrRle::HitTest(int x, int y)
{
    const std::int64_t column = std::int64_t{x} - m_xOffset;
    const std::int64_t line = std::int64_t{y} - m_yOffset;
    if (column < 0 || line < 0 || column >= m_width || line >= m_height) return false;
    const KrRGBA* pixel = PixelAt(static_cast<int>(column), static_cast<int>(line));
    return pixel && pixel->alpha >= 128;
}

std::unique_ptr<KrCanvasResource> KrRle::ToCanvasResource(int& hotspotX, int& hotspotY)
{
    auto canvas = std::make_unique<KrCanvasResource>(false, "fromSprite", m_width, m_height);
    KrRGBA* pixels = canvas->PixelStore().WritePixels();
    for (std::int32_t y = 0; y < m_height && pixels; ++y) {
        const Line& line = m_lines[y];
        KrRGBA* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        for (std::int32_t s = 0; s < line.segmentCount; ++s) {
            const Segment& segment = line.segments[s];
            const int last = std::min<int>(segment.last, m_width - 1);
            for (int x = segment.first; x <= last; ++x) row[x] = segment.pixels[x - segment.first];
        }
    }
    hotspotX = clampToInt(-std::int64_t{m_xOffset});
    hotspotY = clampToInt(-std::int64_t{m_yOffset});
    return canvas;
}

KrCollisionMask* KrRle::GetCollisionMask(float scaleX, float scaleY)
{
    if (!m_mask) {
        m_mask = std::make_unique<KrCollisionMask>(m_width, m_height, scaleX, scaleY);
        for (std::int32_t y = 0; y < m_height; ++y) {
            const Line& line = m_lines[y];
            for (std::int32_t s = 0; s < line.segmentCount; ++s)
                m_mask->SetRun(y, line.segments[s].first, line.segments[s].last);
        }
    }
    return m_mask.get();
}

std::unique_ptr<KrRle> KrRle::CreateScaledCopy(KrRle& frame, float scaleX, float scaleY)
{
    auto copy = std::make_unique<KrRle>();
    // An empty frame (a space glyph) still advances.
    copy->m_horizontalAdvance = roundHalfUp(scaleX * static_cast<float>(frame.m_horizontalAdvance));
    copy->m_verticalAdvance = roundHalfUp(scaleY * static_cast<float>(frame.m_verticalAdvance));
    copy->m_extra = frame.m_extra;

    int hotspotX = 0;
    int hotspotY = 0;
    std::unique_ptr<KrCanvasResource> canvas = frame.ToCanvasResource(hotspotX, hotspotY);
    KrTransform scale;
    scale.scaleX = scaleX;
    scale.scaleY = scaleY;
    KrRect bounds;
    canvas->Bounds(scale, bounds);
    KrPixelStore picture;
    if (!canvas->PixelStore().Pixels() || bounds.xmax < 0 || bounds.ymax < 0 ||
        !picture.Create(bounds.xmax + 1, bounds.ymax + 1, true, 0)) {
        return copy;
    }
    std::unique_ptr<KrPaintInfo> paint =
        KrPaintInfo::FromPixels(picture.Width(), picture.Height(), picture.WritePixels());
    if (!paint) return copy;
    canvas->PixelStore().Draw(scale, paint.get(), KrColorTransform(),
                              KrRect(0, 0, picture.Width() - 1, picture.Height() - 1),
                              KrPixelStore::SMOOTH);
    copy->Create(paint->Surface(), 0, 0, picture.Width(), picture.Height(),
                 roundHalfUp(-static_cast<float>(frame.m_xOffset) * scaleX),
                 roundHalfUp(-static_cast<float>(frame.m_yOffset) * scaleY),
                 copy->m_horizontalAdvance, copy->m_verticalAdvance, copy->m_extra, 0);
    return copy;
}

void KrRle::CopyValuesTo(KrRle& copy) const
{
    copy.Clear();
    copy.m_flags = (m_flags & ~POOL_LINES) | BORROWED_LINES;
    copy.m_xOffset = m_xOffset;
    copy.m_yOffset = m_yOffset;
    copy.m_width = m_width;
    copy.m_height = m_height;
    copy.m_horizontalAdvance = m_horizontalAdvance;
    copy.m_verticalAdvance = m_verticalAdvance;
    copy.m_extra = m_extra;
    copy.m_lines = m_lines;
}

void KrRle::Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                 const KrRect& clip)
{
    if (!target || !m_lines) return;
    switch (target->GetRenderMode()) {
        case KrPaintInfo::OPENGL:
        case KrPaintInfo::DIRECT3D:
            DrawHardware(t, c, target->GetRenderMode() == KrPaintInfo::DIRECT3D);
            return;
        case KrPaintInfo::SOFTWARE:
            break;
    }
    if (!target->Pixels() || target->BytesPerPixel() != 4) return;
    if (isIdentity(t))
        DrawDirect(target, t, c, clip);
    else
        DrawScaled(target, t, c, clip);
}

void KrRle::SetTextureHolder(std::unique_ptr<KrTextureHolder> holder)
{
    m_holder = std::move(holder);
}

void KrRle::DrawHardware(const KrTransform& t, const KrColorTransform& c, bool direct3D)
{
    if (!m_holder) {
        int hotspotX = 0;
        int hotspotY = 0;
        std::unique_ptr<KrCanvasResource> canvas = ToCanvasResource(hotspotX, hotspotY);
        m_holder = MakeTextureHolder(false, canvas->PixelStore().Pixels(), m_width, m_height, false);
        if (!m_holder) return;
    }
    const auto draw = direct3D ? DrawHolderD3D : DrawHolderGL;
    draw(*m_holder, t, c, static_cast<float>(m_xOffset), static_cast<float>(m_yOffset), m_width,
         m_height);
}

void KrRle::DrawDirect(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                       const KrRect& clip) const
{
    KrRect bounds;
    SoftwareBounds(t, bounds);
    const KrRect visible = target->VisiblePart(bounds, clip);
    if (!visible.IsValid()) return;
    for (int y = visible.ymin; y <= visible.ymax; ++y) {
        const Line& line = m_lines[y - bounds.ymin];
        for (std::int32_t s = 0; s < line.segmentCount; ++s) {
            const Segment& segment = line.segments[s];
            const int left = std::max(bounds.xmin + segment.first, visible.xmin);
            const int right = std::min(bounds.xmin + segment.last, visible.xmax);
            if (left > right) continue;
            const KrPaintFunc blit =
                target->SelectBlitter((segment.flags & PART_TRANSLUCENT) != 0, c);
            if (!blit) return;
            blit(target->PixelAt(left, y), segment.pixels + (left - bounds.xmin - segment.first),
                 right - left + 1, c, 1);
        }
    }
}

void KrRle::DrawScaled(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                       const KrRect& clip) const
{
    KrRect bounds;
    SoftwareBounds(t, bounds);
    const KrRect visible = target->VisiblePart(bounds, clip);
    if (!visible.IsValid() || !bounds.IsValid()) return;
    const std::int64_t destWidth = static_cast<std::int64_t>(bounds.xmax) - bounds.xmin + 1;
    const std::int64_t destHeight = static_cast<std::int64_t>(bounds.ymax) - bounds.ymin + 1;
    const std::int64_t columnStep = static_cast<std::int64_t>(m_width) * 65536 / destWidth;
    const std::int64_t rowStep = static_cast<std::int64_t>(m_height) * 65536 / destHeight;
    if (columnStep == 0 || rowStep == 0) return;
    for (int y = visible.ymin; y <= visible.ymax; ++y) {
        const std::int64_t sourceLine = ((std::int64_t{y} - bounds.ymin) * rowStep) >> 16;
        if (sourceLine >= m_height) break;
        const Line& line = m_lines[sourceLine];
        for (std::int32_t s = 0; s < line.segmentCount; ++s) {
            const Segment& segment = line.segments[s];
            const KrPaintFunc blit =
                target->SelectBlitter((segment.flags & PART_TRANSLUCENT) != 0, c);
            if (!blit) return;
            // The destination columns whose source column lies in the
            // segment: the first at or after first, up to the last before
            // last + 1.
            const std::int64_t firstColumn =
                (static_cast<std::int64_t>(segment.first) * 65536 + columnStep - 1) / columnStep;
            const std::int64_t endColumn =
                ((static_cast<std::int64_t>(segment.last) + 1) * 65536 + columnStep - 1) /
                columnStep;
            const std::int64_t left = std::max<std::int64_t>(bounds.xmin + firstColumn, visible.xmin);
            const std::int64_t right =
                std::min<std::int64_t>(bounds.xmin + endColumn - 1, visible.xmax);
            for (std::int64_t x = left; x <= right; ++x) {
                const std::int64_t sourceColumn = ((x - bounds.xmin) * columnStep) >> 16;
                blit(target->PixelAt(static_cast<int>(x), y),
                     segment.pixels + (sourceColumn - segment.first), 1, c, 1);
            }
        }
    }
}
