// INI texts: values read, and a value written and read back.
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"UseOpenGL", "Screen X", "locale"}) {
        if (std::optional<std::string> value = platform::iniTextValue(text, "Config", key)) keep(value->size());
    }
    // What was written is what is read back, whatever the text around it.
    const std::string written = platform::iniTextWithValue(text, "Config", "Screen X", "1024");
    const std::optional<std::string> readBack = platform::iniTextValue(written, "Config", "Screen X");
    if (!readBack || *readBack != "1024") {
        std::fprintf(stderr, "written value reads back as %s\n", readBack ? readBack->c_str() : "nothing");
        std::abort();
    }
}

std::vector<std::string> seeds()
{
    return {
        "; settings\n[Config]\nsetlocale=C\nlocale=eng\nScreen X=800\nScreen Y=600\nUseOpenGL=true\n",
        "[config]\r\n  screen x = 640 \r\n# comment\r\n[Other]\r\nScreen X=1\r\n",
        "[Other]\nkey=value\n[CONFIG]\nUseOpenGL=0\nUseOpenGL=1\n",
    };
}

}  // namespace

extern const Target kIniTarget{"ini", run, seeds};

}  // namespace fuzz
