#pragma once


#include "veru/string/string_fwd.h"


// The process-wide desktop environment value; 0 until set.
int desktop_environment_value();
void set_desktop_environment_value(int iValue);

// The resource family of the desktop environment; a value still 0 becomes (and stays) 11,
// "windows". A value with no name throws the bare failure status 0x80000034.
::string desktop_environment_name();

// The URL scheme of a media kind: 1 pictures, 2 music, 3 videos; others none.
::string media_scheme(int iMediaKind);
