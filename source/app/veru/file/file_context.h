#pragma once


#include "veru/object/particle.h"
#include "veru/string_array/string_array.h"


class payload;
class memory;
namespace file { class path; }


// The file services of a context: files named by a path payload, read by the path's kind.
class file_context :
   virtual public ::particle
{
public:


   file_context();
   ~file_context() override;


   // The file's lines without their line ends; an empty array when it cannot be read.
   virtual ::string_array lines(const ::payload & payloadFile);

   // The file's bytes; empty when it cannot be read.
   virtual ::memory read_whole_file(const ::file::path & path);


protected:


   // The one place where http and https paths are read. Until the HTTP client (certificate
   // chain and host name checked, no plain-HTTP fallback) reads them, nothing is fetched and
   // the answer is empty.
   virtual ::string_array network_lines(const ::file::path & path);


};
