#include "veru/text/code_page.h"

#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"
#include "veru/text/multibyte_to_wide.h"


::wstring wstring_from_code_page(unsigned int uCodePage, const ::scoped_string & scopedstr)
{

   long long iByteCount = scopedstr.length();

   if (iByteCount > 0x7FFFFFFF)
   {

      throw_exception(error_too_large);

   }

   int iUnits = operating_system::multibyte_to_wide(uCodePage, scopedstr.begin(), (int) iByteCount, nullptr, 0);

   ::wstring wstr;

   if (iUnits <= 0)
   {

      return wstr;

   }

   wd16_character * pBuffer = wstr.get_buffer_for_overwrite(iUnits);

   int iWritten = operating_system::multibyte_to_wide(uCodePage, scopedstr.begin(), (int) iByteCount, pBuffer, iUnits + 1);

   if (iWritten != iUnits)
   {

      return {};

   }

   wstr.set_length(iUnits);

   return wstr;

}
