#pragma once


namespace windowing_win32
{


   // The window's own DPI where the system can tell it, else the screen's.
   unsigned int get_dpi_for_window(void * hwnd);
   // The larger of the screen's horizontal and vertical logical DPI; 72 without a screen.
   unsigned int get_screen_dpi();
   bool is_windows_vista_or_later();


} // namespace windowing_win32
