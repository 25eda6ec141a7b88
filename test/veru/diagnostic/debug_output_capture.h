#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <mutex>
#include <string>


// Collects what the calling process writes to the debugger output: the system
// raises a debug-print exception for it, which a first vectored handler sees.
class debug_output_capture
{
public:


   debug_output_capture()
   {

      std::lock_guard lock(mutex());

      text_of_process().clear();

      m_phandler = ::AddVectoredExceptionHandler(1, &on_exception);

   }


   ~debug_output_capture()
   {

      ::RemoveVectoredExceptionHandler(m_phandler);

   }


   std::string text() const
   {

      std::lock_guard lock(mutex());

      return text_of_process();

   }


private:


   void * m_phandler;


   static std::mutex & mutex()
   {

      static std::mutex s_mutex;

      return s_mutex;

   }


   static std::string & text_of_process()
   {

      static std::string s_str;

      return s_str;

   }


   static std::string utf8_from_wide(const wchar_t * pwsz)
   {

      int iBytes = ::WideCharToMultiByte(CP_UTF8, 0, pwsz, -1, nullptr, 0, nullptr, nullptr);

      std::string str((std::size_t) (iBytes > 0 ? iBytes - 1 : 0), '\0');

      if (iBytes > 1)
      {

         ::WideCharToMultiByte(CP_UTF8, 0, pwsz, -1, str.data(), iBytes, nullptr, nullptr);

      }

      return str;

   }


   // The narrow form is in the ANSI code page.
   static std::string utf8_from_ansi(const char * psz)
   {

      int iUnits = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);

      std::wstring wstr((std::size_t) (iUnits > 0 ? iUnits : 1), L'\0');

      ::MultiByteToWideChar(CP_ACP, 0, psz, -1, wstr.data(), iUnits);

      return utf8_from_wide(wstr.c_str());

   }


   // A wide print is followed by a narrow one of the same text where nobody handled the
   // wide one; only the wide one counts once it has been seen.
   static LONG WINAPI on_exception(EXCEPTION_POINTERS * pexceptionpointers)
   {

      auto precord = pexceptionpointers->ExceptionRecord;

      constexpr DWORD DEBUG_PRINT_NARROW = 0x40010006;
      constexpr DWORD DEBUG_PRINT_WIDE = 0x4001000A;

      if (precord->NumberParameters < 2)
      {

         return EXCEPTION_CONTINUE_SEARCH;

      }

      if (precord->ExceptionCode == DEBUG_PRINT_WIDE)
      {

         auto str = utf8_from_wide((const wchar_t *) precord->ExceptionInformation[1]);

         std::lock_guard lock(mutex());

         text_of_process() += str;

         s_bWide = true;

      }
      else if (precord->ExceptionCode == DEBUG_PRINT_NARROW && !s_bWide)
      {

         auto str = utf8_from_ansi((const char *) precord->ExceptionInformation[1]);

         std::lock_guard lock(mutex());

         text_of_process() += str;

      }

      return EXCEPTION_CONTINUE_SEARCH;

   }


   static inline bool s_bWide = false;


};

#endif
