// Writes every target's seeds into <folder>/<target>/, one file per seed.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const fuzz::Target& target : fuzz::targets()) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
        std::filesystem::create_directories(folder);
        int number = 0;
        for (const std::string& seed : target.seeds()) {
            std::ofstream out(folder / ("seed-" + std::to_string(++number)), std::ios::binary | std::ios::trunc);
            out << seed;
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", (folder / ("seed-" + std::to_string(number))).c_str());
                return 1;
            }
        }
        std::printf("%s: %d seeds\n", target.name, number);
    }
    return 0;
}
