// Writes a default log of a DXer's lifetime to try Corvalt with:
//
//   corvalt_make_default_log FILE [contacts]        (default 100000)
//
// e.g. corvalt_make_default_log build/Velmora/Logs/Velmora_DEFAULTLOG.txt
#include <cstdio>
#include <cstdlib>

#include "DefaultLogGenerator.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [contacts]\n", argv[0]);
        return 2;
    }
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
    if (count < 0 || !loggen::WriteDefaultLog(argv[1], static_cast<uint32_t>(count))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
