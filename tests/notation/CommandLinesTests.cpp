/*
 * Checks how lines that begin with a star are recognised as commands, how their arguments are
 * read, how the menu writes them and which lines draw a warning. Most tests walk a table of
 * literal lines and compare each result with the expected one. The argument rows go through Read,
 * which picks one reader function, against a single context that supplies the fallback values.
 * Other tests feed lines made by the writing functions back into the readers, or let the readers
 * fetch a line by its index from a MemoryEditor.
 */
#include <notation/CommandLines.h>
#include <notation/MemoryEditor.h>
#include <notation/TextUtil.h>

#include <instrument/Sounds.h>

#include <gtest/gtest.h>

#include <string>

namespace quillon::notation
{
namespace
{

TEST(IsCommandLine, KeywordAfterTheStar)
{
    struct Case
    {
        std::string_view line;
        std::string_view keyword;
        bool command;
    };
    // The keyword has to be the whole first word after the star. "*Volume100" and "*Volumes 5"
    // fail because the word runs on, "*X Volume 5" because another word comes first, and "*** Bar
    // 2 ***" because more stars follow. Case and the blanks around star, line and keyword do not
    // count, so " volume " matches "  *Volume 100  ". An empty keyword matches nothing.
    const Case cases[] = {
        {"*Volume 100", "VOLUME", true},  {"*  VOLUME 100", "VOLUME", true},
        {"*volume", "VOLUME", true},      {"  *Volume 100  ", " volume ", true},
        {"*Volume100", "VOLUME", false},  {"*Volumes 5", "VOLUME", false},
        {"*X Volume 5", "VOLUME", false}, {"*Volume 100", "TEMPO", false},
        {"*Volume 100", "", false},       {"Volume 100", "VOLUME", false},
        {"*** Bar 2 ***", "BAR", false},  {"*Instrument Lead 3", "INSTRUMENT", true},
        {"*", "VOLUME", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.line) + " / " + std::string(c.keyword));
        EXPECT_EQ(IsCommandLine(c.line, c.keyword), c.command);
    }
}

TEST(IsCommandLine, ReadsTheEditorLine)
{
    MemoryEditor editor({"C, x, 3, 2, 0, 1, 0, Q", "*Tempo 90"});
    NoteLineContext context;
    // The context is given only the address of the editor, so the editor has to outlive each use
    // of the context.
    context.editor = &editor;
    EXPECT_TRUE(IsCommandLine(context, 1, "TEMPO"));
    EXPECT_FALSE(IsCommandLine(context, 0, "TEMPO"));
    // Index 7 lies past the two lines; the answer is then a plain false.
    EXPECT_FALSE(IsCommandLine(context, 7, "TEMPO"));
}

// Lets rows for seven different reader functions share one table; Read turns the value into the
// call.
enum class Reader
{
    Channel,
    Volume,
    Tempo,
    Delay,
    Transpose,
    Balance,
    Instrument,
};

// Passes context and line on unchanged, so a row tests the reader function itself. A new Reader
// value needs its own case here.
int Read(Reader reader, const NoteLineContext& context, std::string_view line)
{
    switch (reader)
    {
    case Reader::Channel:
        return ChannelArgument(context, line);
    case Reader::Volume:
        return VolumeArgument(context, line);
    case Reader::Tempo:
        return TempoArgument(context, line);
    case Reader::Delay:
        return DelayArgument(context, line);
    case Reader::Transpose:
        return TransposeArgument(context, line);
    case Reader::Balance:
        return BalanceArgument(context, line);
    case Reader::Instrument:
        return InstrumentArgument(context, line);
    }
    // Reached only when reader matches no case. No row of kArgumentCases expects -1, so a row with
    // an unhandled reader would fail instead of passing by chance.
    return -1;
}

struct ArgumentCase
{
    const char* name;
    Reader reader;
    std::string_view line;
    // What the reader must return, be it the parsed argument or a fallback. Channels are written
    // from 1 and returned from 0, so "*Channel 10" gives 9, while 0 and 17 are out of range and
    // give the tab's 3.
    int value;
};

// The tab of these cases: channel 3 (0-based), volume 90, song tempo 96.
const ArgumentCase kArgumentCases[] = {
    {"ChannelTen", Reader::Channel, "*Channel 10", 9},
    {"ChannelOne", Reader::Channel, "*channel 1", 0},
    {"ChannelSixteen", Reader::Channel, "*Channel 16", 15},
    {"ChannelSeventeen", Reader::Channel, "*Channel 17", 3},
    {"ChannelZero", Reader::Channel, "*Channel 0", 3},
    {"ChannelEmpty", Reader::Channel, "*Channel", 3},
    {"ChannelWord", Reader::Channel, "*Channel ten", 3},
    {"ChannelTrailingText", Reader::Channel, "*Channel 5 x", 3},
    {"VolumeGiven", Reader::Volume, "*Volume 127", 127},
    {"VolumeLeadingBlanks", Reader::Volume, "*Volume    64   ", 64},
    {"VolumeZero", Reader::Volume, "*Volume 0", 90},
    {"VolumeTooHigh", Reader::Volume, "*Volume 128", 90},
    {"VolumeEmpty", Reader::Volume, "*Volume", 90},
    {"TempoGiven", Reader::Tempo, "*Tempo 90", 90},
    {"TempoZero", Reader::Tempo, "*Tempo 0", 1},
    {"TempoNegative", Reader::Tempo, "*Tempo -5", 1},
    {"TempoTooHigh", Reader::Tempo, "*Tempo 900", 500},
    {"TempoEmpty", Reader::Tempo, "*Tempo", 96},
    {"TempoNotANumber", Reader::Tempo, "*Tempo fast", 96},
    {"TempoHex", Reader::Tempo, "*Tempo 0x50", 96},
    {"DelayNegative", Reader::Delay, "*Delay -50", -50},
    {"DelayEdge", Reader::Delay, "*Delay 192", 192},
    {"DelayTooLong", Reader::Delay, "*Delay 200", 0},
    {"DelayTooEarly", Reader::Delay, "*Delay -193", 0},
    {"DelayWord", Reader::Delay, "*Delay lots", 0},
    {"TransposeTooLow", Reader::Transpose, "*Transpose -30", -24},
    {"TransposeTop", Reader::Transpose, "*Transpose 24", 24},
    {"TransposeInside", Reader::Transpose, "*Transpose -23", -23},
    {"TransposeSign", Reader::Transpose, "*Transpose +5", 5},
    {"TransposeEmpty", Reader::Transpose, "*Transpose", 0},
    {"BalanceLeftCenter", Reader::Balance, "*Balance left/center", 56},
    {"BalanceFullLeft", Reader::Balance, "*Balance  FULL LEFT ", 0},
    {"BalanceRight", Reader::Balance, "*Balance Right", 102},
    {"BalanceRightCenter", Reader::Balance, "*Balance RIGHT/CENTER", 74},
    {"BalanceFullRight", Reader::Balance, "*Balance full right", 127},
    {"BalanceCenter", Reader::Balance, "*Balance CENTER", 64},
    {"BalanceTooHigh", Reader::Balance, "*Balance 200", 64},
    {"BalanceZero", Reader::Balance, "*Balance 0", 0},
    {"BalanceUnknownWord", Reader::Balance, "*Balance middle", 64},
    {"BalanceEmpty", Reader::Balance, "*Balance", 64},
    {"InstrumentLeadWithBlank", Reader::Instrument, "*Instrument Lead 3", 82},
    {"InstrumentLeadWithoutBlank", Reader::Instrument, "*Instrument LEAD8", 87},
    {"InstrumentPad", Reader::Instrument, "*Instrument pad 1", 88},
    {"InstrumentFx", Reader::Instrument, "*Instrument Fx8", 103},
    {"InstrumentTooHigh", Reader::Instrument, "*Instrument 200", 0},
    {"InstrumentNumber", Reader::Instrument, "*Instrument 33", 33},
    {"InstrumentBanjo", Reader::Instrument, "*Instrument banjo", 105},
    {"InstrumentTenorBanjo", Reader::Instrument, "*Instrument Tenor Banjo", 105},
    {"InstrumentPiano", Reader::Instrument, "*Instrument PIANO", 0},
    {"InstrumentOrgan", Reader::Instrument, "*Instrument Organ", 19},
    {"InstrumentUke", Reader::Instrument, "*Instrument uke", 24},
    {"InstrumentElectric", Reader::Instrument, "*Instrument Electric Guitar", 27},
    {"InstrumentBass", Reader::Instrument, "*Instrument bass", 33},
    {"InstrumentStrings", Reader::Instrument, "*Instrument Strings", 48},
    {"InstrumentSax", Reader::Instrument, "*Instrument sax", 66},
    {"InstrumentGeneralMidiName", Reader::Instrument, "*Instrument Electric Bass (finger)", 33},
    {"InstrumentJazzGuitar", Reader::Instrument, "*Instrument Electric Guitar (jazz)", 26},
    {"InstrumentJazzGuitarAsOnceSpelt", Reader::Instrument, "*Instrument electic guitar (jazz)",
     26},
    {"InstrumentProgramZeroName", Reader::Instrument, "*Instrument acoustic grand piano", 0},
    {"InstrumentLastName", Reader::Instrument, "*Instrument Gunshot", 127},
    {"InstrumentDialogShortName", Reader::Instrument, "*Instrument Electric Piano 1", 4},
    {"InstrumentDialogShortNameFx", Reader::Instrument, "*Instrument FX 4 (atmosphere)", 99},
    {"InstrumentUnknown", Reader::Instrument, "*Instrument kazoo", 0},
    {"InstrumentEmpty", Reader::Instrument, "*Instrument", 0},
};

// Numbers out of range are handled in two ways. Tempo and transposition are pulled to the nearest
// limit: 900 becomes 500, 0 becomes 1 and -30 becomes -24. Channel, volume, delay, balance and
// instrument drop the number and use a fallback: volume 128 gives the tab's 90, delay 200 gives 0,
// balance 200 gives 64 and instrument 200 gives 0. A missing argument or a word that is not
// understood gives the fallback for tempo too.
TEST(CommandArguments, ValuesAndFallbacks)
{
    // Differs from the 120 used when the context has no tempo, so a reader that ignored
    // context.tempo would fail the "TempoEmpty" row.
    int tempo = 96;
    NoteLineContext context;
    context.channel = 3;
    context.volume = 90;
    context.tempo = &tempo;
    for (const ArgumentCase& c : kArgumentCases)
    {
        SCOPED_TRACE(c.name);
        // Numbered sounds count from 1 within their group. Leads start at program 80, pads at 88
        // and effects at 96, so "Lead 3" is 80 + 2 = 82 and "Fx8" is 96 + 7 = 103, with or without
        // the blank before the number.
        EXPECT_EQ(Read(c.reader, context, c.line), c.value);
    }
    // The context points at this variable, so a reader that stored its clamped result, such as 500
    // for "*Tempo 900", would show up here.
    EXPECT_EQ(tempo, 96);
}

TEST(CommandArguments, EverySoundNameReadsBackAsItsProgram)
{
    // The sound dialog writes short names into "*Instrument " lines and the mixer shows the
    // General MIDI names: each must name its own program, whatever its case.
    const NoteLineContext context;
    for (int program = 0; program < 128; ++program)
    {
        SCOPED_TRACE(program);
        const std::string dialogLine = instrument::InstrumentCommandLine(program);
        // The view points into dialogLine, which is why the line is kept in a named string.
        EXPECT_EQ(InstrumentArgument(context, std::string_view(dialogLine)), program);
        // The lower-case keyword, the second blank, the upper-case name and the trailing blank
        // make sure that matching does not depend on the exact form of the line.
        const std::string generalMidi =
            "*instrument  " + UpperCase(instrument::SoundName(program)) + " ";
        EXPECT_EQ(InstrumentArgument(context, std::string_view(generalMidi)), program);
    }
}

// A context without a tempo and a stored tempo of 0 both read as 120. That differs from a typed
// "*Tempo 0", which gives 1. A stored 900 is held to the same upper limit of 500 as a typed one.
TEST(CommandArguments, SongTempoFallbackStaysInRange)
{
    NoteLineContext context;
    EXPECT_EQ(TempoArgument(context, std::string_view("*Tempo")), 120);
    int tempo = 0;
    context.tempo = &tempo;
    EXPECT_EQ(TempoArgument(context, std::string_view("*Tempo x")), 120);
    tempo = 900;
    EXPECT_EQ(TempoArgument(context, std::string_view("*Tempo")), 500);
}

// With a line index in place of a text, the readers fetch the line from context.editor. Indexes
// start at 0.
TEST(CommandArguments, ReadFromTheEditorLine)
{
    MemoryEditor editor({"*Volume 80", "*  balance left", "*Instrument Sitar"});
    NoteLineContext context;
    context.editor = &editor;
    EXPECT_EQ(VolumeArgument(context, 0), 80);
    EXPECT_EQ(BalanceArgument(context, 1), 26);
    EXPECT_EQ(InstrumentArgument(context, 2), 104);
}

TEST(MenuCommands, LinesOfTheCommandsMenu)
{
    // A stored 0 must not reach the menu line: the tempo is written as 120 below.
    int tempo = 0;
    NoteLineContext context;
    context.channel = 9;
    context.volume = 110;
    context.delay = -12;
    context.transpose = 3;
    context.tempo = &tempo;
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Channel), "*Channel 10");
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Volume), "*Volume 110");
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Tempo), "*Tempo 120");
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Delay), "*Delay -12");
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Transpose), "*Transpose 3");
    // The context sets neither a balance nor an instrument, and the lines carry the words CENTER
    // and PIANO. By the argument table these read back as 64 and 0.
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Balance), "*Balance CENTER");
    EXPECT_EQ(MenuCommandLine(context, CommandKind::Instrument), "*Instrument PIANO");

    // Every menu line is a command line of its own keyword that reads back the tab's value.
    tempo = 88;
    const CommandKind kinds[] = {
        CommandKind::Channel,   CommandKind::Volume,  CommandKind::Tempo,     CommandKind::Delay,
        CommandKind::Transpose, CommandKind::Balance, CommandKind::Instrument};
    for (CommandKind kind : kinds)
    {
        SCOPED_TRACE(std::string(CommandKeyword(kind)));
        EXPECT_TRUE(IsCommandLine(MenuCommandLine(context, kind), CommandKeyword(kind)));
    }
    // The string returned by MenuCommandLine is a temporary that lives to the end of the full
    // expression, so the view on it stays valid during the call. The channel goes from 9 to
    // "*Channel 10" and back to 9.
    EXPECT_EQ(
        ChannelArgument(context, std::string_view(MenuCommandLine(context, CommandKind::Channel))),
        9);
    EXPECT_EQ(
        TempoArgument(context, std::string_view(MenuCommandLine(context, CommandKind::Tempo))), 88);
    EXPECT_EQ(
        DelayArgument(context, std::string_view(MenuCommandLine(context, CommandKind::Delay))),
        -12);

    MemoryEditor editor({"C, x, 3, 2, 0, 1, 0, Q"});
    context.editor = &editor;
    InsertMenuCommand(context, CommandKind::Volume);
    // The command goes below the note line that holds the caret, and an empty line follows it.
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"C, x, 3, 2, 0, 1, 0, Q", "*Volume 110", ""}));
}

// Lines a writer probably meant as commands: what check warns of, and lines it leaves alone.
TEST(CommandLineWarnings, MisspeltWordsAndArgumentsThatAreNoNumbers)
{
    struct Case
    {
        std::string_view line;
        // Empty when the line must draw no warning.
        std::string warning;
    };
    // A message quotes the text as it was typed and names the nearest keyword or the fallback that
    // will be used. Only text that is no number is reported: "*Channel 17" stays silent although
    // the reader falls back for it, and so does "*Tempo" without an argument. A keyword further
    // along the line, as in "*X Volume 5", draws nothing either.
    const Case cases[] = {
        {"*Tmepo 60", "\"Tmepo\" is no command, so the line is a comment. Did you mean *Tempo?"},
        {"*volumes 5",
         "\"volumes\" is no command, so the line is a comment. Did you mean *Volume?"},
        {" *  Chanel 3",
         "\"Chanel\" is no command, so the line is a comment. Did you mean *Channel?"},
        {"*Instrumnet Banjo",
         "\"Instrumnet\" is no command, so the line is a comment. Did you mean *Instrument?"},
        {"*Tempo90", "\"*Tempo90\" is a comment: *Tempo needs a blank after it."},
        {"*Tempo fast", "\"fast\" is not a number, so the song tempo is used."},
        {"*Volume 100 loud", "\"100 loud\" is not a number, so the tab's volume is used."},
        {"*Channel ten", "\"ten\" is not a number, so the tab's channel is used."},
        {"*Delay x", "\"x\" is not a number, so the next line is not strummed."},
        {"*Transpose up", "\"up\" is not a number, so only the tab's transposition is used."},
        // Commands as they should be, words where words are taken, comments and headers.
        {"*Tempo 60", ""},
        {"*Tempo", ""},
        {"*Channel 17", ""},
        {"*Balance left/center", ""},
        {"*Instrument Lead 3", ""},
        {"*** Bar 2 ***", ""},
        {"* a comment about the tempo", ""},
        {"*ZTEMPOZ: 120", ""},
        {"*ZSIGUPPERZ: 4", ""},
        {"*X Volume 5", ""},
        {"C , x, 3, 2, 0, 1, 0, Q", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The full text is compared, so rewording a message means changing its rows as well.
        EXPECT_EQ(CommandLineWarning(c.line), c.warning);
    }
}

} // namespace
} // namespace quillon::notation
