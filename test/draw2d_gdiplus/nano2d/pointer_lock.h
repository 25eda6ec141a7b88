#pragma once

#include <windows.h>


namespace draw2d_gdiplus_test
{


   // The display's one pointer, held by a test that drives a window holding the mouse capture:
   // the display then reports every move of the pointer to that window, so tests of this kind,
   // which put the pointer where their messages say or move it themselves, take turns. A
   // mutex of the Wine prefix.
   class pointer_lock
   {
   public:


      HANDLE m_hmutex = CreateMutexW(nullptr, FALSE, L"vestrel_test_display_pointer");


      pointer_lock() { WaitForSingleObject(m_hmutex, INFINITE); }
      ~pointer_lock() { ReleaseMutex(m_hmutex); CloseHandle(m_hmutex); }
      pointer_lock(const pointer_lock &) = delete;
      pointer_lock & operator = (const pointer_lock &) = delete;


   };


} // namespace draw2d_gdiplus_test
