#pragma once


#include "veru/function/function.h"

#include <windows.h>


namespace windows
{


   // The message that runs a procedure, whose callable travels with one reference as lParam,
   // on the thread of the window it is posted to (wParam 0).
   constexpr UINT WM_RUN_PROCEDURE = WM_APP + 876;


   // The class procedure of every framework window class: binds a native window to its object
   // at WM_NCCREATE, runs posted procedures and hands the rest to the object's procedure.
   LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);


} // namespace windows


// Has the window's thread run the procedure.
BOOL post_procedure_to_window(HWND hwnd, const ::function < void() > & procedure);
