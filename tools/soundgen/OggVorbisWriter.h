#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Encodes interleaved samples (-1 to 1) as an Ogg Vorbis file. The file is
// written beside its final name and renamed into place, so a build that stops
// halfway never leaves a damaged sound behind. False with error filled when
// it cannot.
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int rate, std::string* error);

}  // namespace soundgen
