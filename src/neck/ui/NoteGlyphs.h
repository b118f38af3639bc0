#pragma once

#include <QIcon>
#include <QPainterPath>

namespace quillon::neck::ui
{

// The note and rest pictures of the note-value buttons, the rest button and the note-duration
// dialog, drawn as vector paths in a 24 x 24 design square: sharp at any size and screen
// density, and in the palette's text colour (greyed when disabled).

// The note of value 1-7 (whole to sixty-fourth); row 0 plain, 1 dotted, 2 triplet.
QPainterPath NotePath(int value, int row = 0);
// The rest of a duration letter ("W" ... "F"); any other letter draws the quarter rest.
QPainterPath RestPath(char letter);

QIcon NoteIcon(int value, int row = 0);
QIcon RestIcon(char letter);

} // namespace quillon::neck::ui
