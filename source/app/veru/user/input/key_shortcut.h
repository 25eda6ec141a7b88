#pragma once


#include "veru/string/string.h"
#include "veru/user/input/enum_key.h"


// How a menu shows a key: a digit, a capital letter, " ", "F1" to "F24", or "+" and "-" of the
// second plus and minus keys; empty for any other key and for a value with modifier bits.
::string key_shortcut_text(::user::enum_key ekey);


// The key a text names: "F1" to "F24", " ", a digit, a letter of either case, "+" or "-";
// e_key_none for anything else.
::user::enum_key parse_key_text(const ::string & str);


// A key text with the modifier words "CONTROL+", "ALT+", "SHIFT+" and "COMMAND+" anywhere in it;
// every word found adds both bits of its modifier.
::user::enum_key parse_key_shortcut(const ::string & str);
