#pragma once


#include "veru/string/string_fwd.h"


namespace file { class path; }


// What the logger asks of the operating system to choose where its lines go.
namespace operating_system
{


   // The user's profile folder; empty when the system does not tell it.
   ::file::path user_profile_folder();


   // 0 when the path names an entry (bFolder then says whether it is a folder),
   // else the system's error in Windows numbers (2 file not found, 3 path not found).
   unsigned int file_attributes(const ::scoped_string & scopedstrPath, bool & bFolder);


   bool is_debugger_present();


} // namespace operating_system
