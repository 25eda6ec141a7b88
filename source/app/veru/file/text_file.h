#pragma once


#include "veru/file/file.h"


namespace file
{


   // A file that can hand over its whole text.
   class text_file :
      public ::file::file
   {
   public:


      text_file();
      ~text_file() override;


      // Appends every line the file's line reading delivers, without separators; answers 0.
      virtual long long read_full_string(::string & str);


   };


} // namespace file
