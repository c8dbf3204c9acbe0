// Turns a fuzz input into a file for the readers that open files by path. An input whose first byte
// is odd is a patch on a real content file (the rest is pairs of offset and byte to XOR in, then a
// length to cut the file to), so the damage lands in files that are otherwise well formed; any other
// input is the file itself.
// The file lives in memory (a memfd named through /proc/self/fd): writing a real file for every
// input cost more than the readers themselves and held the targets to a few thousand inputs a
// second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// Puts bytes into the one memory file of the process; its path, "" when it cannot be written.
inline std::string MemoryFile(const uint8_t* data, size_t size)
{
    static const int fd = memfd_create("hk-fuzz", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0)
        return "";
    for (size_t done = 0; done < size;)
    {
        ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
        if (n <= 0)
            return "";
        done += size_t(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

inline std::string FuzzFile(const uint8_t* data, size_t size, const char* basePath)
{
    std::vector<char> bytes;
    if (size > 0 && (data[0] & 1))
    {
        // The content file is read once; each input patches a copy.
        static std::map<std::string, std::vector<char>> originals;
        auto found = originals.find(basePath);
        if (found == originals.end())
        {
            std::ifstream in(basePath, std::ios::binary);
            found = originals.emplace(basePath, std::vector<char>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>())).first;
        }
        bytes = found->second;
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
    return MemoryFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
