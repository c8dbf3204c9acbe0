#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

TEST(Files, BackslashesBecomeSlashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Resource\\Data\\Profiles\\a.hkp", "Resource/Data/Profiles/a.hkp"},
        {"Screenshots\\", "Screenshots/"},
        {"already/fine", "already/fine"},
        {"", ""},
        {"\\\\", "//"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(plat::NormalisePath(in), out);
}

TEST(Files, MakeDirectoriesCreatesParentsAndOpenFileUsesGamePaths)
{
    char tmpl[] = "/tmp/hkfilesXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string base = tmpl;
    std::string game = base + "\\Resource\\Data\\Profiles";
    ASSERT_TRUE(plat::MakeDirectories(game));
    EXPECT_TRUE(plat::MakeDirectories(game)); // already there
    FILE* f = plat::OpenFile(game + "\\x.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("hi", f);
    std::fclose(f);
    EXPECT_TRUE(plat::FileExists(base + "/Resource/Data/Profiles/x.txt"));
    EXPECT_FALSE(plat::FileExists(base + "/Resource/Data/Profiles")); // a folder is not a file
    EXPECT_FALSE(plat::MakeDirectories(base + "/Resource/Data/Profiles/x.txt/sub"));
    EXPECT_EQ(plat::OpenFile(base + "\\missing\\y.txt", "r"), nullptr);
    std::remove((base + "/Resource/Data/Profiles/x.txt").c_str());
    rmdir((base + "/Resource/Data/Profiles").c_str());
    rmdir((base + "/Resource/Data").c_str());
    rmdir((base + "/Resource").c_str());
    rmdir(base.c_str());
}

TEST(Files, OpenFileFindsAGameFileByItsBackslashPath)
{
    // The unit tests run in the run directory, which holds the copied Resource tree.
    FILE* f = plat::OpenFile("Resource\\Data\\Objects\\UpgradeInfo.hku", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_NE(std::fgetc(f), EOF);
    std::fclose(f);
    EXPECT_EQ(plat::OpenFile("Resource\\Data\\Objects\\UpgradeInfo.hku", nullptr), nullptr);
}
