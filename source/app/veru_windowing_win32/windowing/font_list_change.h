#pragma once


namespace windows
{


   // Tells the system's manager, when the system is one, that the installed fonts changed:
   // the font enumerations subscribed there list the families again.
   void signal_font_list_changed();


} // namespace windows
