/*
 * Exercises whole-file reading and writing and the save dialog against real folders, with no mocks
 * of the file system. WriteAll returns an empty string on success and a reason on failure, so the
 * tests check that result and then look at what is left on disk. A failed write has to leave the
 * previous content in place, which is tried with missing folders, a full disk and withdrawn
 * permissions. The dialog test runs a real modal dialog and inspects it from a timer callback
 * while the call is still waiting.
 */
#include <app/ui/QtFileAccess.h>

#include <support/QtTestMain.h>
#include <support/SmallDisk.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace quillon::app::ui
{
namespace
{

class QtFileAccessTest : public ::testing::Test
{
protected:
    // Builds a path inside the temporary folder without creating anything there, so a test can
    // also name targets that must not exist yet.
    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder that
    // the destructor removes.
    QTemporaryDir m_dir;
    QtFileAccess m_files;
};

TEST_F(QtFileAccessTest, WritesReadsAndReplacesWholeFiles)
{
    const std::string path = PathOf("song.qvg");
    EXPECT_FALSE(m_files.FileExists(path));
    EXPECT_EQ(m_files.ReadAll(path), std::nullopt);
    EXPECT_EQ(m_files.WriteAll(path, "first\r\n"), "");
    EXPECT_TRUE(m_files.FileExists(path));
    // The explicit length covers 6 + 1 + 4 = 11 bytes. Without it the string would end at the zero
    // byte, and the test would miss content cut off there.
    EXPECT_EQ(m_files.WriteAll(path, std::string("second\0line", 11)), "");
    EXPECT_EQ(m_files.ReadAll(path), std::string("second\0line", 11));
    EXPECT_TRUE(m_files.FolderExists(m_dir.path().toStdString()));
    // An existing path of the wrong kind counts as absent: a file is no folder, and below a folder
    // is no file.
    EXPECT_FALSE(m_files.FolderExists(path));
    EXPECT_FALSE(m_files.FileExists(m_dir.path().toStdString()));
    EXPECT_FALSE(m_files.FileExists(""));
}

TEST_F(QtFileAccessTest, FailedWriteReportsAndKeepsTheOldFile)
{
    const std::string path = PathOf("kept.qvg");
    ASSERT_EQ(m_files.WriteAll(path, "old"), "");
    // A folder where the new file would go makes the swap impossible.
    const std::string blocked = PathOf("missing/folder/new.qvg");
    EXPECT_NE(m_files.WriteAll(blocked, "new"), "");
    EXPECT_FALSE(m_files.FileExists(blocked));
    // Here the parent folder exists but a folder already holds the target's own name, so the
    // failure comes from the target and not from a missing parent.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("taken.qvg"));
    EXPECT_NE(m_files.WriteAll(PathOf("taken.qvg"), "new"), "");
    EXPECT_EQ(m_files.ReadAll(path), "old");
}

TEST_F(QtFileAccessTest, AFullDiskReportsItsReasonAndKeepsTheOldFileByteForByte)
{
    // 9.6 KB fit in Qt's write buffer, so only the flush before the swap meets the full disk.
    std::string song;
    // Each line is 25 bytes with its line end, so 384 rounds give exactly 9600 bytes.
    while (song.size() < 9600)
    {
        song += "C , x, 3, 2, 0, 1, 0, Q\r\n";
    }
    // With 0 bytes free nothing fits; with 8192 free part of the 9600 bytes fits, so a partly
    // written song must not replace the old one either.
    for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{8192}})
    {
        SCOPED_TRACE(freeBytes);
        quillon::testing::SmallDisk disk;
        if (!disk.Mounted())
        {
            // Skipping also leaves the test function, so the disk is not used when it could not be
            // mounted.
            GTEST_SKIP() << disk.Why();
        }
        // The old song has to be written before the free space is taken away.
        disk.Write("song.qvg", "old song\r\n");
        disk.LeaveFree(freeBytes);
        EXPECT_EQ(m_files.WriteAll(disk.Path("song.qvg"), song), "No space left on device");
        EXPECT_EQ(disk.Read("song.qvg"), "old song\r\n");
        // A single name also proves that the failed save left no temporary file beside the song.
        EXPECT_EQ(disk.Names(), std::vector<std::string>{"song.qvg"});
    }
}

TEST_F(QtFileAccessTest, RefusesTheTargetsTheCommandLineRefuses)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
    // Read and execute let the owner enter and list the folder, but without write permission no
    // new entry can be made in it.
    QFile::setPermissions(m_dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(m_files.WriteAll(PathOf("read-only.qvg"), "old"), "");
    QFile::setPermissions(m_dir.filePath("read-only.qvg"), QFileDevice::ReadOwner);
    for (const char* name : {"locked/new.qvg", "read-only.qvg", "missing/new.qvg"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_files.WriteAll(PathOf(name), "new"), song::WriteRefusal(PathOf(name)));
        // The comparison above would also hold if both sides were empty, so this demands a real
        // refusal.
        EXPECT_NE(m_files.WriteAll(PathOf(name), "new"), "");
    }
    EXPECT_EQ(m_files.ReadAll(PathOf("read-only.qvg")), "old");
    // Restores write permission before the fixture's destructor removes the folder tree.
    QFile::setPermissions(m_dir.filePath("locked"), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
}

class QtFileDialogsTest : public quillon::testing::WidgetTest
{
protected:
    QTemporaryDir m_dir;
};

TEST_F(QtFileDialogsTest, EachTypeIsListedOnceAndTheDialogStartsAtTheProposedSong)
{
    const std::string folder = m_dir.path().toStdString();
    const song::FileDialogRequest request{
        .fileName = m_dir.filePath("Untitled.qvg").toStdString(),
        .startFolder = folder,
        .defaultExtension = "qvg",
        .filters = {{"Quillon Guitar files (*.qvg )", "*.qvg"}, {"All Files (*.*)", "*.*"}},
        .askBeforeOverwrite = true,
    };
    QStringList shownFilters;
    QString shownFolder;
    // AskSavePath blocks while the dialog is open, so the check is queued beforehand and runs
    // inside the dialog's event loop. Rejecting the dialog lets the call return, and the captured
    // locals are still alive then.
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(dialog, nullptr);
                           shownFilters = dialog->nameFilters();
                           shownFolder = dialog->directory().absolutePath();
                           dialog->reject();
                       });
    QtFileDialogs dialogs(nullptr);
    EXPECT_EQ(dialogs.AskSavePath(request), "");
    // The stray space before the bracket is gone, and the pattern already in the description is
    // not added a second time.
    EXPECT_EQ(shownFilters, (QStringList{"Quillon Guitar files (*.qvg)", "All Files (*.*)"}));
    EXPECT_EQ(shownFolder, QDir(m_dir.path()).absolutePath());

    // A description without patterns of its own gets the filter's; "a;b" lists both.
    EXPECT_EQ(QtFileDialogs::NameFilter({"Songs", "*.qvg;*.txt"}), "Songs (*.qvg *.txt)");
    EXPECT_EQ(QtFileDialogs::NameFilter({"Midi files (*.mid)", "*.mid"}), "Midi files (*.mid)");
}

} // namespace
} // namespace quillon::app::ui
