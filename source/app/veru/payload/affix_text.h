#pragma once


#include "veru/string/string_fwd.h"


// When the string begins (ends) with the text, byte for byte, the text is
// removed and the answer is true; otherwise the string stays. An empty text
// always matches and removes nothing.
bool begins_eat(::string & str, const ::scoped_string & scopedstr);
bool ends_eat(::string & str, const ::scoped_string & scopedstr);
