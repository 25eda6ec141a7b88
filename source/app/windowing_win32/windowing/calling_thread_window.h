#pragma once


namespace user { class interaction; }
namespace windowing { class window; }


namespace windowing_win32
{


   // Makes the interaction's native window through the given window object on the calling
   // thread, the interaction's handlers bound first; on failure the interaction keeps no
   // window object and the exception goes on.
   void create_on_calling_thread(::user::interaction * pinteraction, ::windowing::window * pwindow);


} // namespace windowing_win32
