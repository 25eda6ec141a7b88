#pragma once


#include "veru/string/string.h"


struct _GUID;


// The GUID's 36 lower-case hexadecimal characters with hyphens, without braces.
::string guid_as_string(const ::_GUID & guid);
