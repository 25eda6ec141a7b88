#include "led_design/shell/MainScreen.h"

#include "led_design/document/Global.h"
#include "led_design/menu/TopMenu.h"
#include "led_design/menu/web_address.h"
#include "led_design/settings/About.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/user/input/enum_key.h"


namespace Halvern_VestrelPro
{


   void MainScreen::create_top_menu()
   {

      m_strWebsite = MAKER_WEB_ADDRESS;

      m_ptopmenu = ::pointer < TopMenu >::adopt(new TopMenu(this, m_pglobal));

   }


   bool MainScreen::menu_key_event(long long iKey, int iAction, long long iModifiers)
   {

      if (!m_ptopmenu || iAction != 256)
      {

         return false;

      }

      if (iKey == ::user::e_key_escape)
      {

         m_ptopmenu->closeSubmenus();

         return false;

      }

      // The host reports no modifiers with a key; the held ones are the controller's.
      const long long iChord = iKey | iModifiers | (long long) m_pglobal->m_uKeysDown;

      return m_ptopmenu->handle_shortcut(iChord);

   }


   bool MainScreen::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      // The add-layer menu opens where the last button went down or up.
      m_pointLastMouseButton = point;

      if (bDown && m_ptopmenu && m_ptopmenu->any_submenu_visible() && !m_ptopmenu->is_over_open_row(point))
      {

         m_ptopmenu->closeSubmenus();

         return true;

      }

      return ::nanoui::Screen::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

   }


   bool MainScreen::open_website()
   {

      if (!is_web_address(m_strWebsite))
      {

         return false;

      }

      auto psystem = ::platform::current_system();

      if (!psystem || !psystem->node())
      {

         return false;

      }

      psystem->node()->open_link(m_strWebsite, "", "");

      return true;

   }


} // namespace Halvern_VestrelPro
