#pragma once


#include "veru/string/string_fwd.h"


namespace file { class path; class file_status; }


namespace veru_windows_common
{


   // The status's creation, access and modification times (seconds since 1970) written to
   // the file, a time of zero leaving the file's own; a file that does not open throws the
   // file exception with the message, a refused write the Windows error.
   void write_status_file_times(const ::file::path & path, const ::file::file_status & filestatus, const ::scoped_string & scopedstrOpenFailure);


} // namespace veru_windows_common
