#pragma once


#include "veru/string/string_fwd.h"


// Removes from the end of the wide string every character that is in the set.
// An empty string or set changes nothing; a shared block is copied first, a
// private one is cut in place.
void trim_right(::wstring & wstr, const ::scoped_wstring & scopedwstrSet);
