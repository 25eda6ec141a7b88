#pragma once


namespace file { class path; class path_array; }


namespace operating_system
{


   // The folder of the running program's own file, with its trailing separator; empty when unknown.
   ::file::path program_folder();


   // The folder's entries but "." and "..", each the folder joined with the entry's name and
   // flagged as a folder or a file; empty when the folder cannot be read.
   ::file::path_array folder_entries(const ::file::path & pathFolder);


} // namespace operating_system
