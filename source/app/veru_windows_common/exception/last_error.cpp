#include "veru/exception/last_error.h"

#include "veru/string/string.h"

#include <windows.h>


namespace operating_system
{


   unsigned int last_error()
   {

      return (unsigned int) ::GetLastError();

   }


   ::string last_error_message(unsigned int uError)
   {

      wchar_t * pwsz = nullptr;

      auto dwLength = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, uError, 0, (wchar_t *) &pwsz, 256, nullptr);

      if (!pwsz)
      {

         return {};

      }

      ::string str;

      if (dwLength > 0)
      {

         str = ::string(pwsz, (long long) dwLength);

      }

      ::LocalFree(pwsz);

      return str;

   }


} // namespace operating_system
