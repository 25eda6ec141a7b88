#include "led_design/menu/TopMenuMain.h"

#include "led_design/menu/TopMenu.h"
#include "led_design/menu/TopMenuSubmenu.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/label.h"


namespace Halvern_VestrelPro
{


   TopMenuMain::TopMenuMain(::Global * pglobal, TopMenu * ptopmenu, const ::string_array & straTitle) :
      ::nanoui::Widget(ptopmenu),
      m_straTitle(straTitle),
      m_ptopmenu(ptopmenu),
      m_pglobal(pglobal)
   {

      m_point = { 6, 0 };

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_middle, { 2, 2, 2, 2 }, 15));

      for (::collection::index i = 0; i < m_straTitle.get_count(); i++)
      {

         auto pitem = new WidgetWithBackground(this, MENU_COLOR_NORMAL, MENU_COLOR_HOVER, MENU_COLOR_CURRENT, pglobal);

         pitem->release();

         pitem->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_start, {}, 0));

         (new ::nanoui::Label(pitem, " " + m_straTitle[i] + " ", "sans"))->release();

         pitem->on_click = ::function_of < bool() >([ptopmenu, i]() { ptopmenu->setSubmenu(i); return true; });

         m_itema.push_back(pitem);

         ptopmenu->createSubmenu(i);

      }

   }


   TopMenuMain::~TopMenuMain()
   {

   }


   void TopMenuMain::set_hover_item(::nanoui::Widget * pwidget)
   {

      if (!m_ptopmenu->any_submenu_visible())
      {

         return;

      }

      for (::collection::index i = 0; i < (::collection::index) m_itema.size(); i++)
      {

         if (m_itema[i] == pwidget)
         {

            m_ptopmenu->setSubmenu(i);

            return;

         }

      }

   }


} // namespace Halvern_VestrelPro
