// Turns a fuzz input into a file for the readers that open files by path. An input whose first byte
// is odd is a patch on a real content file (the rest is pairs of offset and byte to XOR in, then a
// length to cut the file to), so the damage lands in files that are otherwise well formed; any other
// input is the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

inline std::string FuzzFile(const uint8_t* data, size_t size, const char* basePath, const char* extension)
{
    std::vector<char> bytes;
    if (size > 0 && (data[0] & 1))
    {
        std::ifstream in(basePath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        size_t i = 1;
        for (; i + 3 <= size && !bytes.empty(); i += 3)
        {
            size_t at = (size_t(data[i]) << 8 | data[i + 1]) * 7 % bytes.size();
            bytes[at] = char(bytes[at] ^ data[i + 2]);
        }
        if (i + 2 <= size && !bytes.empty())
            bytes.resize(bytes.size() - (size_t(data[i]) << 8 | data[i + 1]) % bytes.size());
    }
    else
    {
        bytes.assign(data, data + size);
    }
    std::string path = "/tmp/hk_fuzz_" + std::to_string(getpid()) + extension;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}
