// mksample <folder>: writes the sample data set (tools/mksample/sample.h)
// into the folder: the four archives, the map table, the scripts, the sound
// effects and music tracks, and the sample road's timeline ("road.txt").
// The font files are not written: the game generates them at its first start.
#include <cstdio>
#include <string>

#include "tools/mksample/sample.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksample <folder>\n");
        return 2;
    }
    std::string log;
    const int failures = WriteSampleData(argv[1], &log);
    std::fputs(log.c_str(), failures ? stderr : stdout);
    return failures ? 1 : 0;
}
