#include "windowing_win32/windowing/imm_context.h"

#include "veru/text/utf16_to_utf8.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <windows.h>
#include <imm.h>

#include <algorithm>
#include <vector>


namespace windowing_win32
{


   namespace
   {


      // The units before the first surrogate that has no partner.
      long long units_before_unpaired_surrogate(const wchar_t * pwsz, long long cUnit)
      {

         for (long long i = 0; i < cUnit; i++)
         {

            const unsigned int u = (unsigned int) pwsz[i];

            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < cUnit && (unsigned int) pwsz[i + 1] >= 0xDC00 && (unsigned int) pwsz[i + 1] <= 0xDFFF)
            {

               i++;

               continue;

            }

            if (u >= 0xD800 && u <= 0xDFFF)
            {

               return i;

            }

         }

         return cUnit;

      }


   } // namespace


   imm_context::imm_context(::user::interaction * pinteraction) :
      m_pinteraction(pinteraction)
   {

      if (auto hwnd = window_handle())
      {

         m_himc = ::ImmGetContext((HWND) hwnd);

      }

   }


   imm_context::~imm_context()
   {

      if (m_himc)
      {

         ::ImmReleaseContext((HWND) window_handle(), m_himc);

      }

   }


   void * imm_context::window_handle() const
   {

      auto pwindow = m_pinteraction ? m_pinteraction->m_pwindow.m_p : nullptr;

      return ::is_set(pwindow) ? pwindow->native_handle() : nullptr;

   }


   ::string imm_context::get_composition_string(::HIMC__ * himc, int iIndex)
   {

      // A negative size is an error code, not a length.
      const LONG iBytes = ::ImmGetCompositionStringW(himc, (DWORD) iIndex, nullptr, 0);

      if (iBytes <= 0)
      {

         return {};

      }

      std::vector < wchar_t > wcha((std::size_t) iBytes / sizeof(wchar_t) + 1, L'\0');

      const LONG iCopied = ::ImmGetCompositionStringW(himc, (DWORD) iIndex, wcha.data(), (DWORD) iBytes);

      if (iCopied <= 0)
      {

         return {};

      }

      const long long cUnit = units_before_unpaired_surrogate(wcha.data(), std::min < long long >(iCopied, iBytes) / (long long) sizeof(wchar_t));

      const auto cByte = ::utf16_to_utf8_length(wcha.data(), cUnit);

      std::vector < char > cha((std::size_t) std::max < long long >(cByte, 0) + 1, '\0');

      const auto cWritten = ::utf16_to_utf8(cha.data(), wcha.data(), cUnit);

      ::string str;

      str.append(cha.data(), cWritten);

      return str;

   }


} // namespace windowing_win32
