#pragma once


namespace windowing_win32
{


   // Whether a window message tells that the system's appearance changed: the colour-set
   // setting ("ImmersiveColorSet"), the visual theme or the system colours.
   bool is_appearance_change_message(unsigned int uMessage, unsigned long long wparam, long long lparam);

   // The system's windowing reads the background colour and the dark mode again, then the
   // system's manager raises its appearance topic for the frames and styles subscribed to it.
   void on_appearance_change_message(unsigned int uMessage, unsigned long long wparam, long long lparam);


} // namespace windowing_win32
