// Whole songs through "Tablature..." and the window's ASCII text, against reference files.
// QUILLON_UPDATE_GOLDEN=1 writes the references anew instead of comparing.

#include <tablature/TabPresenter.h>
#include <tablature/TablatureCommand.h>

#include <tools/LineTransforms.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/SongFile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quillon::tablature
{
namespace
{

// Runs songs through the whole tablature path and compares the resulting ASCII text, byte for
// byte, with stored references. A case pairs one song with one set of options, so the same song
// can appear in several cases. The test reads the song file, lets Tablature1Click hand the
// prepared lines to a callback, opens the presenter there and keeps the memo lines for the
// comparison.
struct GoldenCase
{
    std::string name; // of the reference file
    std::string song; // of the song file
    TabOptions options;
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

const GoldenCase kGoldenCases[] = {
    {"waltz", "waltz.qvg", {}},
    {"waltz-no-durations", "waltz.qvg", {.durations = false}},
    {"blues", "blues.qvg", {}},
    {"blues-names-80", "blues.qvg", {.chordNames = true, .widthLimited = true}},
    {"trill", "trill.qvg", {}},
};

class GoldenTest : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenTest, TextMatchesTheReference)
{
    const std::string data = QUILLON_TEST_DATA;
    const song::StdFileAccess files;
    const song::SongFileContents contents =
        song::ReadSongFile(files, data + "/" + GetParam().song, {});
    ASSERT_EQ(contents.error, "");

    notation::MemoryEditor editor(contents.lines);
    int tempo = contents.headers.tempo.value_or(120);
    notation::NoteLineContext context;
    context.editor = &editor;
    context.tempo = &tempo;
    platform::NullUiPump pump;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    song::StdFileAccess writer;
    NullTabView view;
    tools::NullLineToolsWindow window;
    const ApproximateFontMetrics fonts;
    platform::MemoryClipboard clipboard;
    TabPresenter presenter(view, prompter, dialogs, writer, clipboard, nullptr, fonts);
    // The presenter writes changed settings back into the options it is given, so it gets a local
    // copy and the shared const case stays as it is.
    TabOptions options = GetParam().options;

    std::vector<std::string> text;
    const TablatureOutcome outcome =
        Tablature1Click({context, contents.headers.TimeSignature(), pump, prompter, window},
                        [&](const std::vector<std::string>& lines)
                        {
                            presenter.Open({lines,
                                            context,
                                            contents.headers.tuning.value_or("242424242424"),
                                            "/songs/" + GetParam().song,
                                            {}},
                                           options);
                            // The memo lines are filled in ASCII mode only, so a case that turned
                            // that mode off would compare an empty text.
                            text = presenter.Screen().memoLines;
                        });
    ASSERT_EQ(outcome, TablatureOutcome::Shown);
    const std::string actual = JoinLines(text);

    const std::string reference = data + "/" + GetParam().name + "-ref.txt";
    // The presence of the variable decides, not its value: setting it to 0 rewrites the references
    // too.
    if (std::getenv("QUILLON_UPDATE_GOLDEN") != nullptr)
    {
        // Binary mode here and in the read below keeps Windows from translating line breaks, so
        // exact bytes are compared.
        std::ofstream(reference, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << reference;
    }
    std::ifstream in(reference, std::ios::binary);
    ASSERT_TRUE(in) << reference;
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(actual, expected);
    // The command must leave the song in the editor as it was read.
    EXPECT_EQ(editor.Lines(), contents.lines);
}

INSTANTIATE_TEST_SUITE_P(Songs, GoldenTest, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info)
                         {
                             // Google Test accepts only letters, digits and underscores in these
                             // names: "blues-names-80" becomes "blues_names_80".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace quillon::tablature
