#include "veru/user/frame/user_frame_interaction.h"

#include "veru/factory/construct.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/window.h"


namespace user
{


   ::windowing::icon * frame_interaction::get_icon()
   {

      if (m_picon)
      {

         return m_picon;

      }

      auto pwindow = windowing_window();

      auto pOsIcon = ::is_set(pwindow) ? pwindow->get_os_icon_handle() : nullptr;

      if (!pOsIcon)
      {

         return nullptr;

      }

      ::pointer < ::windowing::icon > picon;

      ::factory::__øconstruct(this, factory_map(), picon);

      picon->attach_os_icon(pOsIcon);

      m_picon = picon;

      return m_picon;

   }


} // namespace user
