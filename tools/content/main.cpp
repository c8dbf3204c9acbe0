// hkcontent RUN_DIR [generator...]: writes the game's binary content into RUN_DIR/Resource.
// With names, only those generators run. Exits non-zero when any generator fails.
#include "Content.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: hkcontent RUN_DIR [generator...]\n");
        return 2;
    }
    std::string root = argv[1];
    int failures = 0;
    for (const content::Generator& g : content::Registry())
    {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], g.name) == 0;
        if (!wanted)
            continue;
        if (!g.run(root))
        {
            std::fprintf(stderr, "hkcontent: generator '%s' failed\n", g.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
