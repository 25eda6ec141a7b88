#pragma once


#include "veru/function/function.h"

#include <windows.h>


namespace windows
{


   // With wParam 0 it wakes a window to run the oldest procedure queued on it. Its parameters
   // carry nothing: a message anyone can post never names code or an object.
   constexpr UINT WM_RUN_PROCEDURE = WM_APP + 876;
   // Runs the procedure another thread sent, named by the token in lParam: a forged token finds
   // nothing.
   constexpr UINT WM_RUN_SENT_PROCEDURE = WM_APP + 877;


   // The class procedure of every framework window class: binds a native window to its object
   // at WM_NCCREATE, runs posted procedures and hands the rest to the object's procedure.
   LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);


   // The module that owns the framework window class.
   HINSTANCE framework_window_module();


   // The name of the framework window class (double clicks, the procedure above), registered on
   // first use; a failed registration throws and is tried again by the next call.
   const wchar_t * framework_window_class();


} // namespace windows


// Has the window's thread run the procedure; false when the window is not a framework window of
// this process or cannot be woken.
BOOL post_procedure_to_window(HWND hwnd, const ::function < void() > & procedure);
