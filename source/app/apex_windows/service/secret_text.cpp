#include "apex_windows/service/secret_text.h"


namespace apex_windows
{


   void wipe_string(::string & str)
   {

      auto iLength = str.length();

      if (iLength > 0)
      {

         ::SecureZeroMemory(str.get_buffer(iLength), (SIZE_T) iLength);

      }

      str.clear();

   }


   void assign_secret_utf8(::string & str, const wchar_t * pwsz)
   {

      wipe_string(str);

      auto iBytes = ::WideCharToMultiByte(CP_UTF8, 0, pwsz, -1, nullptr, 0, nullptr, nullptr);

      if (iBytes <= 1)
      {

         return;

      }

      auto psz = str.get_buffer(iBytes - 1);

      ::WideCharToMultiByte(CP_UTF8, 0, pwsz, -1, psz, iBytes, nullptr, nullptr);

      str.set_length(iBytes - 1);

   }


} // namespace apex_windows
