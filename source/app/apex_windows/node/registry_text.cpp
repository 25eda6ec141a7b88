#include "apex_windows/node/registry_text.h"

#include "veru/string/string.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>

#include <string>


namespace apex_windows
{


   void set_registry_text(::veru_windows::registry::key & key, const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText)
   {

      ::string str(scopedstrText);

      ::wstring wstr(str.c_str(), str.length());

      key.set_value(wstr.c_str(), scopedstrName, REG_SZ, (unsigned int) ((wstr.length() + 1) * sizeof(wchar_t)));

   }


   bool is_single_key_name(const ::string & strName)
   {

      return !strName.is_empty() && std::string(strName.c_str()).find_first_of("\\/") == std::string::npos;

   }


} // namespace apex_windows
