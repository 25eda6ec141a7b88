#include "windowing_win32/user/copydesk.h"

#include "veru/exception/exception.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"

#include <windows.h>

#include <cstring>
#include <vector>


namespace windowing_win32
{


   namespace
   {


      // Another program may hold the clipboard for a moment.
      bool open_clipboard()
      {

         for (int i = 0; i < 10; i++)
         {

            if (::OpenClipboard(nullptr))
            {

               return true;

            }

            ::Sleep(5);

         }

         return false;

      }


      void close_clipboard()
      {

         if (!::CloseClipboard())
         {

            throw ::exception(::error_failed);

         }

      }


      bool set_clipboard_bytes(unsigned int uFormat, const void * p, ::std::size_t iSize)
      {

         HGLOBAL hglobal = ::GlobalAlloc(GMEM_MOVEABLE, iSize);

         if (!hglobal)
         {

            return false;

         }

         ::memcpy(::GlobalLock(hglobal), p, iSize);

         ::GlobalUnlock(hglobal);

         if (!::SetClipboardData(uFormat, hglobal))
         {

            ::GlobalFree(hglobal);

            return false;

         }

         return true;

      }


   } // namespace


   copydesk::copydesk() = default;


   copydesk::~copydesk() = default;


   bool copydesk::_set_plain_text(const ::string & str)
   {

      const long long iUnits = utf8_to_utf16_length(str.begin(), str.length());

      ::std::vector < wd16_character > wide((::std::size_t) iUnits + 1);

      utf8_to_utf16(wide.data(), str.begin(), str.length());

      if (!open_clipboard())
      {

         return false;

      }

      ::EmptyClipboard();

      const bool bWide = set_clipboard_bytes(CF_UNICODETEXT, wide.data(), wide.size() * sizeof(wd16_character));

      ::std::vector < char > bytes(str.begin(), str.begin() + str.length());

      bytes.push_back('\0');

      const bool bBytes = set_clipboard_bytes(CF_TEXT, bytes.data(), bytes.size());

      close_clipboard();

      return bWide && bBytes;

   }


   bool copydesk::_get_plain_text(::string & str)
   {

      if (!open_clipboard())
      {

         return false;

      }

      bool bFound = false;

      if (HANDLE hWide = ::GetClipboardData(CF_UNICODETEXT))
      {

         auto pwide = (const wd16_character *) ::GlobalLock(hWide);

         if (pwide)
         {

            const long long iLength = utf16_to_utf8_length(pwide, -1);

            ::std::vector < char > bytes((::std::size_t) iLength + 1);

            utf16_to_utf8(bytes.data(), pwide, -1);

            str = ::string(bytes.data(), iLength);

            bFound = true;

            ::GlobalUnlock(hWide);

         }

      }
      else if (HANDLE hBytes = ::GetClipboardData(CF_TEXT))
      {

         if (auto psz = (const char *) ::GlobalLock(hBytes))
         {

            str = ::string(psz, (long long) ::strlen(psz));

            bFound = true;

            ::GlobalUnlock(hBytes);

         }

      }

      close_clipboard();

      return bFound;

   }


} // namespace windowing_win32
