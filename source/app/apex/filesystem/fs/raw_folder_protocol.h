#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"


namespace fs
{


   // A folder protocol served by a component implementation ("dropbox:/…"): the context keeps
   // it under its name and maps the paths below it to real paths.
   class raw_folder_protocol :
      virtual public ::particle
   {
   public:


      virtual ::string protocol_name();
      virtual bool is_protocol_available();
      virtual ::file::path protocol_path(const ::file::path & path);


   };


} // namespace fs
