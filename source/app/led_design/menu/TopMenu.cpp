#include "led_design/menu/TopMenu.h"

#include "led_design/canvas/MainImpact.h"
#include "led_design/menu/TopMenuMain.h"
#include "led_design/menu/TopMenuSubmenu.h"
#include "led_design/menu/menu_definition.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/screen.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing.h"
#include "veru/windowing/display.h"


namespace
{


   constexpr ::color::color BAR_TITLE_COLOR{ 191, 191, 191, 255 };


   // The display reports monitor rectangles only; the monitors are the indices it answers.
   constexpr long long MONITOR_LIMIT = 64;


   bool menu_monitor_rectangle(long long iMonitor, ::rectangle_i32 & rectangle)
   {

      auto pwindowing = ::veru::windowing::system_windowing_if_any();

      return pwindowing && pwindowing->display() && pwindowing->display()->get_monitor_rectangle(iMonitor, rectangle);

   }


} // namespace


namespace Halvern_VestrelPro
{


   TopMenu::TopMenu(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      TopMenu(pwidgetParent, pglobal, menu_definition_text())
   {

   }


   TopMenu::TopMenu(::nanoui::Widget * pwidgetParent, ::Global * pglobal, const ::scoped_string & scopedstrMenu) :
      ::nanoui::Widget(pwidgetParent),
      m_pglobal(pglobal)
   {

      ::string_array straTitle;

      split_menu_sections(scopedstrMenu, straTitle, m_straItemText);

      m_ptopmenumain = new TopMenuMain(pglobal, this, straTitle);

      m_ptopmenumain->release();

   }


   TopMenu::~TopMenu()
   {

   }


   void TopMenu::createSubmenu(long long iSection)
   {

      auto & psubmenu = m_mapSubmenu[iSection];

      if (!psubmenu)
      {

         psubmenu = ::pointer < TopMenuSubmenu >::adopt(new TopMenuSubmenu(m_pglobal, screen(), m_straItemText[iSection]));

         psubmenu->closeMenu();

         return;

      }

      if (iSection == LIVE_OUTPUT_SECTION)
      {

         rebuild_live_output_rows(psubmenu);

      }

   }


   long long TopMenu::monitor_count()
   {

      ::rectangle_i32 rectangle;

      long long iCount = 0;

      while (iCount < MONITOR_LIMIT && menu_monitor_rectangle(iCount, rectangle))
      {

         iCount++;

      }

      return iCount;

   }


   // The monitor holding the centre of the main window; the first one when none does.
   long long TopMenu::main_window_monitor()
   {

      auto phost = host();

      if (!phost)
      {

         return 0;

      }

      auto rectangleWindow = phost->get_screen_rectangle(::user::e_layout_design);

      const int x = (rectangleWindow.left + rectangleWindow.right) / 2;

      const int y = (rectangleWindow.top + rectangleWindow.bottom) / 2;

      ::rectangle_i32 rectangle;

      for (long long iMonitor = 0; iMonitor < MONITOR_LIMIT && menu_monitor_rectangle(iMonitor, rectangle); iMonitor++)
      {

         if (x >= rectangle.left && x < rectangle.right && y >= rectangle.top && y < rectangle.bottom)
         {

            return iMonitor;

         }

      }

      return 0;

   }


   void TopMenu::rebuild_live_output_rows(TopMenuSubmenu * psubmenu)
   {

      while (psubmenu->m_rowa.size() > 1)
      {

         auto prow = psubmenu->m_rowa.back();

         psubmenu->m_rowa.pop_back();

         psubmenu->remove_child(prow);

      }

      psubmenu->m_labela.clear();

      auto iMain = main_window_monitor();

      auto iCount = monitor_count();

      for (long long iMonitor = 0; iMonitor < iCount; iMonitor++)
      {

         if (iMonitor == iMain)
         {

            continue;

         }

         auto prow = psubmenu->add_row();

         auto plabel = new ::nanoui::Label(prow, "", "sans");

         plabel->release();

         psubmenu->m_labela.push_back(plabel);

         plabel->m_strCaption.format("Live Output to Screen %d", (int) (iMonitor + 1));

         // The bar outlives its drop-downs' rows.
         TopMenu * ptopmenu = this;

         prow->on_click = ::function_of < bool() >([ptopmenu, iMonitor]()
         {

            if (auto pmainscreen = dynamic_cast < MainScreen * >(ptopmenu->screen()))
            {

               pmainscreen->m_pmainimpact->set_live_output_screen(iMonitor);

            }

            ptopmenu->m_mapSubmenu[LIVE_OUTPUT_SECTION]->closeMenu();

            return true;

         });

      }

   }


   void TopMenu::closeSubmenus()
   {

      for (auto & node : m_mapSubmenu)
      {

         if (node.m_value)
         {

            node.m_value->closeMenu();

         }

      }

   }


   bool TopMenu::any_submenu_visible()
   {

      for (auto & node : m_mapSubmenu)
      {

         if (node.m_value && node.m_value->visible())
         {

            return true;

         }

      }

      return false;

   }


   bool TopMenu::is_over_open_row(const ::point_type < int > & point)
   {

      for (auto & node : m_mapSubmenu)
      {

         auto psubmenu = node.m_value.get();

         if (!psubmenu || !psubmenu->visible())
         {

            continue;

         }

         const ::point_type < int > pointInside{ point.x - psubmenu->m_point.x, point.y - psubmenu->m_point.y };

         for (auto prow : psubmenu->m_rowa)
         {

            if (prow->visible() && prow->contains({ pointInside.x - prow->m_point.x, pointInside.y - prow->m_point.y }))
            {

               return true;

            }

         }

      }

      return false;

   }


   bool TopMenu::handle_shortcut(long long iChord)
   {

      for (auto & node : m_mapSubmenu)
      {

         if (node.m_value && node.m_value->handleShortcut(iChord))
         {

            return true;

         }

      }

      return false;

   }


   void TopMenu::setSubmenu(long long iSection)
   {

      closeSubmenus();

      createSubmenu(iSection);

      auto psubmenu = m_mapSubmenu[iSection];

      auto pscreen = screen();

      psubmenu->m_point = { pscreen ? pscreen->m_pointMouse.x : 0, BAR_HEIGHT };

      psubmenu->set_visible(true);

      set_need_layout();

      // Drawn last, above every other widget of the screen.
      psubmenu->bring_to_front();

      psubmenu->set_need_layout();

      psubmenu->set_need_redraw();

      psubmenu->post_redraw();

      set_need_redraw();

   }


   bool TopMenu::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      bool bHandled = ::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

      if (!bHandled && bDown)
      {

         closeSubmenus();

      }

      return bHandled;

   }


   void TopMenu::draw(::nano2d::context * pcontext)
   {

      const float x = (float) m_point.x;

      const float y = (float) m_point.y;

      const float w = (float) m_size.cx;

      pcontext->save();

      pcontext->begin_path();

      pcontext->rect(x, y, w, (float) BAR_HEIGHT);

      pcontext->fill_color(MENU_COLOR_NORMAL);

      pcontext->fill();

      pcontext->restore();

      pcontext->font_face("sans");

      pcontext->font_size(18.0f);

      pcontext->fill_color(BAR_TITLE_COLOR);

      pcontext->text_align(0x12);

      pcontext->text(x + w * 0.5f, y + 10.0f, "Vestrel Pro");

      ::nanoui::Widget::draw(pcontext);

   }


} // namespace Halvern_VestrelPro
