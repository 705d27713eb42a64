#include "tools/soundgen/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace soundgen {

namespace {

constexpr float kQuality = 0.4f;
constexpr int kBlockFrames = 1024;
// A fixed stream serial number keeps the output the same from build to build.
constexpr int kSerial = 0x4f52;

class Encoder {
public:
    Encoder(int channels, int rate) { m_ok = init(channels, rate); }

    ~Encoder()
    {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool encode(std::FILE* out, const std::vector<float>& samples, int channels)
    {
        if (!m_ok) return false;
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &identification);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            if (!writePage(out, page)) return false;

        const std::size_t frames = samples.size() / channels;
        for (std::size_t first = 0; first < frames; first += kBlockFrames) {
            const std::size_t count = std::min<std::size_t>(kBlockFrames, frames - first);
            float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(first + i) * channels + c];
            vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
            if (!drain(out)) return false;
        }
        vorbis_analysis_wrote(&m_dsp, 0);
        return drain(out);
    }

private:
    bool init(int channels, int rate)
    {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
        if (vorbis_encode_init_vbr(&m_info, channels, rate, kQuality) != 0) return false;
        vorbis_comment_add_tag(&m_comment, "ENCODER", "soundgen");
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, kSerial);
        return true;
    }

    bool drain(std::FILE* out)
    {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    if (!writePage(out, page)) return false;
            }
        }
        return true;
    }

    static bool writePage(std::FILE* out, const ogg_page& page)
    {
        return std::fwrite(page.header, 1, page.header_len, out) ==
                   static_cast<std::size_t>(page.header_len) &&
               std::fwrite(page.body, 1, page.body_len, out) ==
                   static_cast<std::size_t>(page.body_len);
    }

    bool m_ok = false;
    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
};

}  // namespace

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int rate, std::string* error)
{
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        *error = "can't create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool written;
    {
        Encoder encoder(channels, rate);
        written = encoder.encode(out, samples, channels);
    }
    written = std::fclose(out) == 0 && written;
    if (!written) {
        *error = "can't write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = "can't rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace soundgen
