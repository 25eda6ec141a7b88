#pragma once


#include "veru/string/string_fwd.h"


namespace file { class path; }


// What settings files need of the file and system services until those exist:
// whole-file text reading and writing, and the computer's name.
class settings_access
{
public:


   virtual ~settings_access();


   virtual ::string read_text(const ::file::path & path) = 0;
   // Replaces the file's contents.
   virtual void write_text(const ::file::path & path, const ::scoped_string & scopedstrText) = 0;
   // Empty when unknown.
   virtual ::string computer_name() = 0;


};


// Null until the process installs one.
::settings_access * get_settings_access();
void set_settings_access(::settings_access * psettingsaccess);
