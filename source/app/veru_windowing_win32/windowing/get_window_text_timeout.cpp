#include "veru_windowing_win32/windowing/get_window_text_timeout.h"

#include "veru/text/utf8_to_utf16.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>


namespace
{


   constexpr UINT g_uWindowTextSendFlags = SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG;

   // The length comes from another window, maybe another process: it sizes no allocation beyond this.
   constexpr DWORD_PTR g_dwWindowTextLengthLimit = 1024 * 1024;


   // A window that answers with 8-bit text leaves it as bytes in the wide buffer.
   std::vector < wchar_t > wide_from_byte_text(const std::vector < wchar_t > & wcha)
   {

      auto psz = reinterpret_cast < const char * >(wcha.data());

      auto iByteCount = (long long) ::strnlen(psz, wcha.size() * sizeof(wchar_t));

      auto iLength = ::utf8_to_utf16_length(psz, iByteCount);

      if (iLength <= 0)
      {

         return { L'\0' };

      }

      std::vector < wchar_t > wchaWide((size_t) iLength + 1);

      ::utf8_to_utf16(wchaWide.data(), psz, iByteCount);

      return wchaWide;

   }


} // namespace


unsigned int window_text_timeout_milliseconds(const ::veru::time & timeTimeout)
{

   // Seconds past the ceiling are refused before they are multiplied: a count of them near the
   // end of 64 bits wraps to a short time-out.
   if (timeTimeout.m_iSecond < 0 || timeTimeout.m_iSecond > 0xFFFFFFFFll / 1000)
   {

      return 0xFFFFFFFFu;

   }

   auto iMilliseconds = timeTimeout.m_iSecond * 1000 + timeTimeout.m_iNanosecond / 1000000;

   if (iMilliseconds < 0 || iMilliseconds > 0xFFFFFFFFll)
   {

      return 0xFFFFFFFFu;

   }

   return (unsigned int) iMilliseconds;

}


::string get_window_text_timeout(::HWND__ * hwnd, const ::veru::time & timeTimeout)
{

   auto uTimeout = ::window_text_timeout_milliseconds(timeTimeout);

   DWORD_PTR dwLength = 0;

   if (!::SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, g_uWindowTextSendFlags, uTimeout, &dwLength) || dwLength == 0)
   {

      return {};

   }

   dwLength = std::min(dwLength, g_dwWindowTextLengthLimit);

   std::vector < wchar_t > wcha((size_t) dwLength + 1, L'\0');

   DWORD_PTR dwCopied = 0;

   if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, (WPARAM) wcha.size(), (LPARAM) wcha.data(), g_uWindowTextSendFlags, uTimeout, &dwCopied))
   {

      return {};

   }

   wcha.back() = L'\0';

   // What was copied decides, not what was announced: a window may announce more than it has.
   if (::wcslen(wcha.data()) < std::min((size_t) dwCopied, wcha.size() - 1))
   {

      wcha = wide_from_byte_text(wcha);

   }

   ::string str;

   str.assign_from_wide(wcha.data(), (long long) ::wcslen(wcha.data()));

   return str;

}
