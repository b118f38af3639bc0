#include <app/ui/QtFileAccess.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace quillon::app::ui
{
namespace
{

class QtFileAccessTest : public ::testing::Test
{
protected:
    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }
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
    EXPECT_EQ(m_files.WriteAll(path, std::string("second\0line", 11)), "");
    EXPECT_EQ(m_files.ReadAll(path), std::string("second\0line", 11));
    EXPECT_TRUE(m_files.FolderExists(m_dir.path().toStdString()));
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
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("taken.qvg"));
    EXPECT_NE(m_files.WriteAll(PathOf("taken.qvg"), "new"), "");
    EXPECT_EQ(m_files.ReadAll(path), "old");
}

} // namespace
} // namespace quillon::app::ui
