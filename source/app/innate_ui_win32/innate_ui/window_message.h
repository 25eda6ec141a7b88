#pragma once


namespace innate_ui_win32
{


   // Asks the interface's own thread to end its loop. Honoured only as a thread message
   // (no window) on that thread: any process can send it to a window.
   constexpr unsigned int WM_QUIT_INTERFACE_THREAD = 0x8000 + 124;


   // The system menu's "About..." command.
   constexpr unsigned int ABOUT_COMMAND_ID = 123;


} // namespace innate_ui_win32
