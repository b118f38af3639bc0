/*
 * Turns duration codes, ties of codes and time signatures into lengths, and stored selections back
 * into codes. A text goes through DurationValue, which tries it as one code and then as a tie,
 * measuring each piece with PieceLength in the wanted unit; ShapeOf reads the piece and LengthOf
 * does the arithmetic. A length of 0 means "not valid" throughout, so the validity tests simply
 * compare a length with 0. The only state touched is the caller's song tempo, which DurationValue
 * may correct in place.
 */
#include <notation/Durations.h>

#include <notation/NoteLineContext.h>
#include <notation/TextUtil.h>

#include <array>

namespace quillon::notation
{

namespace
{

// Exponent k (0 for W .. 6 for F) and the prefix of a single code, or k = -1 when the text is not
// a code.
struct CodeShape
{
    int exponent = -1;
    char prefix = 0; // 0, '.' or '/'
};

// The letter's place in kDurationLetters is its exponent, so the order of that string fixes the
// lengths: 'W' gives 0, 'E' gives 3. A failed test returns the shape with exponent -1, which
// LengthOf turns into 0.
CodeShape ShapeOf(std::string_view code)
{
    CodeShape shape;
    if (code.empty() || code.size() > 2)
    {
        return shape;
    }
    char letter = code.back();
    if (letter >= 'a' && letter <= 'z')
    {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    const std::size_t k = kDurationLetters.find(letter);
    if (k == std::string_view::npos)
    {
        return shape;
    }
    if (code.size() == 2)
    {
        if (code[0] != '.' && code[0] != '/')
        {
            return shape;
        }
        shape.prefix = code[0];
    }
    shape.exponent = static_cast<int>(k);
    return shape;
}

// Each letter halves the one before by a shift, and every division rounds down. In ticks, whole =
// 768: ".Q" is 192 + 96 = 288 and "/E" is 96 / 3 = 32. In milliseconds at tempo 120, whole = 2000:
// "S" is 125 and ".S" is 125 + 62 = 187.
int LengthOf(CodeShape shape, int whole)
{
    if (shape.exponent < 0)
    {
        return 0;
    }
    const int base = whole >> shape.exponent;
    switch (shape.prefix)
    {
    case '.':
        return base + base / 2;
    case '/':
        return base / 3;
    default:
        return base;
    }
}

int PieceLength(std::string_view piece, DurationUnit unit, int wholeMs)
{
    return unit == DurationUnit::Ticks ? DurationTicks(piece) : DurationMs(piece, wholeMs);
}

} // namespace

int DurationTicks(std::string_view code)
{
    return LengthOf(ShapeOf(code), 4 * PPQN);
}

int DurationMs(std::string_view code, int wholeNoteMs)
{
    return LengthOf(ShapeOf(code), wholeNoteMs < 0 ? 0 : wholeNoteMs);
}

int WholeNoteMs(int tempo)
{
    if (tempo <= 0)
    {
        return 0;
    }
    // The quarter note is cut to whole milliseconds before it is multiplied, so the result is a
    // multiple of 4: tempo 130 gives 461538 microseconds, 461 ms, then 1844. Above 60000 the
    // quarter rounds to 0.
    return 4 * ((60000000 / tempo) / 1000);
}

int DurationValue(std::string_view text, DurationUnit unit, int& songTempo)
{
    if (Trim(text).empty())
    {
        return 0;
    }
    if (songTempo <= 0)
    {
        songTempo = kDefaultTempo;
    }
    const int wholeMs = WholeNoteMs(songTempo);

    // A nonzero length settles a single code at once; a 0 may still be a tie, so the search for a
    // dash follows.
    if (const int single = PieceLength(text, unit, wholeMs); single != 0)
    {
        return single;
    }

    std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0)
    {
        return 0;
    }
    int sum = PieceLength(Trim(text.substr(0, dash)), unit, wholeMs);
    if (sum == 0)
    {
        return 0;
    }

    // Each pass takes the piece before the next dash of what follows; only the first piece and
    // the last one are trimmed, so a blank before a later dash spoils the chain.
    std::string_view rest = text.substr(dash + 1);
    // For "H-.Q-S" in ticks the sum starts at 384, the first pass adds 288 for ".Q" and the second
    // adds 48 for "S", giving 720. The pass count bounds the work on a very long text.
    for (int pass = 0; pass < 1001; ++pass)
    {
        rest = Trim(rest);
        dash = rest.find('-');
        std::string_view piece;
        if (dash != std::string_view::npos && dash >= 1)
        {
            piece = rest.substr(0, dash);
        }
        else
        {
            // No usable dash is left, so what remains has to be a code itself. This is where a
            // trailing dash ("Q-") and a doubled one ("Q--E") end as 0.
            if (DurationTicks(rest) == 0)
            {
                return 0;
            }
            piece = rest;
        }
        const int length = PieceLength(piece, unit, wholeMs);
        if (length == 0)
        {
            return 0;
        }
        sum += length;
        if (DurationTicks(rest) != 0)
        {
            return sum;
        }
        // The dash is a real position here: without one, rest was a code and the sum has been
        // returned above.
        rest = rest.substr(dash + 1);
    }
    return sum;
}

int DurationValue(std::string_view text, DurationUnit unit, const NoteLineContext& context)
{
    // Without a shared tempo the correction of a bad value lands in this local and is dropped;
    // with one it is written through the context's pointer, although the context is const.
    int privateTempo = kDefaultTempo;
    return DurationValue(text, unit, context.tempo ? *context.tempo : privateTempo);
}

bool IsValidDuration(std::string_view text, int& songTempo)
{
    // Validity is judged by the rounded length, so it depends on the tempo: "/F" is 188 >> 6 = 2,
    // then 2 / 3 = 0 at tempo 1251, but still 1 at 1250.
    return DurationValue(text, DurationUnit::Milliseconds, songTempo) != 0;
}

bool IsValidDuration(std::string_view text, const NoteLineContext& context)
{
    return DurationValue(text, DurationUnit::Milliseconds, context) != 0;
}

std::string GetLineDuration(std::string_view line)
{
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos)
    {
        return {};
    }
    return std::string(Trim(line.substr(comma + 1)));
}

int SigUpper(std::string_view signature)
{
    if (signature.size() != 4)
    {
        return 0;
    }
    return ReadIntegerOr(signature.substr(0, 2), 0);
}

int SigLower(std::string_view signature)
{
    if (signature.size() != 4)
    {
        return 0;
    }
    return ReadIntegerOr(signature.substr(2, 2), 0);
}

std::string FormatTimeSignature(std::string_view signature)
{
    std::string text =
        std::to_string(SigUpper(signature)) + "/" + std::to_string(SigLower(signature));
    if (text.size() < 5)
    {
        // Only pads, because the text is already known to be shorter; a signature of the wrong
        // length comes out as "0/0  ".
        text.resize(5, ' ');
    }
    return text;
}

std::string BeatCode(int lower)
{
    switch (lower)
    {
    case 1:
        return "W";
    case 2:
        return "H";
    case 8:
        return "E";
    case 16:
        return "S";
    case 32:
        return "T";
    case 64:
        return "F";
    default:
        return "Q";
    }
}

int BarTicks(std::string_view signature)
{
    // "0608" is 96 * 6 = 576. A signature of the wrong length has the upper number 0 and so gives
    // 0 ticks.
    return DurationTicks(BeatCode(SigLower(signature))) * SigUpper(signature);
}

int DurationLetterIndex(int selection)
{
    // The remainder drops the dotted and triplet parts: 103 and 1003 both leave 3, index 2, "Q". A
    // negative selection leaves a remainder of 0 or less and gives -1.
    const int letter = selection % 100;
    return letter >= 1 && letter <= 7 ? letter - 1 : -1;
}

std::string DurationCodeForSelection(int selection)
{
    const int letter = DurationLetterIndex(selection) + 1;
    if (selection < 0 || letter < 1)
    {
        return " Q";
    }
    std::string code = " ";
    // Triplet is tested first so that it wins: 1103 gives " /Q", while 103 gives " .Q".
    if (selection >= 1000)
    {
        code += '/';
    }
    else if ((selection / 100) % 10 == 1)
    {
        code += '.';
    }
    code += kDurationLetters[static_cast<std::size_t>(letter - 1)];
    return code;
}

} // namespace quillon::notation
