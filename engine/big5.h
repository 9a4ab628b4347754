// Conversion of the game's UTF-8 source texts to the Big5 bytes its fonts
// draw (code page 950, the mapping the font generator uses), with a small
// override table for characters the C library's table lacks.
#pragma once

// The Big5 form of a UTF-8 text, converted on first use and kept for the
// whole run (callers may keep the pointer). ASCII stays as it is; a
// character with no Big5 form becomes the full-width question mark. A null
// text gives "".
const char* Big5(const char* utf8);
// True when every character of the text has a Big5 form (ASCII, the code
// page or the override table).
bool Big5ConvertsLossless(const char* utf8);
