#pragma once


#include "veru/file/path.h"
#include "veru/string_array/string_array.h"


namespace file
{


   // The path with an extension from the wanted list (ASCII letters compared without case):
   // one that ends it stays; otherwise a known extension ending it goes, and "." and the first
   // wanted one are appended. Raises when nothing is wanted.
   void set_extension_from_list(::file::path & path, const ::string_array & straWanted, const ::string_array & straKnown);


} // namespace file
