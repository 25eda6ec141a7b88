#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


// The non-empty entries of a folder list such as "PATH", in order. On Windows the entries
// are split at ";" and at ":" except the colon of a drive letter that begins an entry, so
// "D:/tools" stays one entry; elsewhere at ":".
::string_array folder_list_entries(const ::scoped_string & scopedstrList);
