#pragma once


#include "veru/string/string_fwd.h"


namespace veru_windows { namespace registry { class key; } }


namespace apex_windows
{


   // A REG_SZ value stored as UTF-16 with its terminating NUL counted in the size, as every
   // text the shell node writes; throws as the key's writes do.
   void set_registry_text(::veru_windows::registry::key & key, const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText);

   // A name that becomes one key of a registry path: a separator would reach another key.
   bool is_single_key_name(const ::string & strName);


} // namespace apex_windows
