/*
 * Checks settings kept in an INI file from both sides. The store tests write through a
 * QtSettingsStore or a raw QSettings and read the same path back with a fresh object. The format
 * tests compare the encoder and decoder with Qt's own INI code in both directions, over one map of
 * awkward values, and feed the decoder hand-written text. The last test fills a small disk to see
 * that a failed save leaves the previous file whole.
 */
#include <platform/qt/IniSettingsFormat.h>
#include <platform/qt/QtSettingsStore.h>

#include <support/SmallDisk.h>

#include <QFile>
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
    // No Sync was called: the first store must have saved its values by the time it is destroyed.
    QtSettingsStore store(IniPath());
    EXPECT_EQ(ReadInteger(store, "Midi", "Device", -1), 2);
    EXPECT_TRUE(ReadBool(store, "Options", "AdvancedMode", false));
    EXPECT_EQ(ReadString(store, "Recent", "RecentFile0", ""), "/home/me/My Song.qvg");
    // Text that was never stored reads as nullopt, both for a new key in a known section and for a
    // known key in an unknown section.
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
    // This store is still open, so its change must reach the file before a second reader looks.
    store.Sync();
    QSettings raw(IniPath(), QSettings::IniFormat);
    raw.beginGroup("options");
    // One key left means the write replaced Lastdir. The key takes the new spelling while the
    // section keeps its old one, options.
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
    // The default is the opposite of the stored value, so a value that cannot be read fails the
    // test.
    EXPECT_FALSE(ReadBool(store, "Options", "ShowHints", true));
}

// Values as the program and older versions of it wrote them with Qt's own INI writer.
QSettings::SettingsMap TrickyValues()
{
    QSettings::SettingsMap map;
    // Among these are blanks at the ends, which survive only in quotes, commas that would split a
    // list, a semicolon that would start a comment and the @ that marks Qt's typed values. The 1
    // after \x01 and the 12 after the null are hex digits, which must not be read as part of the
    // escape before them.
    const QStringList values = {
        "",
        "  1 Acoustic Grand",
        "trailing ",
        "&Custom Tuning - E A D G B E",
        "/home/me/My Song, take 2.qvg",
        "a;b=c",
        "quote \" and back\\slash",
        "@at",
        "@@two",
        "line\nbreak\ttab\r",
        QString::fromUtf8("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x8E\xB5"),
        QString("\x01" "1f control"),
        QString("nul") + QChar(0) + "12",
        "C:\\Songs\\a.qvg",
    };
    for (int i = 0; i < values.size(); ++i)
    {
        map[QString("Options/Value%1").arg(i)] = values[i];
    }
    map["TopLevel"] = "no section";
    // Qt files keys without a group under [General], so a group really called General must stay
    // apart from TopLevel.
    map["General/Key"] = "a section named General";
    map["My Section/Key with blanks %"] = "x";
    map[QString::fromUtf8("Gr\xC3\xBC\xC3\x9F/\xE4\xB8\xAD")] = "unicode key";
    map["Options/Nested/Deeper"] = "slash in the key";
    map["Recent/List"] = QStringList{"one", " two ", "three, four"};
    map["Recent/Empty"] = QStringList{};
    map["Font/Bytes"] = QByteArray("\x00\xFF raw", 6);
    map["Font/Invalid"] = QVariant();
    return map;
}

TEST(IniSettingsFormatTest, ReadsWhatQtWritesAndQtReadsWhatItWrites)
{
    QTemporaryDir dir;
    const QString qtFile = dir.filePath("qt.ini");
    const QSettings::SettingsMap expected = TrickyValues();
    {
        QSettings qt(qtFile, QSettings::IniFormat);
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        {
            qt.setValue(it.key(), it.value());
        }
    }
    QFile written(qtFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    bool ok = false;
    const QSettings::SettingsMap decoded = DecodeIniSettings(written.readAll(), &ok);
    EXPECT_TRUE(ok);
    // Qt reads an empty list back as an invalid value, and so does this format.
    QSettings::SettingsMap readBack = expected;
    readBack["Recent/Empty"] = QVariant();
    for (auto it = readBack.constBegin(); it != readBack.constEnd(); ++it)
    {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(decoded.contains(it.key()));
        EXPECT_EQ(decoded.value(it.key()), it.value());
    }
    // The loop finds only missing or changed keys; the count finds extra ones.
    EXPECT_EQ(decoded.size(), readBack.size());

    const QString ownFile = dir.filePath("own.ini");
    QFile own(ownFile);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(EncodeIniSettings(expected));
    own.close();
    QSettings qt(ownFile, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    EXPECT_EQ(qt.allKeys().size(), readBack.size());
    for (auto it = readBack.constBegin(); it != readBack.constEnd(); ++it)
    {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(qt.value(it.key()), it.value());
    }
}

TEST(IniSettingsFormatTest, CommentsContinuationsAndBrokenLines)
{
    bool ok = true;
    // The byte order mark and the comment are passed over, a quoted value may span lines, and a
    // backslash at a line's end joins one and two with nothing between. The line without = clears
    // ok, but decoding goes on and still yields last.
    const QSettings::SettingsMap map = DecodeIniSettings(
        "\xEF\xBB\xBF; a comment\n[Options]\nquoted=\"a\nb\"\ncontinued=one\\\ntwo\n"
        "not a value\nlast = x ; comment\n",
        &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(map.value("Options/quoted"), "a\nb");
    EXPECT_EQ(map.value("Options/continued"), "onetwo");
    EXPECT_EQ(map.value("Options/last"), "x");
    EXPECT_EQ(map.size(), 3);
}

TEST_F(QtSettingsStoreTest, AFullDiskIsReportedAndTheOldSettingsFileKept)
{
    // With 8192 bytes free there is some room, but not enough for 100 values of 100 characters,
    // which need at least 10,000 bytes.
    for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{8192}})
    {
        SCOPED_TRACE(freeBytes);
        quillon::testing::SmallDisk disk;
        if (!disk.Mounted())
        {
            GTEST_SKIP() << disk.Why();
        }
        const QString path = QString::fromStdString(disk.Path("Quillon Guitar.conf"));
        {
            QtSettingsStore store(path);
            WriteString(store, "Options", "LastDir", "/home/me/songs");
            ASSERT_EQ(store.Sync(), "");
        }
        const std::string old = disk.Read("Quillon Guitar.conf");
        ASSERT_NE(old.find("LastDir=/home/me/songs"), std::string::npos);
        disk.LeaveFree(freeBytes);
        {
            QtSettingsStore store(path);
            // Ten kilobytes of settings: more than a nearly full disk takes, less than Qt's buffer.
            for (int i = 0; i < 100; ++i)
            {
                WriteString(store, "Recent", "RecentFile" + std::to_string(i),
                            std::string(100, 'x'));
            }
            EXPECT_EQ(store.Sync(), "No space left on device");
            EXPECT_EQ(store.Location(), path.toStdString());
        } // the store's last try on the way out fails the same way
        EXPECT_EQ(disk.Read("Quillon Guitar.conf"), old);
        // No half-written temporary file may stay beside the old one.
        EXPECT_EQ(disk.Names(), std::vector<std::string>{"Quillon Guitar.conf"});
    }
}

} // namespace
} // namespace quillon::platform
