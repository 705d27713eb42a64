#include "tools/vaultwriter/Records.h"

namespace vaultwriter {

RleFrame RleFrame::FromPicture(const Picture& picture, int hotspotX, int hotspotY)
{
    RleFrame frame;
    frame.xOffset = -hotspotX;
    frame.yOffset = -hotspotY;
    frame.width = picture.width > 0 ? picture.width : 0;
    if (frame.width == 0 || picture.height <= 0) return frame;

    frame.lines.resize(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        RleLine& line = frame.lines[static_cast<std::size_t>(y)];
        int x = 0;
        while (x < picture.width) {
            if (AlphaOf(picture.At(x, y)) == 0) {
                ++x;
                continue;
            }
            RleSegment segment;
            segment.first = static_cast<std::uint16_t>(x);
            for (; x < picture.width && AlphaOf(picture.At(x, y)) != 0; ++x) segment.pixels.push_back(picture.At(x, y));
            line.segments.push_back(std::move(segment));
        }
    }
    return frame;
}

std::uint64_t RleFrame::PixelCount() const
{
    std::uint64_t count = 0;
    for (const RleLine& line : lines)
        for (const RleSegment& segment : line.segments) count += segment.pixels.size();
    return count;
}

std::uint64_t RleFrame::SegmentCount() const
{
    std::uint64_t count = 0;
    for (const RleLine& line : lines) count += line.segments.size();
    return count;
}

AudioDescription MakeAudioDescription(std::int32_t frequency, std::uint16_t format, std::uint8_t channels,
                                      std::uint16_t samples)
{
    const std::uint16_t kUnsigned8 = 0x0008;
    const std::uint32_t bufferSize = std::uint32_t(samples) * channels * ((format & 0xFFu) / 8u);
    const std::uint32_t freq = static_cast<std::uint32_t>(frequency);

    AudioDescription d{};
    for (int i = 0; i < 4; ++i) d[std::size_t(i)] = std::uint8_t(freq >> (8 * i));
    d[4] = std::uint8_t(format);
    d[5] = std::uint8_t(format >> 8);
    d[6] = channels;
    d[7] = format == kUnsigned8 ? 0x80 : 0x00;
    d[8] = std::uint8_t(samples);
    d[9] = std::uint8_t(samples >> 8);
    for (int i = 0; i < 4; ++i) d[std::size_t(12 + i)] = std::uint8_t(bufferSize >> (8 * i));
    return d;
}

} // namespace vaultwriter
