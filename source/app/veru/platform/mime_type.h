#pragma once


#include "veru/string/string_fwd.h"


// The MIME text the embedded server labels a file of the extension with (no dot, compared
// whole and with letter case); empty for an extension outside the table.
::string extension_mime_type(const ::scoped_string & scopedstrExtension);
