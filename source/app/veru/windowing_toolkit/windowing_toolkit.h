#pragma once


#include "veru/string/string_fwd.h"


enum enum_windowing_toolkit : int
{

   e_windowing_toolkit_none = 0,
   e_windowing_toolkit_unknown = 1,
   e_windowing_toolkit_win32 = 2,
   e_windowing_toolkit_gtk3 = 3,
   e_windowing_toolkit_gtk4 = 4,
   e_windowing_toolkit_kde5 = 5,
   e_windowing_toolkit_kde6 = 6,
   e_windowing_toolkit_lxq2 = 7,
   e_windowing_toolkit_lxq1 = 8,
   e_windowing_toolkit_appkit = 9,
   e_windowing_toolkit_uikit = 10,
   e_windowing_toolkit_android = 11,
   e_windowing_toolkit_universal_windows = 12,

};


// The implementation name the windowing components load under; a number outside the
// table throws the plain text "currently unknonw toolkit".
::string windowing_toolkit_name(enum_windowing_toolkit ewindowingtoolkit);


// The process's toolkit; a first reading of "none" chooses and stores win32.
enum_windowing_toolkit current_windowing_toolkit();


// The stored kind as it is (none before the first choice), and its replacement.
enum_windowing_toolkit stored_windowing_toolkit();
void set_windowing_toolkit(enum_windowing_toolkit ewindowingtoolkit);
