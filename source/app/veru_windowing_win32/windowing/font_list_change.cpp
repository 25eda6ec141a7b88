#include "veru_windowing_win32/windowing/font_list_change.h"

#include "veru/atom/atom.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/write_text/font_topic.h"


namespace windows
{


   void signal_font_list_changed()
   {

      auto pmanager = dynamic_cast < ::manager * >(::platform::current_system());

      if (!pmanager)
      {

         return;

      }

      pmanager->signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed));

   }


} // namespace windows
