// The editor holds 128,000 characters: a song of exactly that many opens whole, one of 128,001 is
// refused, both when the window opens a file and when the program is started with one.
#include <app/ui/main.h>

#include <support/QtTestMain.h>

#include <app/ui/QtFileAccess.h>
#include <app/ui/SongEditor.h>
#include <midi/cmpMidiOutput.h>
#include <notation/ScriptedPrompter.h>
#include <platform/MemorySettingsStore.h>
#include <platform/RecordingDevice.h>
#include <song/FileDialogs.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace quillon::app::ui
{
namespace
{

using Lines = std::vector<std::string>;

constexpr int kLimit = SongEditor::kMaxLength;

// Characters of UTF-8 text: every byte but the continuation bytes starts one.
int Characters(const std::string& text)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Lines of exactly characters editor characters (one break between lines). Multi-byte letters
// and CR LF line ends make the file's bytes more than its characters, so a limit counted in bytes
// or with line ends of two would refuse it.
Lines SongOfCharacters(int characters)
{
    Lines lines = {"* Chanson d'\xc3\xa9t\xc3\xa9 \xe2\x80\x93 \xc3\xa0 la guitare"};
    int count = Characters(lines[0]);
    const std::string line = "C , x, 3, 2, 0, 1, 0, Q";
    const int step = 1 + Characters(line);
    while (count + step + 2 <= characters)
    {
        lines.push_back(line);
        count += step;
    }
    // A last comment line makes up the rest: its break, "*" and as many "x" as are missing.
    lines.push_back("*" + std::string(static_cast<std::size_t>(characters - count - 2), 'x'));
    return lines;
}

class EditorLimitTest : public quillon::testing::WidgetTest
{
protected:
    // A song file of characters editor characters, without header lines: the editor then holds
    // exactly that many.
    std::string Write(const char* name, int characters)
    {
        const std::string path = m_dir.filePath(name).toStdString();
        std::ofstream file(path, std::ios::binary);
        for (const std::string& line : SongOfCharacters(characters))
        {
            file << line << "\r\n";
        }
        return path;
    }
    std::string Folder() const { return m_dir.path().toStdString(); }

    QTemporaryDir m_dir;
};

TEST_F(EditorLimitTest, TheWindowsReaderOpensTheLimitAndRefusesOneMore)
{
    SongEditor widget;
    PlainTextEditorAdapter editor(widget);
    song::RecordingSongView view;
    notation::ScriptedPrompter prompter;
    QtFileAccess files;
    song::ScriptedFileDialogs dialogs;
    song::SongDocument document({editor, view, prompter, files, dialogs}, Folder(), kLimit);
    document.CreateTabs();
    document.ShowTab(1);
    document.NewSong(false);

    const std::string fits = Write("fits.qvg", kLimit);
    ASSERT_TRUE(document.OpenSongFile(fits));
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(editor.Lines(), SongOfCharacters(kLimit));
    EXPECT_EQ(widget.document()->characterCount() - 1, kLimit); // nothing was cut

    const std::string tooLong = Write("too-long.qvg", kLimit + 1);
    EXPECT_FALSE(document.OpenSongFile(tooLong));
    EXPECT_EQ(prompter.LastText(), song::TooLongMessage(tooLong, kLimit));
    EXPECT_EQ(document.FileName(), fits); // the open song stays as it was
    EXPECT_EQ(editor.Lines(), SongOfCharacters(kLimit));
}

TEST_F(EditorLimitTest, TheProgramStartedWithASongOpensTheLimitAndRefusesOneMore)
{
    const auto devices = std::make_shared<platform::RecordingDevice>(std::vector<std::string>{});
    midi::SetMidiOutputDevices(devices);
    platform::MemorySettingsStore store;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    const auto start = [&](const std::string& path)
    {
        auto window = std::make_unique<TfrmMain>(MainWindowServices{
            .settings = store,
            .devices = devices,
            .folders = {.programFolder = Folder(), .currentFolder = Folder()},
            .parameters = {path},
            .prompter = &prompter,
            .dialogs = &dialogs,
        });
        window->FirstActivation();
        return window;
    };

    const std::string fits = Write("fits.qvg", kLimit);
    auto window = start(fits);
    EXPECT_EQ(window->Document().FileName(), fits);
    EXPECT_EQ(window->Editor().Lines(), SongOfCharacters(kLimit));
    window.reset();

    const std::string tooLong = Write("too-long.qvg", kLimit + 1);
    window = start(tooLong);
    EXPECT_EQ(prompter.LastText(), song::TooLongMessage(tooLong, kLimit));
    EXPECT_NE(window->Document().FileName(), tooLong);
    EXPECT_EQ(window->Editor().LineCount(), 0);
    window.reset();
    midi::SetMidiOutputDevices(nullptr);
}

} // namespace
} // namespace quillon::app::ui
