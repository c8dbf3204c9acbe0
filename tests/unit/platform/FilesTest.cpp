#include "platform/Files.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Files, NormalisePathTurnsEveryBackslashIntoASlash)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"Resource\\Data\\Objects\\UpgradeInfo.hku", "Resource/Data/Objects/UpgradeInfo.hku"},
        {"already/forward", "already/forward"},
        {"\\\\double\\\\", "//double//"},
        {"", ""},
        {"mixed/and\\back", "mixed/and/back"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::NormalisePath(c.in), c.out) << c.in;
}

TEST(Files, OpenFileFindsAGameFileByItsBackslashPath)
{
    // The unit tests run in the run directory, which holds the copied Resource tree.
    std::unique_ptr<FILE, int (*)(FILE*)> f(plat::OpenFile("Resource\\Data\\Objects\\UpgradeInfo.hku", "rb"),
                                            &std::fclose);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(std::fgetc(f.get()), EOF);
}

TEST(Files, OpenFileGivesNullForAMissingFileOrNoMode)
{
    EXPECT_EQ(plat::OpenFile("Resource\\No Such Folder\\none.txt", "rb"), nullptr);
    EXPECT_EQ(plat::OpenFile("Resource\\Data\\Objects\\UpgradeInfo.hku", nullptr), nullptr);
}
