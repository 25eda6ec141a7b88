#include "veru_windows_common/international/idn.h"

#include "veru/string/string.h"

#include <windows.h>


namespace windows_common
{


   namespace nano
   {


      namespace idn
      {


         namespace
         {


            using idn_function = int (WINAPI *)(DWORD, LPCWSTR, int, LPWSTR, int);


            // The count of the second call is the length of the result: the buffer holds no NUL.
            ::string converted(idn_function pfunction, const ::scoped_string & scopedstr)
            {

               ::wstring wstr(::string(scopedstr).c_str());

               if (wstr.is_empty())
               {

                  return {};

               }

               auto iLength = pfunction(IDN_RAW_PUNYCODE, (LPCWSTR) wstr.c_str(), (int) wstr.length(), nullptr, 0);

               if (iLength <= 0)
               {

                  return {};

               }

               ::wstring wstrResult;

               auto pwsz = wstrResult.get_buffer(iLength);

               iLength = pfunction(IDN_RAW_PUNYCODE, (LPCWSTR) wstr.c_str(), (int) wstr.length(), (LPWSTR) pwsz, iLength);

               wstrResult.set_length(iLength > 0 ? iLength : 0);

               return ::string(wstrResult.c_str());

            }


         } // namespace


         ::string idn::to_ascii(const ::scoped_string & scopedstrHost)
         {

            return converted(&::IdnToAscii, scopedstrHost);

         }


         ::string idn::to_unicode(const ::scoped_string & scopedstrHost)
         {

            return converted(&::IdnToUnicode, scopedstrHost);

         }


      } // namespace idn


   } // namespace nano


} // namespace windows_common
