#include "node_windows/node/veru_windows_node.h"

#include "veru/exception/exception.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>


namespace veru_windows
{


   namespace
   {


      constexpr const char * CODE_PAGE_KEY = "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";

      constexpr const char * UTF8_CODE_PAGE = "65001";

      // The ANSI, the OEM and the Mac code page, in the order they are checked and written.
      constexpr const char * CODE_PAGE_VALUES[] = { "ACP", "OEMCP", "MACCP" };


   } // namespace


   bool node::is_utf8_code_page()
   {

      ::veru_windows::registry::key key;

      if (!key.open(HKEY_LOCAL_MACHINE, CODE_PAGE_KEY, false))
      {

         return false;

      }

      for (auto pszValue : CODE_PAGE_VALUES)
      {

         ::string str;

         if (!key.get_string(pszValue, str) || str != UTF8_CODE_PAGE)
         {

            return false;

         }

      }

      return true;

   }


   ::e_status node::set_utf8_code_page()
   {

      ::veru_windows::registry::key key;

      if (!key.open(HKEY_LOCAL_MACHINE, CODE_PAGE_KEY, true))
      {

         return ::error_failed;

      }

      try
      {

         for (auto pszValue : CODE_PAGE_VALUES)
         {

            key.set_string(pszValue, UTF8_CODE_PAGE, REG_SZ);

         }

      }
      catch (const ::exception &)
      {

         return ::error_failed;

      }

      return ::error_code_page_changed;

   }


   ::e_status node::ensure_utf8_code_page()
   {

      if (is_utf8_code_page())
      {

         return ::success;

      }

      return set_utf8_code_page();

   }


} // namespace veru_windows
