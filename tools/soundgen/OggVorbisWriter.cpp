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
    Encoder(int channels, int rate) { ok_ = init(channels, rate); }

    ~Encoder()
    {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool encode(std::FILE* out, const std::vector<float>& samples, int channels)
    {
        if (!ok_) return false;
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            if (!writePage(out, page)) return false;

        const std::size_t frames = samples.size() / channels;
        for (std::size_t first = 0; first < frames; first += kBlockFrames) {
            const std::size_t count = std::min<std::size_t>(kBlockFrames, frames - first);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(first + i) * channels + c];
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            if (!drain(out)) return false;
        }
        vorbis_analysis_wrote(&dsp_, 0);
        return drain(out);
    }

private:
    bool init(int channels, int rate)
    {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
        if (vorbis_encode_init_vbr(&info_, channels, rate, kQuality) != 0) return false;
        vorbis_comment_add_tag(&comment_, "ENCODER", "soundgen");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kSerial);
        return true;
    }

    bool drain(std::FILE* out)
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0)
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

    bool ok_ = false;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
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
