// The intro-clip decoder, from arbitrary or damaged files: the first pictures of each.
#include "FuzzFile.h"

#include "platform/Video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = FuzzFile(data, size, "Resource/Videos/Blank.avi");
    plat::VideoDecoder decoder;
    if (decoder.Open(path))
    {
        plat::VideoFrame frame;
        for (int i = 0; i < 4 && decoder.NextFrame(frame); ++i)
            if (frame.rgb.size() != size_t(frame.width) * frame.height * 3)
                __builtin_trap();
        (void)decoder.Duration();
    }
    return 0;
}
