#pragma once


#include "veru/file/path.h"
#include "veru/string_array/string_array_base.h"


extern template class string_array_base < ::file::path, ::string, 0x2001 >;


namespace file
{


   // The paths of a folder listing or of resources.
   class path_array :
      public ::string_array_base < ::file::path, ::string, 0x2001 >
   {
   public:


      using base_string_array = ::string_array_base < ::file::path, ::string, 0x2001 >;


      path_array() = default;
      path_array(const path_array & patha) : ::subparticle(), ::particle(), base_string_array(patha) {}
      path_array(path_array && patha) noexcept : base_string_array(static_cast < base_string_array && >(patha)) {}


      path_array & operator = (const path_array & patha) { assign(patha); return *this; }
      path_array & operator = (path_array && patha) noexcept { base_string_array::operator = (static_cast < base_string_array && >(patha)); return *this; }


      // Every path becomes the base folder joined with its part relative to its old base.
      virtual void rebase(const ::scoped_string & scopedstrBase);


   };


} // namespace file
