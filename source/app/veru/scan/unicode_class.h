#pragma once


// The Unicode character classes the text scanners ask about, for code points up
// to 0xFFFF. The full class tables of the locale layer replace these when they
// land; until then the letters, digits and cases cover the Latin, Greek,
// Cyrillic, Armenian, Hebrew, Arabic, Devanagari, Thai, Georgian, Hangul, kana,
// CJK and full-width blocks, and the separators are the complete set.
bool unicode_is_letter(unsigned int uCodePoint);
bool unicode_is_digit(unsigned int uCodePoint);
bool unicode_is_letter_or_digit(unsigned int uCodePoint);

// The space, line and paragraph separator classes.
bool unicode_is_separator(unsigned int uCodePoint);

// The simple lower-case form used to compare without regard to case.
unsigned int unicode_simple_fold(unsigned int uCodePoint);
