#include "windowing_win32/windowing/calling_thread_window.h"

#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"


namespace windowing_win32
{


   void create_on_calling_thread(::user::interaction * pinteraction, ::windowing::window * pwindow)
   {

      // Its handlers are bound before the window hears anything; a second binding adds none.
      pinteraction->install_message_routing(pinteraction);

      pwindow->initialize(pinteraction);

      pinteraction->exchange_native_window(pwindow);

      try
      {

         pwindow->create_host_window(pinteraction, {});

      }
      catch (...)
      {

         pinteraction->exchange_native_window(nullptr);

         throw;

      }

   }


} // namespace windowing_win32
