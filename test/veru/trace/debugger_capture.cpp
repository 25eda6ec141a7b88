#include "debugger_capture.h"

#if defined(_WIN32)

// Windows-only: the capture hooks the debug-print exception.
#include <windows.h>

#include <mutex>


namespace
{


   // Raised by OutputDebugStringA, and by OutputDebugStringW through it when no debugger takes the wide form.
   constexpr DWORD DEBUG_PRINT_EXCEPTION = 0x40010006;

   std::mutex g_mutexCapture;

   std::string g_strCaptured;

   void * g_phandler = nullptr;


   LONG CALLBACK on_debug_print(EXCEPTION_POINTERS * pexceptionpointers)
   {

      auto precord = pexceptionpointers->ExceptionRecord;

      if (precord->ExceptionCode == DEBUG_PRINT_EXCEPTION && precord->NumberParameters >= 2)
      {

         auto iLength = (size_t) precord->ExceptionInformation[0];

         auto psz = (const char *) precord->ExceptionInformation[1];

         std::lock_guard < std::mutex > lock(g_mutexCapture);

         // The length counts the terminating NUL.
         g_strCaptured.append(psz, iLength > 0 ? iLength - 1 : 0);

      }

      return EXCEPTION_CONTINUE_SEARCH;

   }


} // namespace


debugger_capture::debugger_capture()
{

   g_strCaptured.clear();

   g_phandler = ::AddVectoredExceptionHandler(1, &on_debug_print);

}


std::string debugger_capture::finish()
{

   if (m_bCapturing)
   {

      ::RemoveVectoredExceptionHandler(g_phandler);

      m_bCapturing = false;

   }

   std::lock_guard < std::mutex > lock(g_mutexCapture);

   return g_strCaptured;

}

#else

#include <gtest/gtest.h>


debugger_capture::debugger_capture()
{

   testing::internal::CaptureStderr();

}


std::string debugger_capture::finish()
{

   if (!m_bCapturing)
   {

      return {};

   }

   m_bCapturing = false;

   return testing::internal::GetCapturedStderr();

}

#endif


debugger_capture::~debugger_capture()
{

   finish();

}
