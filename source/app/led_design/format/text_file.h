#pragma once


#include "veru/string/string_fwd.h"


namespace file { class path; }


// Writes the text to a temporary file beside the target and renames it over the target
// only once it is whole on disk: a failed or interrupted write leaves the old file as it
// was. Throws exception with the path when the file cannot be written.
void write_text_file_replacing(const ::file::path & path, const ::scoped_string & scopedstrText);
