// The clip decoder on the intro clips the content tool wrote, and on files that are not clips.
#include "platform/Video.h"

#include "unit/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char* const kLogo = "Resource\\Videos\\StudioLogo.avi";
const char* const kBlank = "Resource\\Videos\\Blank.avi";

// The brightest red value along one picture row, over the middle of the picture.
int RowMaxRed(const plat::VideoFrame& f, int row)
{
    // The window is the 80 columns around the centre, 472 to 551 in a picture 1024 wide, so the
    // picture must be at least 80 wide. Pixels are packed row after row, three bytes each with red
    // first.
    int best = 0;
    for (int x = f.width / 2 - 40; x < f.width / 2 + 40; ++x)
        best = std::max(best, int(f.rgb[(size_t(row) * f.width + x) * 3]));
    return best;
}
} // namespace

TEST(VideoDecoder, GivesEveryPictureOfTheLogoInOrderWithItsTime)
{
    plat::VideoDecoder d;
    ASSERT_TRUE(d.Open(kLogo));
    EXPECT_EQ(d.Width(), 1024);
    EXPECT_EQ(d.Height(), 768);
    // 37 pictures of 0.04 s make the 1.48 s.
    EXPECT_NEAR(d.Duration(), 1.48, 0.05);
    EXPECT_NEAR(d.FrameStep(), 0.04, 1e-9);
    plat::VideoFrame f;
    std::vector<double> times;
    bool checkedPicture = false;
    while (d.NextFrame(f))
    {
        ASSERT_EQ(f.rgb.size(), size_t(f.width) * f.height * 3);
        times.push_back(f.time);
        // At 0.04 s a picture this first holds for picture 18, at 0.72 s. The flag limits the row
        // checks to that one picture and shows after the loop that they ran at all.
        if (!checkedPicture && f.time >= 0.7)
        {
            // Top row first: the lit lantern glass is a third of the way down, the dark gap
            // between lantern and name well below the middle.
            EXPECT_GT(RowMaxRed(f, 313), 150);
            // Rows 313 and 455 nearly mirror each other in a height of 768: with the bottom row
            // first, row 313 would hold what belongs in row 454, so a flipped picture fails here.
            EXPECT_LT(RowMaxRed(f, 455), 60);
            checkedPicture = true;
        }
    }
    EXPECT_TRUE(checkedPicture);
    ASSERT_EQ(times.size(), 37u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], i * 0.04, 1e-6) << i;
    EXPECT_FALSE(d.NextFrame(f)) << "the end stays the end";
}

TEST(VideoDecoder, TheBlankClipIsAFifthOfASecondOfBlack)
{
    plat::VideoDecoder d;
    ASSERT_TRUE(d.Open(kBlank));
    EXPECT_NEAR(d.Duration(), 0.2, 0.05);
    plat::VideoFrame f;
    int frames = 0, brightest = 0;
    while (d.NextFrame(f))
    {
        ++frames;
        // All three colours count here, not just red. The picture must not be empty, because the
        // result of max_element is dereferenced.
        brightest = std::max(brightest, int(*std::max_element(f.rgb.begin(), f.rgb.end())));
    }
    EXPECT_EQ(frames, 5);
    EXPECT_LT(brightest, 20);
}

TEST(VideoDecoder, RefusesWhatIsNoClip)
{
    const std::string empty = WriteTemp("empty.avi", {});
    const std::string garbage = WriteTemp("garbage.avi", std::vector<char>(20000, '\x5a'));
    std::vector<char> logo = ReadBytes("Resource/Videos/StudioLogo.avi");
    // Stops the test before the 64-byte slice below could run past the end of a short file.
    ASSERT_GT(logo.size(), 4096u);
    const std::string headerCut = WriteTemp("header_cut.avi", std::vector<char>(logo.begin(), logo.begin() + 64));
    struct Case
    {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", "Resource\\Videos\\NoSuchClip.avi"},
        {"empty file", empty},
        {"bytes of nothing", garbage},
        {"a header cut off", headerCut},
        {"a folder", "Resource\\Videos"},
    };
    for (const Case& c : cases)
    {
        // A new decoder for each case, so nothing carries over from the one before.
        plat::VideoDecoder d;
        EXPECT_FALSE(d.Open(c.path)) << c.what;
        EXPECT_FALSE(d.IsOpen()) << c.what;
        plat::VideoFrame f;
        EXPECT_FALSE(d.NextFrame(f)) << c.what;
        EXPECT_EQ(d.Duration(), 0.0) << c.what;
    }
}

TEST(VideoDecoder, AClipCutShortEndsWhereItsDataEnds)
{
    std::vector<char> logo = ReadBytes("Resource/Videos/StudioLogo.avi");
    const std::string half = WriteTemp("half.avi", std::vector<char>(logo.begin(), logo.begin() + logo.size() / 2));
    plat::VideoDecoder d;
    ASSERT_TRUE(d.Open(half));
    plat::VideoFrame f;
    int frames = 0;
    // Below the first picture's time of 0, so that the strict comparison also holds for the first
    // picture.
    double last = -1.0;
    while (d.NextFrame(f) && frames < 1000)
    {
        EXPECT_GT(f.time, last);
        last = f.time;
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 37);
}

TEST(VideoDecoder, DamagedBytesInsideTheClipNeitherCrashNorHang)
{
    std::vector<char> logo = ReadBytes("Resource/Videos/StudioLogo.avi");
    // Overwrite stretches all through the picture data; the index at the end stays.
    for (size_t at = 8192; at + 64 < logo.size() * 9 / 10; at += 7919)
        std::fill(logo.begin() + at, logo.begin() + at + 64, '\xff');
    const std::string damaged = WriteTemp("damaged.avi", logo);
    plat::VideoDecoder d;
    ASSERT_TRUE(d.Open(damaged));
    plat::VideoFrame f;
    int frames = 0;
    while (d.NextFrame(f) && frames < 1000)
    {
        EXPECT_EQ(f.rgb.size(), size_t(f.width) * f.height * 3);
        ++frames;
    }
    // How many pictures survive the damage is left open. A decoder that kept giving pictures would
    // stop at the loop's limit of 1000 and fail here.
    EXPECT_LT(frames, 1000);
}
