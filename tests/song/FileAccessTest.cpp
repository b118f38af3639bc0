/*
 * Tests file access against real folders: reading, replacing a file as a whole, and the reason
 * given when a write fails. WriteAll returns an empty string on success and the platform's error
 * text otherwise. New content goes to a temporary file beside the target and takes its place at
 * the end, so the tests keep checking two things after a failure: the old bytes are unchanged and
 * no extra name is left in the folder. AtomicOutputFile offers the same in pieces, with Commit as
 * the final step.
 */
#include <song/FileAccess.h>

#include <support/SmallDisk.h>
#include <support/TempFolder.h>

#include <gtest/gtest.h>

namespace quillon::song
{
namespace
{

using quillon::testing::TempFolder;

TEST(StdFileAccessTest, WritesReadsAndReplacesFiles)
{
    TempFolder folder;
    StdFileAccess files;
    const std::string path = folder.Path("song.qvg");
    EXPECT_FALSE(files.FileExists(path));
    // A missing file gives no value, which keeps it apart from an empty file.
    EXPECT_FALSE(files.ReadAll(path).has_value());

    // The length is given because the text has a NUL inside; without it the string would end after
    // three bytes. Line ends and the NUL must come back unchanged.
    EXPECT_EQ(files.WriteAll(path, std::string("a\r\n\0b", 5)), "");
    EXPECT_TRUE(files.FileExists(path));
    EXPECT_EQ(files.ReadAll(path), std::string("a\r\n\0b", 5));

    EXPECT_EQ(files.WriteAll(path, "new"), "");
    EXPECT_EQ(folder.Read("song.qvg"), "new");
    // A single name shows that the temporary file is gone after a successful replacement too.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"song.qvg"}));
    EXPECT_TRUE(files.FolderExists(folder.Root().string()));
    EXPECT_FALSE(files.FolderExists(path));
    EXPECT_FALSE(files.FileExists(folder.Root().string()));
}

TEST(StdFileAccessTest, FailedWriteGivesThePlatformsTextAndLeavesNoTrace)
{
    TempFolder folder;
    StdFileAccess files;
    const std::string error = files.WriteAll(folder.Path("missing/song.qvg"), "x");
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(folder.Names().empty());

    // A folder in the target's place cannot be replaced by a file: it stays, with its content.
    std::filesystem::create_directory(folder.Root() / "taken.qvg");
    folder.Write("taken.qvg/inside.txt", "kept");
    EXPECT_FALSE(files.WriteAll(folder.Path("taken.qvg"), "x").empty());
    EXPECT_EQ(folder.Read("taken.qvg/inside.txt"), "kept");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"taken.qvg"}));
}

TEST(StdFileAccessTest, ReadOnlyFilesAreRefusedAndPermissionsKept)
{
    TempFolder folder;
    StdFileAccess files;
    namespace fs = std::filesystem;
    const std::string locked = folder.Path("locked.qvg");
    folder.Write("locked.qvg", "old");
    // Renaming over a file needs write permission on its folder, not on the file, so a read-only
    // target has to be refused by a check of its own.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(files.WriteAll(locked, "new"), "Permission denied");
    EXPECT_EQ(folder.Read("locked.qvg"), "old");

    const std::string shared = folder.Path("shared.qvg");
    folder.Write("shared.qvg", "old");
    // Group write is a right that a new file lacks under the common 022 mask, so a replacement
    // that did not carry the mode over would be noticed.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write;
    fs::permissions(shared, mode);
    EXPECT_EQ(files.WriteAll(shared, "new"), "");
    EXPECT_EQ(folder.Read("shared.qvg"), "new");
    EXPECT_EQ(fs::status(shared).permissions(), mode);
}

TEST(StdFileAccessTest, AStrayTemporaryNameIsNotOverwritten)
{
    TempFolder folder;
    StdFileAccess files;
    // Takes a name the temporary file could have, so the write has to find another one and leave
    // this file alone.
    folder.Write("song.qvg.tmp0", "someone else's");
    EXPECT_EQ(files.WriteAll(folder.Path("song.qvg"), "mine"), "");
    EXPECT_EQ(folder.Read("song.qvg"), "mine");
    EXPECT_EQ(folder.Read("song.qvg.tmp0"), "someone else's");
}

// A song of about 9.6 KB: more than the 8 KB a nearly full disk has left, less than the C
// library's and Qt's buffers, so the failing write happens only when the last block goes out.
std::string BigSong()
{
    std::string text;
    // The line is 25 bytes long, so the loop ends after 384 lines with exactly 9600 bytes.
    while (text.size() < 9600)
    {
        text += "C , x, 3, 2, 0, 1, 0, Q\r\n";
    }
    return text;
}

TEST(StdFileAccessTest, AFullDiskReportsItsReasonAndKeepsTheOldFileByteForByte)
{
    // With 0 bytes free no data fits at all; with 8192 a first part of the song fits and the rest
    // does not.
    for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{8192}})
    {
        SCOPED_TRACE(freeBytes);
        quillon::testing::SmallDisk disk;
        if (!disk.Mounted())
        {
            GTEST_SKIP() << disk.Why();
        }
        const std::string old = "*ZTEMPOZ: 90\r\nold line\r\n";
        disk.Write("song.qvg", old);
        disk.LeaveFree(freeBytes);
        StdFileAccess files;
        EXPECT_EQ(files.WriteAll(disk.Path("song.qvg"), BigSong()), "No space left on device");
        EXPECT_EQ(disk.Read("song.qvg"), old);
        EXPECT_EQ(disk.Names(), (std::vector<std::string>{"song.qvg"}));

        AtomicOutputFile streamed(disk.Path("song.qvg"));
        // Stops at the first write that reports failure. Buffered writes may succeed for a while
        // on a full disk, so Commit must report the reason whichever call met it.
        for (int i = 0; i < 10 && streamed.Write(BigSong()); ++i)
        {
        }
        EXPECT_EQ(streamed.Commit(), "No space left on device");
        EXPECT_EQ(disk.Read("song.qvg"), old);
        // The object is still alive here, so it is the failed Commit that removed the temporary
        // file, not the destructor.
        EXPECT_EQ(disk.Names(), (std::vector<std::string>{"song.qvg"}));
    }
}

TEST(StdFileAccessTest, RefusalsNameTheirReasonBeforeAnythingIsWritten)
{
    TempFolder folder;
    namespace fs = std::filesystem;
    fs::create_directory(folder.Root() / "folder");
    fs::create_directory(folder.Root() / "locked");
    // Without the write bit the folder can be entered and listed, but no file can be created in
    // it.
    fs::permissions(folder.Root() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    folder.Write("plain.txt", "x");
    const struct
    {
        std::string name;
        std::string reason;
    } cases[] = {
        {"folder", "Is a directory"},
        {"missing/out.mid", "No such file or directory"},
        {"locked/out.mid", "Permission denied"},
        {"plain.txt/out.mid", "Not a directory"},
        {"new.mid", ""},
    };
    StdFileAccess files;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The check made in advance and the write itself must give the same words; an empty reason
        // means that the path can be written.
        EXPECT_EQ(WriteRefusal(folder.Path(c.name)), c.reason);
        EXPECT_EQ(files.WriteAll(folder.Path(c.name), "x"), c.reason);
    }
    fs::permissions(folder.Root() / "locked", fs::perms::owner_all);
    EXPECT_EQ(CannotCreateFileMessage("/a/b.mid", "Permission denied"),
              "Cannot create file \"/a/b.mid\". Permission denied");
}

TEST(StdFileAccessTest, ALinkKeepsPointingAtTheFileItReplaces)
{
    TempFolder folder;
    namespace fs = std::filesystem;
    folder.Write("real.qvg", "old");
    fs::create_symlink(folder.Root() / "real.qvg", folder.Root() / "link.qvg");
    StdFileAccess files;
    // A rename onto the link's own path would put a plain file in its place, so the write has to
    // go to the file the link points at.
    EXPECT_EQ(files.WriteAll(folder.Path("link.qvg"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder.Root() / "link.qvg"));
    EXPECT_EQ(folder.Read("real.qvg"), "new");
}

TEST(StdFileAccessTest, AnUncommittedFileLeavesNothingBehind)
{
    TempFolder folder;
    folder.Write("out.wav", "old");
    {
        AtomicOutputFile file(folder.Path("out.wav"));
        EXPECT_TRUE(file.Write("partial"));
        EXPECT_FALSE(file.TemporaryPath().empty());
        // The old file and the temporary one stand side by side until the scope ends. Destroying
        // the object without Commit then removes the temporary file and leaves the old content.
        EXPECT_EQ(folder.Names().size(), 2U);
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out.wav"}));
    EXPECT_EQ(folder.Read("out.wav"), "old");
}

TEST(FileNameTest, ExtensionsAndFolders)
{
    const struct
    {
        std::string_view path;
        std::string_view changed;
        std::string_view name;
        std::string_view folder;
    } cases[] = {
        {"/songs/a.txt", "/songs/a.qvg", "a.txt", "/songs"},
        {"/songs/a", "/songs/a.qvg", "a", "/songs"},
        {"/my.songs/a", "/my.songs/a.qvg", "a", "/my.songs"},
        {"/songs/a.b.qvg", "/songs/a.b.qvg", "a.b.qvg", "/songs"},
        {"Untitled.", "Untitled.qvg", "Untitled.", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChangeFileExt(c.path, ".qvg"), c.changed);
        EXPECT_EQ(FileNameWithoutFolder(c.path), c.name);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

} // namespace
} // namespace quillon::song
