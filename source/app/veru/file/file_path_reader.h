#pragma once


namespace file { class path; }


// Offered by an object that can name a file: a payload holding the object
// converts to this path.
class file_path_reader
{
public:


   virtual ~file_path_reader() = default;


   virtual ::file::path get_file_path() = 0;


};
