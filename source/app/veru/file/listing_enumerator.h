#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


namespace file
{


   class listing;


   // A folder enumerator (the directory services): lists the listing's current
   // folder, or its folder when the current one is empty, and hands every entry
   // to listing::add_enumerated_path, marked as a folder or a file.
   //
   // The two defaults are written over each other, so an enumerator overrides at least one.
   // One that overrides neither raises interface_only instead of recursing without end.
   class enumerator
   {
   public:


      // Lists through enumerate_names: a name ending in "/" is a folder.
      virtual bool enumerate(::file::listing & listing);

      // The names that enumerate finds below the folder, a folder's with "/" after it.
      virtual bool enumerate_names(::string_array & straName, const ::scoped_string & scopedstrFolder, int iKindFlags);


   protected:


      ~enumerator() = default;


   };


} // namespace file
