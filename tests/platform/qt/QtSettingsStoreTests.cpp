#include <platform/qt/QtSettingsStore.h>

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillon::platform
{
namespace
{

class QtSettingsStoreTest : public ::testing::Test
{
protected:
    QString IniPath() const { return m_dir.filePath("settings.ini"); }
    QTemporaryDir m_dir;
};

TEST_F(QtSettingsStoreTest, ValuesSurviveANewStoreOnTheSameFile)
{
    {
        QtSettingsStore store(IniPath());
        WriteInteger(store, "Midi", "Device", 2);
        WriteBool(store, "Options", "AdvancedMode", true);
        WriteString(store, "Recent", "RecentFile0", "/home/me/My Song.qvg");
    }
    QtSettingsStore store(IniPath());
    EXPECT_EQ(ReadInteger(store, "Midi", "Device", -1), 2);
    EXPECT_TRUE(ReadBool(store, "Options", "AdvancedMode", false));
    EXPECT_EQ(ReadString(store, "Recent", "RecentFile0", ""), "/home/me/My Song.qvg");
    EXPECT_EQ(store.ReadText("Recent", "RecentFile1"), std::nullopt);
    EXPECT_EQ(store.ReadText("Nowhere", "RecentFile0"), std::nullopt);
}

TEST_F(QtSettingsStoreTest, NamesMatchWithoutCaseAndStayOneValue)
{
    {
        QSettings raw(IniPath(), QSettings::IniFormat);
        raw.setValue("options/Lastdir", "/old");
        raw.setValue("Font/color", 255);
    }
    QtSettingsStore store(IniPath());
    EXPECT_EQ(ReadString(store, "Options", "LastDir", ""), "/old");
    EXPECT_EQ(ReadInteger(store, "Font", "Color", 0), 255);

    WriteString(store, "Options", "LastDir", "/new");
    store.Sync();
    QSettings raw(IniPath(), QSettings::IniFormat);
    raw.beginGroup("options");
    EXPECT_EQ(raw.childKeys(), QStringList{"LastDir"});
    EXPECT_EQ(raw.value("LastDir").toString(), "/new");
    EXPECT_EQ(raw.childGroups().size(), 0);
    raw.endGroup();
    EXPECT_FALSE(raw.childGroups().contains("Options"));
}

TEST_F(QtSettingsStoreTest, NativeBooleanReadsAsBoolean)
{
    {
        QSettings raw(IniPath(), QSettings::IniFormat);
        raw.setValue("Options/ShowHints", false);
    }
    QtSettingsStore store(IniPath());
    EXPECT_FALSE(ReadBool(store, "Options", "ShowHints", true));
}

} // namespace
} // namespace quillon::platform
