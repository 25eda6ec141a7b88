#pragma once


#include "veru/object/particle.h"
#include "veru/string_array/string_array_fwd.h"


namespace apex
{


   // The file types an application opens: the extensions and, at the same index, their MIME types.
   class file_associations :
      virtual public ::particle
   {
   public:


      virtual void list_file_associations(::string_array & straExtension, ::string_array & straMimeType) = 0;


   };


} // namespace apex
