/*
 * Reads and writes text over either a C file or a string in memory, chosen by whether file is set.
 * Reads go through Get and Peek, which hide that choice, and first check Good, so one failure
 * stops the later ones. ReadLine and ReadUntil share ReadField, which holds the bound and line end
 * rules. The parse functions work on text already read and report no errors.
 */
#include "engine/app/TextStream.h"

#include "platform/Files.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>

CTextReader::CTextReader(std::string source) : text(std::move(source)), open(true) {}

CTextReader CTextReader::OpenFile(const std::string& gamePath)
{
    CTextReader reader;
    reader.file.reset(plat::OpenFile(gamePath, "rb"));
    reader.open = reader.file != nullptr;
    return reader;
}

int CTextReader::Get()
{
    if (file)
        return std::fgetc(file.get());
    if (position >= text.size())
        return EOF;
    // The cast keeps a byte such as 0xFF at 255; as a signed char it would be -1 and pass for EOF.
    return static_cast<unsigned char>(text[position++]);
}

int CTextReader::Peek()
{
    if (file)
    {
        int c = std::fgetc(file.get());
        if (c != EOF)
            std::ungetc(c, file.get());
        return c;
    }
    return position < text.size() ? static_cast<unsigned char>(text[position]) : EOF;
}

bool CTextReader::ReadField(char delim, std::string& out, size_t maxChars)
{
    out.clear();
    if (!Good())
    {
        failed = true;
        return false;
    }
    const bool line = delim == '\n';
    for (;;)
    {
        int c = Get();
        if (c == EOF)
        {
            failed = true;
            return false;
        }
        if (c == static_cast<unsigned char>(delim))
            break;
        // Checked before storing, so a field of exactly maxChars passes: with a bound of 3, "abc"
        // and its delimiter succeed, while "abcd" fails at the d.
        if (out.size() >= maxChars)
        {
            // A carriage return of a CR LF line end does not count against the bound.
            if (line && c == '\r' && Peek() == '\n')
            {
                Get();
                break;
            }
            failed = true;
            return false;
        }
        out.push_back(static_cast<char>(c));
    }
    // A carriage return that came within the bound was stored like any character, so it is dropped
    // here. Fields with another delimiter keep theirs.
    if (line && !out.empty() && out.back() == '\r')
        out.pop_back();
    // The readers treat a field as C text: it ends at a zero byte.
    out.resize(std::strlen(out.c_str()));
    return true;
}

bool CTextReader::ReadLine(std::string& out, size_t maxChars)
{
    return ReadField('\n', out, maxChars);
}

bool CTextReader::ReadUntil(char delim, std::string& out, size_t maxChars)
{
    return ReadField(delim, out, maxChars);
}

bool CTextReader::ReadWord(std::string& out, size_t maxChars)
{
    out.clear();
    if (!Good())
    {
        failed = true;
        return false;
    }
    // Peek gives 0 to 255 or EOF, the range isspace accepts.
    while (Peek() != EOF && std::isspace(Peek()))
        Get();
    while (Peek() != EOF && !std::isspace(Peek()))
    {
        if (out.size() >= maxChars)
        {
            failed = true;
            return false;
        }
        out.push_back(static_cast<char>(Get()));
    }
    // Nothing but whitespace was left, which counts as a failed read.
    if (out.empty())
    {
        failed = true;
        return false;
    }
    out.resize(std::strlen(out.c_str()));
    return true;
}

bool CTextReader::AtEnd()
{
    if (!Good())
        return true;
    while (Peek() != EOF && std::isspace(Peek()))
        Get();
    return Peek() == EOF;
}

CTextWriter::CTextWriter() : open(true) {}

CTextWriter CTextWriter::OpenFile(const std::string& gamePath)
{
    CTextWriter writer;
    writer.file.reset(plat::OpenFile(gamePath, "wb"));
    writer.open = writer.file != nullptr;
    return writer;
}

bool CTextWriter::Write(std::string_view piece)
{
    if (!Good())
    {
        failed = true;
        return false;
    }
    if (file)
    {
        if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size())
            failed = true;
    }
    else
    {
        text.append(piece.data(), piece.size());
    }
    return !failed;
}

bool CTextWriter::Close()
{
    if (!open)
        return false;
    if (file)
    {
        if (std::fflush(file.get()) != 0)
            failed = true;
        // release gives up ownership first, so the unique_ptr does not close the file a second
        // time. The result counts because buffered data may fail only now.
        if (std::fclose(file.release()) != 0)
            failed = true;
    }
    // From here Good is false: later writes fail, and a second Close returns false.
    open = false;
    return !failed;
}

int32_t ParseInt32(const std::string& text)
{
    // strtoll itself saturates, so even text too large for long long ends at the right limit
    // below: "3000000000" gives 2147483647.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

float ParseFloat(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}
