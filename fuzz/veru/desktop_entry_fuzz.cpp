#include "veru/user/shell/shell_icon_reference.h"

#include <cstddef>
#include <cstdint>
#include <cstring>


namespace
{


   bool is_separator_character(char ch)
   {

      return ch == '/' || ch == '\\';

   }


   // What the icon service may open: never an address, a share or a device path.
   bool names_nothing_remote(const ::string & str)
   {

      const char * psz = str.c_str();

      const long long iLength = str.length();

      if (std::strstr(psz, "://") || (iLength >= 2 && is_separator_character(psz[0]) && is_separator_character(psz[1])))
      {

         return false;

      }

      for (long long i = 0; i < iLength; i++)
      {

         if ((unsigned char) psz[i] < 0x20)
         {

            return false;

         }

      }

      return true;

   }


} // namespace


// A desktop entry's icon value (and a ".aura" file's text) from any bytes; an accepted icon
// reference names only a local file or a theme name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   const ::string strEntry((const char *) pData, (long long) iSize);

   ::string strIcon;

   if (::user::desktop_entry_icon(strEntry, strIcon))
   {

      if (strIcon.length() > strEntry.length())
      {

         __builtin_trap();

      }

      if (::user::icon_reference_kind(strIcon) != ::user::e_icon_reference_refused && !names_nothing_remote(strIcon))
      {

         __builtin_trap();

      }

   }

   if (::user::aura_file_text(strEntry).length() > strEntry.length())
   {

      __builtin_trap();

   }

   return 0;

}
