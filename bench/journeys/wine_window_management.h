#pragma once

#include <windows.h>

#include <optional>
#include <string>


namespace hand
{


   // Whether Wine's X11 driver manages the program's windows, for the program's next starts.
   // Under Xvfb no window manager answers, and Wine waits up to 2 s at a managed window's hide:
   // a file dialog's call returns that late. Unmanaged, the figures are the program's own; the
   // setting that was there before comes back at the end.
   class wine_window_management
   {
   public:


      std::optional < std::wstring > m_owstrBefore;
      // The first key of the setting's chain that was missing, removed whole at the end.
      std::wstring m_wstrKeyMade;


      wine_window_management();
      ~wine_window_management();
      wine_window_management(const wine_window_management &) = delete;
      wine_window_management & operator = (const wine_window_management &) = delete;

      bool set_managed(bool bManaged);


   };


} // namespace hand
