#pragma once

#include <functional>
#include <string>

namespace quillon::notation
{

class TextEditor;

// What the note-line routines read from the song: the current tab's values, the song tempo, the
// editor page and two hooks into the neck and the document. The song document fills one from the
// current tab (TTabStorage) whenever a routine needs it; it is cheap to copy and holds no
// ownership. Routines take it by const reference and only write through the two pointers.
struct NoteLineContext
{
    // The tab's caption; every error text of the parser's own begins with it and ": ".
    std::string caption = "Guitar";
    // The tab's kind name: the NAME of a cleared line.
    std::string kindName = "Guitar";
    // Number of strings, 3-6 (the tab's highest string index + 1).
    int stringCount = 6;
    // The tab's velocity, 1-127: the volume of every plain string field, the default of *Volume.
    int volume = 100;
    // The tab's MIDI channel, 0-15: the default of *Channel.
    int channel = 0;
    // The tab's transposition in semitones and its delay in ticks (written by the commands menu).
    int transpose = 0;
    int delay = 0;
    // The current duration code that new lines end with, at most five characters (" Q", " .E").
    std::string durationCode = " Q";

    // The song tempo in beats per minute. Evaluating a duration reads a stored 0 (or less) as 120
    // and stores 120. Null: a private tempo of 120 is used and nothing is stored.
    int* tempo = nullptr;
    // The editor page of the tab; null where there is none (the parser then reads only passed
    // text).
    TextEditor* editor = nullptr;

    // Shows editor line index on the neck (frets of a line that parses, a clear neck otherwise).
    // Optional.
    std::function<void(int lineIndex)> showLineOnNeck;
    // Marks the current tab modified. Optional.
    std::function<void()> markModified;
};

} // namespace quillon::notation
