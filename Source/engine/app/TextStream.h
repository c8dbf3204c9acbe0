// Line-based text input and output for the game's own text files: the upgrade table, the blocks
// of the profile file and the spawn scripts; the option file reader takes its file closer and
// number conversions. One reader runs through a whole file, block after block; its
// first failed read fails it for good, so every block that follows stops at once. The status
// is explicit (Failed()), nothing throws. Every field is read with a length bound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Closes the file a reader or writer owns.
struct CloseFile
{
    void operator()(FILE* f) const { std::fclose(f); }
};

class CTextReader
{
  public:
    // Reads from a copy of the text; always open.
    explicit CTextReader(std::string text);
    // Reads from the game file at gamePath; not open when the file does not open.
    static CTextReader OpenFile(const std::string& gamePath);

    CTextReader(CTextReader&&) noexcept = default;
    CTextReader& operator=(CTextReader&&) noexcept = default;

    bool IsOpen() const { return open; }
    bool Failed() const { return failed; }
    // Open and no read has failed yet.
    bool Good() const { return open && !failed; }
    void Fail() { failed = true; }

    // Reads the rest of the line; the line end is consumed, a carriage return before it dropped.
    // Fails, taking nothing, on the end of the input before the line end or when the line holds
    // more than maxChars characters.
    bool ReadLine(std::string& out, size_t maxChars);
    // Reads up to delim, which is consumed; the text may run over several lines. Fails on the end
    // of the input before delim or when more than maxChars characters come before it.
    bool ReadUntil(char delim, std::string& out, size_t maxChars);
    // Skips whitespace, then reads up to the next whitespace, which stays unread. Fails on the
    // end of the input before the word or when the word is longer than maxChars.
    bool ReadWord(std::string& out, size_t maxChars);
    // Skips whitespace; true when the input ends there (a failed reader has nothing left to give).
    bool AtEnd();

  private:
    CTextReader() = default;
    bool ReadField(char delim, std::string& out, size_t maxChars);
    int Get();
    int Peek();

    std::unique_ptr<FILE, CloseFile> file;
    std::string text;
    size_t position = 0;
    bool open = false;
    bool failed = false;
};

class CTextWriter
{
  public:
    // Writes into memory (Text()); always open.
    CTextWriter();
    // Writes to the game file at gamePath, replacing it; not open when it cannot be created.
    static CTextWriter OpenFile(const std::string& gamePath);

    CTextWriter(CTextWriter&&) noexcept = default;
    CTextWriter& operator=(CTextWriter&&) noexcept = default;

    bool IsOpen() const { return open; }
    bool Failed() const { return failed; }
    bool Good() const { return open && !failed; }

    // Appends the text; after the first failed write nothing more is written.
    bool Write(std::string_view piece);
    // Flushes and closes a file; true when it is open and every write and the close succeeded.
    bool Close();

    const std::string& Text() const { return text; }

  private:
    std::unique_ptr<FILE, CloseFile> file;
    std::string text;
    bool open = false;
    bool failed = false;
};

// Value texts are turned into numbers as the C library's decimal conversions do: leading
// whitespace skipped, the number read up to the first character that does not belong to it,
// a text without a number giving 0. Out-of-range integers saturate.
int32_t ParseInt32(const std::string& text);
float ParseFloat(const std::string& text);
