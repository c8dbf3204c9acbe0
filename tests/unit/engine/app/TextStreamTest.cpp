/*
 * Checks the text reader, the text writer and the number parsing that goes with them. The reader
 * takes lines, delimited fields and words from one input in turn, each with a length bound, and
 * once a read fails all later ones fail too, so a caller may check just once at the end. The
 * writer goes to memory or to a file, and Close is where a failed file write is sure to be
 * reported.
 */
#include "engine/app/TextStream.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

TEST(TextReader, ReadLineStripsOneCarriageReturnAndKeepsInnerText)
{
    CTextReader in(std::string("first\r\nsecond\n\r\n  third \r\n"));
    std::string line;
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "second");
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "  third ");
    EXPECT_TRUE(in.Good());
}

TEST(TextReader, LineBoundCountsTheTextNotTheLineEnd)
{
    const std::string sixtyThree(63, 'a');
    // The bound applies to what is left after one carriage return is dropped: 63 letters and
    // "\r\n" fit, while with "\r\r\n" the second return stays in the text and makes 64. A line
    // without its line end fails even when it is short enough.
    const struct
    {
        std::string text;
        bool ok;
    } cases[] = {
        {sixtyThree + "\n", true},
        {sixtyThree + "\r\n", true},
        {sixtyThree + "a\n", false},
        {sixtyThree + "\r\r\n", false},
        {sixtyThree, false}, // the end of the input before the line end
        {"", false},
    };
    for (const auto& c : cases)
    {
        CTextReader in(c.text);
        std::string line;
        EXPECT_EQ(in.ReadLine(line, 63), c.ok) << c.text.size();
        EXPECT_EQ(in.Failed(), !c.ok);
        if (c.ok)
        {
            EXPECT_EQ(line, sixtyThree);
        }
    }
}

TEST(TextReader, AFailedReadFailsEveryLaterRead)
{
    CTextReader in(std::string("toolongline\nshort\n"));
    std::string line;
    // The line has 11 characters against a bound of 4. "short" would fit the next call, but the
    // failure is kept.
    EXPECT_FALSE(in.ReadLine(line, 4));
    EXPECT_FALSE(in.ReadLine(line, 63));
    EXPECT_FALSE(in.ReadUntil(':', line, 63));
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(in.IsOpen());
}

TEST(TextReader, ReadUntilRunsOverLinesAndConsumesTheDelimiter)
{
    CTextReader in(std::string("Name\nLabel : 12\n"));
    std::string text;
    ASSERT_TRUE(in.ReadUntil(':', text, 63));
    // A line end is ordinary text to ReadUntil, so a field whose delimiter is missing runs on into
    // the following lines.
    EXPECT_EQ(text, "Name\nLabel ");
    ASSERT_TRUE(in.ReadLine(text, 63));
    EXPECT_EQ(text, " 12");
    EXPECT_FALSE(in.ReadUntil(':', text, 63)); // nothing left
}

TEST(TextReader, ReadUntilBoundAllowsExactlyMaxCharsBeforeTheDelimiter)
{
    std::string text;
    CTextReader exact(std::string(5, 'k') + ":");
    EXPECT_TRUE(exact.ReadUntil(':', text, 5));
    CTextReader over(std::string(6, 'k') + ":");
    EXPECT_FALSE(over.ReadUntil(':', text, 5));
}

TEST(TextReader, AFieldEndsAtAZeroByte)
{
    // The length 6 is passed so that the string holds the zero byte and what follows it.
    CTextReader in(std::string("ab\0cd\n", 6));
    std::string line;
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "ab");
}

TEST(TextReader, ReadWordSkipsWhitespaceAndLeavesTheLineEndUnread)
{
    CTextReader in(std::string("  name\r\n\t42 07/04/99\n5\nrest"));
    std::string word;
    ASSERT_TRUE(in.ReadWord(word, 63));
    EXPECT_EQ(word, "name");
    ASSERT_TRUE(in.ReadWord(word, 63));
    EXPECT_EQ(word, "42");
    // The date has exactly 8 characters, the bound given here.
    ASSERT_TRUE(in.ReadWord(word, 8));
    EXPECT_EQ(word, "07/04/99");
    ASSERT_TRUE(in.ReadWord(word, 63));
    EXPECT_EQ(word, "5");
    // ReadWord stopped in front of the line end after "5", so this call returns the empty
    // remainder of that line. Without it ReadLine would not get to the next line, whereas ReadWord
    // skips the line end by itself.
    ASSERT_TRUE(in.ReadLine(word, 63)); // the rest of the word's line
    EXPECT_EQ(word, "");
    ASSERT_TRUE(in.ReadWord(word, 63)); // a word may end at the end of the input
    EXPECT_EQ(word, "rest");
    EXPECT_FALSE(in.ReadWord(word, 63));

    // Nine digits against a bound of 8: a word that is too long is refused, not cut.
    CTextReader tooLong(std::string("123456789 x"));
    EXPECT_FALSE(tooLong.ReadWord(word, 8));
    CTextReader blank(std::string(" \n\t "));
    EXPECT_FALSE(blank.ReadWord(word, 8));
}

TEST(TextReader, AMissingFileIsNotOpenAndReadsNothing)
{
    CTextReader in = CTextReader::OpenFile("Resource\\No Such Folder\\none.txt");
    EXPECT_FALSE(in.IsOpen());
    std::string line;
    EXPECT_FALSE(in.ReadLine(line, 63));
}

TEST(TextWriter, WritesToMemoryAndToAFileThatReadsBack)
{
    CTextWriter memory;
    EXPECT_TRUE(memory.Write("one\n"));
    EXPECT_TRUE(memory.Write("two"));
    EXPECT_EQ(memory.Text(), "one\ntwo");

    char folder[] = "/tmp/hk_textstream_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // The stream is given a backslash path and the clean-up the same file with slashes, so the
    // test also covers the conversion.
    const std::string path = std::string(folder) + "\\written.txt";
    const std::string hostPath = std::string(folder) + "/written.txt";
    {
        CTextWriter file = CTextWriter::OpenFile(path);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("line\r\nnext\n"));
        // Closed before the file is read back, so that buffered text has reached it.
        EXPECT_TRUE(file.Close());
        EXPECT_FALSE(file.Write("after close"));
    }
    CTextReader in = CTextReader::OpenFile(path);
    std::string line;
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "line");
    ASSERT_TRUE(in.ReadLine(line, 63));
    EXPECT_EQ(line, "next");
    // The line end after "next" closes that line and does not begin an empty one.
    EXPECT_FALSE(in.ReadLine(line, 63));
    std::remove(hostPath.c_str());
    rmdir(folder);
}

TEST(TextWriter, AWriterThatDidNotOpenWritesNothingAndReportsIt)
{
    CTextWriter out = CTextWriter::OpenFile("/nonexistent-folder-hk/x.txt");
    EXPECT_FALSE(out.IsOpen());
    EXPECT_FALSE(out.Write("x"));
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(out.Text(), "");
}

TEST(TextWriter, AFullDiskIsAFailedWriteNotSuccess)
{
    // Player files are regular files (a device in their place is refused): the disk fills up under
    // a size limit instead.
    TempWorkDir dir;
    CTextWriter out = CTextWriter::OpenFile("full.txt");
    ASSERT_TRUE(out.IsOpen());
    // Set after the file is open, so the failure comes from writing and not from opening.
    FileSizeLimit full(1024);
    // The result is not checked here because a write may just fill the buffer; Close has to report
    // the failure in any case.
    out.Write(std::string(1 << 16, 'x')); // larger than the stdio buffer, so it reaches the disk
    EXPECT_FALSE(out.Close());
    EXPECT_TRUE(out.Failed());
}

TEST(TextWriter, ADeviceInPlaceOfTheFileIsNotOpened)
{
    EXPECT_FALSE(CTextWriter::OpenFile("/dev/full").IsOpen());
    EXPECT_FALSE(CTextReader::OpenFile("/dev/zero").IsOpen()) << "a reader would never reach the end";
}

TEST(TextNumbers, ParseLikeTheCLibrary)
{
    // Parsing stops at the first character that does not fit and gives 0 if there is no number at
    // all. Integers out of range stop at the nearest limit, and "1e3" is 1 as an integer but 1000
    // as a float. The lowest integer is written as a subtraction because 2147483648 does not fit
    // in an int.
    const struct
    {
        const char* text;
        int32_t asInt;
        float asFloat;
    } cases[] = {
        {"12", 12, 12.0f},
        {"  \t 25 words", 25, 25.0f},
        {"-1", -1, -1.0f},
        {"+7", 7, 7.0f},
        {"2.75", 2, 2.75f},
        {"", 0, 0.0f},
        {"   ", 0, 0.0f},
        {"abc", 0, 0.0f},
        {"99999999999", 2147483647, 99999999999.0f},
        {"-99999999999", -2147483647 - 1, -99999999999.0f},
        {"1e3", 1, 1000.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ParseInt32(c.text), c.asInt) << c.text;
        EXPECT_EQ(ParseFloat(c.text), c.asFloat) << c.text;
    }
}
