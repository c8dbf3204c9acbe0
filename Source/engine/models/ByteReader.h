// Bounded little-endian reads over a file held in memory: the model and clip readers. Every read
// checks what is left, so no count or length from the file can take a read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class CByteReader
{
  public:
    CByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    size_t Remaining() const { return size - offset; }
    // True when `count` records of `recordSize` bytes each could still follow (no overflow).
    bool CanHold(uint64_t count, uint64_t recordSize) const
    {
        return recordSize == 0 || count <= Remaining() / recordSize;
    }

    bool U32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        const uint8_t* p = data + offset;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        offset += 4;
        return true;
    }
    bool I32(int32_t& value)
    {
        uint32_t u;
        if (!U32(u))
            return false;
        std::memcpy(&value, &u, 4);
        return true;
    }
    bool F32(float& value)
    {
        uint32_t u;
        if (!U32(u))
            return false;
        std::memcpy(&value, &u, 4);
        return true;
    }
    bool Floats(float* values, size_t count)
    {
        if (!CanHold(count, 4))
            return false;
        for (size_t i = 0; i < count; ++i)
            F32(values[i]);
        return true;
    }
    // A 32-bit byte count and that many bytes; the text ends early at a zero byte.
    bool Text(std::string& text)
    {
        uint32_t n;
        if (!U32(n) || n > Remaining())
            return false;
        const char* p = reinterpret_cast<const char*>(data + offset);
        text.assign(p, strnlen(p, n));
        offset += n;
        return true;
    }

  private:
    const uint8_t* data;
    size_t size;
    size_t offset = 0;
};

// Reads a whole file into memory; false when it cannot be opened or is larger than maxBytes.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);
