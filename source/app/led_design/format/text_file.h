#pragma once


#include "veru/string/string_fwd.h"

#include <functional>
#include <iosfwd>


namespace file { class path; }
namespace platform { class context; }


// Writes the text to a temporary file beside the target and renames it over the target
// only once it is whole on disk: a failed or interrupted write leaves the old file as it
// was. Throws exception with the path when the file cannot be written.
void write_text_file_replacing(const ::file::path & path, const ::scoped_string & scopedstrText);

// The same for any bytes: the body writes them to the stream. When it throws, the old file
// stays and the exception goes on to the caller.
void write_file_replacing(const ::file::path & path, const std::function < void(std::ostream &) > & write);

// The same for a large file: the temporary is created without truncating one, and an old
// regular file is moved aside before the rename and deleted after it. Linux file systems write
// a file that is truncated at creation out when it closes, and one renamed over another before
// the rename returns (hundreds of milliseconds for a large picture); so neither happens. At
// every step the old file or its aside copy is whole; a failed rename puts it back.
void write_large_file_replacing(const ::file::path & path, const std::function < void(std::ostream &) > & write);

// A settings file's whole text through the context's file access, blanks, tabs and line
// ends trimmed at both ends; empty for no path, a missing file or one that cannot be read.
::string read_settings_text(::platform::context * pcontext, const ::file::path & path);
