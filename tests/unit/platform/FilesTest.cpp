/*
 * Checks the file layer on a real file system: game paths with backslashes, opening, listing and
 * removing files, making folders, and saves that replace a file whole. An atomic write goes to a
 * temporary file beside the target and is then renamed over it, so the tests look both at the
 * target's content and at the names left in the folder. Failures are brought about by a file-size
 * limit, a killed child process and a refusal callback, and each time the old content must
 * survive. Most tests work with relative paths inside a TempWorkDir.
 */
#include "platform/Files.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <unistd.h>

TEST(Files, BackslashesBecomeSlashes)
{
    // Each backslash becomes one slash and nothing else changes: a trailing separator stays, and
    // two in a row are not merged into one.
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
    // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/hkfilesXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string base = tmpl;
    // Mixes both separators on purpose: slashes from the system's folder, backslashes as in game
    // paths.
    std::string game = base + "\\Resource\\Data\\Profiles";
    ASSERT_TRUE(plat::MakeDirectories(game));
    EXPECT_TRUE(plat::MakeDirectories(game)); // already there
    FILE* f = plat::OpenFile(game + "\\x.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("hi", f);
    std::fclose(f);
    EXPECT_TRUE(plat::FileExists(base + "/Resource/Data/Profiles/x.txt"));
    EXPECT_FALSE(plat::FileExists(base + "/Resource/Data/Profiles")); // a folder is not a file
    // A regular file stands where a parent folder would be needed, so the call fails.
    EXPECT_FALSE(plat::MakeDirectories(base + "/Resource/Data/Profiles/x.txt/sub"));
    // Opening does not create missing folders; MakeDirectories has to come first.
    EXPECT_EQ(plat::OpenFile(base + "\\missing\\y.txt", "r"), nullptr);
    // rmdir removes only empty folders, so the file goes first and then the folders from the
    // deepest up.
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
    // The file was opened just above, so the null result here comes from the null mode alone.
    EXPECT_EQ(plat::OpenFile("Resource\\Data\\Objects\\UpgradeInfo.hku", nullptr), nullptr);
}

TEST(Files, ListFilesGivesRegularFilesWithTheSuffix)
{
    TempWorkDir dir;
    // The suffix must end the name and match in case, which rules out d.hkp.tmp and e.HKP. A name
    // that is nothing but the suffix counts, while fhkp lacks the dot.
    for (const char* name : {"a.hkp", "B.hkp", "c.ini", "d.hkp.tmp", "e.HKP", ".hkp", "fhkp"})
        WriteHostFile(std::string("Profiles/") + name, "x");
    std::filesystem::create_directories("Profiles/folder.hkp");
    std::vector<std::string> names = plat::ListFiles("Profiles\\", ".hkp");
    // The system lists a folder in no promised order. Sorted by byte value, the dot comes before
    // capitals and capitals before small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hkp", "B.hkp", "a.hkp"}));
    EXPECT_TRUE(plat::ListFiles("Missing\\", ".hkp").empty());
    EXPECT_EQ(plat::ListFiles("Profiles", ".ini"), std::vector<std::string>{"c.ini"});
}

TEST(Files, AnAtomicWriteReplacesTheFileWhole)
{
    TempWorkDir dir;
    ASSERT_TRUE(plat::MakeDirectories("Data"));
    ASSERT_TRUE(plat::WriteFileAtomically("Data\\f.txt", "first"));
    EXPECT_EQ(ReadHostFile("Data/f.txt"), "first");
    // The length 7 has to be given: built from the literal alone, the string would end at the zero
    // byte after two characters. The content must be written by its length too.
    ASSERT_TRUE(plat::WriteFileAtomically("Data\\f.txt", std::string("se\0cond", 7)));
    EXPECT_EQ(ReadHostFile("Data/f.txt"), std::string("se\0cond", 7));
    ASSERT_TRUE(plat::WriteFileAtomically("Data\\f.txt", ""));
    EXPECT_EQ(ReadHostFile("Data/f.txt"), "");
    EXPECT_EQ(FolderNames("Data"), std::vector<std::string>{"f.txt"}) << "no temporary file is left";
    // A target without any folder part, so the temporary file has to be placed without one as
    // well.
    ASSERT_TRUE(plat::WriteFileAtomically("top.txt", "here"));
    EXPECT_EQ(ReadHostFile("top.txt"), "here");
}

TEST(Files, AFailedAtomicWriteKeepsTheOldFile)
{
    TempWorkDir dir;
    EXPECT_FALSE(plat::WriteFileAtomically("Data/f.txt", "x")) << "the folder is missing";
    ASSERT_TRUE(plat::MakeDirectories("Data"));
    ASSERT_TRUE(plat::WriteFileAtomically("Data/f.txt", "old"));
    {
        // Writing 100 bytes runs into the 16-byte limit, so the write fails after it has begun.
        // The inner block lifts the limit again, so that the refusals further down have their own
        // causes.
        FileSizeLimit full(16);
        EXPECT_FALSE(plat::WriteFileAtomically("Data/f.txt", std::string(100, 'n')));
    }
    EXPECT_EQ(ReadHostFile("Data/f.txt"), "old");
    // A folder where the file should be cannot be replaced.
    std::filesystem::create_directories("Data/g.txt");
    EXPECT_FALSE(plat::WriteFileAtomically("Data/g.txt", "new"));
    EXPECT_FALSE(plat::WriteFileAtomically("Data/", "new"));
    // The folder g.txt is still there, and none of the failed writes left a temporary file behind.
    EXPECT_EQ(FolderNames("Data"), (std::vector<std::string>{"f.txt", "g.txt"}));
}

TEST(Files, OnlyTheWritersOwnLeftoversAreRemoved)
{
    TempWorkDir dir;
    // What a save killed before its rename leaves: made by the writer itself, so the pattern is
    // the real one. Its own file goes through the rename: kill nothing, but copy the pattern.
    ASSERT_TRUE(plat::MakeDirectories("Data"));
    // The pattern is a target name, the marker .unsaved- and exactly six letters or digits.
    const char* leftovers[] = {"Alice.hkp.unsaved-a1B2c3", "Alice.ini.unsaved-ZZZZZZ", "x.unsaved-000000"};
    for (const char* name : leftovers)
    {
        EXPECT_TRUE(plat::IsTemporarySaveName(name)) << name;
        WriteHostFile(std::string("Data/") + name, "half a save");
    }
    const char* kept[] = {
        "Alice.hkp", "Alice.ini",
        "Alice.hkp.AbCdEf",          // a name of the same length without the marker
        "Alice.hkp.unsaved-abc",     // too few letters
        "Alice.hkp.unsaved-abcdefg", // too many
        "Alice.hkp.unsaved-ab.cd!",  // not letters
        ".unsaved-abcdef",           // no target name
        "Alice.hkp.unsaved-abcdef.bak", "unsavedabcdef",
    };
    for (const char* name : kept)
    {
        EXPECT_FALSE(plat::IsTemporarySaveName(name)) << name;
        WriteHostFile(std::string("Data/") + name, "keep me");
    }
    // The name fits the pattern, so a test of the name alone is not enough: the clean-up also has
    // to look at what kind of entry it is. That is why the count below is 3 and not 4.
    std::filesystem::create_directories("Data/Bob.hkp.unsaved-qwerty"); // a folder is never ours
    EXPECT_EQ(plat::RemoveTemporarySaves("Data\\"), 3);
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back("Bob.hkp.unsaved-qwerty");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames("Data"), expected);
    // A second pass finds nothing more to remove, and a missing folder counts as 0 instead of an
    // error.
    EXPECT_EQ(plat::RemoveTemporarySaves("Data"), 0);
    EXPECT_EQ(plat::RemoveTemporarySaves("Missing"), 0);
}

TEST(Files, ASaveKilledBeforeItsRenameLeavesAFileTheCleanUpKnows)
{
    TempWorkDir dir;
    ASSERT_TRUE(plat::MakeDirectories("Data"));
    ASSERT_TRUE(plat::WriteFileAtomically("Data/f.txt", "old"));
    // A child process dies inside the write: past its file-size limit the system kills it, as a
    // crash or a power cut would, between the temporary file and the rename.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The default action of SIGXFSZ also dumps core, so the core size is set to 0 first.
        rlimit none{0, 0}, small{16, 16};
        setrlimit(RLIMIT_CORE, &none);
        // A child inherits ignored signals. If SIGXFSZ stayed ignored, the write would merely
        // return an error, the writer could tidy up after itself, and no leftover would remain to
        // be tested.
        std::signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &small);
        plat::WriteFileAtomically("Data/f.txt", std::string(100, 'n'));
        // Reached only if the child outlives the write. _exit ends it at once, so it does not go
        // on to run the remaining tests as a second copy; the parent then sees a normal exit and
        // fails at WIFSIGNALED.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to die in the write";
    std::vector<std::string> names = FolderNames("Data");
    // Has to stop the test if it fails, since names[1] is read below. The plain target sorts first
    // because it is the beginning of the other name.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "f.txt");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(names[1].rfind("f.txt.unsaved-", 0), 0u) << names[1];
    EXPECT_TRUE(plat::IsTemporarySaveName(names[1])) << names[1];
    EXPECT_EQ(ReadHostFile("Data/f.txt"), "old");
    EXPECT_EQ(plat::RemoveTemporarySaves("Data"), 1);
    EXPECT_EQ(FolderNames("Data"), std::vector<std::string>{"f.txt"});
}

TEST(Files, RemoveFileSaysWhetherItRemoved)
{
    TempWorkDir dir;
    WriteHostFile("Data/f.txt", "x");
    EXPECT_TRUE(plat::RemoveFile("Data\\f.txt"));
    EXPECT_FALSE(plat::FileExists("Data/f.txt"));
    // The second call finds no file and reports false, so the result means that something was
    // removed, not merely that the file is absent.
    EXPECT_FALSE(plat::RemoveFile("Data\\f.txt"));
}

TEST(Files, OnlyRegularFilesAreOpenedAndNothingWaitsOnAPipe)
{
    TempWorkDir dir;
    ASSERT_TRUE(plat::MakeDirectories("Resource\\Data\\Folder"));
    ASSERT_EQ(mkfifo("Resource/Data/pipe.ini", 0644), 0);
    WriteHostFile("Resource/Data/plain.ini", "text\n");
    // A relative link target is looked up from the folder of the link, so it is given without
    // Resource/Data.
    ASSERT_EQ(symlink("plain.ini", "Resource/Data/link.ini"), 0);

    struct Case
    {
        const char* path;
        bool opens;
        bool notRegular;
    };
    const Case cases[] = {
        {"Resource\\Data\\plain.ini", true, false},
        {"Resource\\Data\\link.ini", true, false}, // a link to a regular file is that file
        {"Resource\\Data\\pipe.ini", false, true}, // a reader would wait for a writer for ever
        {"Resource\\Data\\Folder", false, true},
        {"/dev/zero", false, true}, // a device never ends
        {"Resource\\Data\\none.ini", false, false},
    };
    for (const Case& c : cases)
    {
        // None of these modes creates or empties a file, so one file can serve all three rounds.
        for (const char* mode : {"rb", "r", "r+b"})
        {
            FILE* f = plat::OpenFile(c.path, mode);
            EXPECT_EQ(f != nullptr, c.opens) << c.path << " " << mode;
            if (f)
                std::fclose(f);
        }
        // A missing file is not reported as irregular. That lets a caller tell a path that does
        // not exist from one that holds the wrong kind of entry, although OpenFile returns null
        // for both.
        EXPECT_EQ(plat::IsNotRegularFile(c.path), c.notRegular) << c.path;
    }
    // A writer is refused too: opening a pipe to write waits for a reader.
    EXPECT_EQ(plat::OpenFile("Resource\\Data\\pipe.ini", "wb"), nullptr);
    EXPECT_EQ(plat::OpenFile("Resource\\Data\\Folder", "ab"), nullptr);
    FILE* f = plat::OpenFile("Resource\\Data\\plain.ini", "rb");
    ASSERT_NE(f, nullptr);
    char line[8] = {};
    EXPECT_NE(std::fgets(line, sizeof line, f), nullptr) << "a regular file reads as before";
    EXPECT_STREQ(line, "text\n");
    std::fclose(f);
}

TEST(Files, TheWriteSeamFailsAWriteAndTheOldFileStays)
{
    TempWorkDir dir;
    ASSERT_TRUE(plat::WriteFileAtomically("old.txt", "old"));
    // Being static, it can be used in the lambda below without a capture.
    static std::string asked;
    plat::SetWriteRefusal([](const std::string& path) {
        asked = path;
        return true;
    });
    EXPECT_FALSE(plat::WriteFileAtomically("old.txt", "new"));
    // The callback is given the target's path, not the name of a temporary file.
    EXPECT_EQ(asked, "old.txt");
    // The refusal stays in force until it is replaced, so it must be lifted before the last write.
    // The checks in between use EXPECT, which does not leave the test early and so cannot skip
    // this line.
    plat::SetWriteRefusal(nullptr);
    EXPECT_EQ(ReadHostFile("old.txt"), "old");
    EXPECT_EQ(FolderNames("."), std::vector<std::string>{"old.txt"}) << "no temporary left";
    EXPECT_TRUE(plat::WriteFileAtomically("old.txt", "new"));
    EXPECT_EQ(ReadHostFile("old.txt"), "new");
}
