#include "led_design/menu/TopMenuSubmenu.h"

#include "led_design/document/Global.h"
#include "led_design/menu/menu_definition.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/label.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/input/key_shortcut.h"

#include <cstdio>


namespace
{


   // Each modifier pair with either flag set becomes the whole pair.
   long long folded_chord(long long iChord)
   {

      const long long iaPair[] = { ::user::e_key_shift, ::user::e_key_control, ::user::e_key_alt, ::user::e_key_command };

      for (auto iPair : iaPair)
      {

         if (iChord & iPair)
         {

            iChord |= iPair;

         }

      }

      return iChord;

   }


   // The main keyboard's keys that type "+" (with Shift, or "=" without) and "-" run the rows
   // written with "+" and "-", as the keypad's keys do.
   long long typed_sign_chord(long long iChord)
   {

      const long long iKey = iChord & 0xffffffffll;

      const long long iModifiers = iChord & ~0xffffffffll;

      if (iKey == ::user::e_key_second_plus)
      {

         return (iModifiers & ~(long long) ::user::e_key_shift) | ::user::e_key_plus;

      }

      if (iKey == ::user::e_key_second_minus)
      {

         return iModifiers | ::user::e_key_minus;

      }

      return iChord;

   }


} // namespace


namespace Halvern_VestrelPro
{


   TopMenuSubmenu::TopMenuSubmenu(::Global * pglobal, ::nanoui::Widget * pwidgetParent, const ::scoped_string & scopedstrItems) :
      ::nanoui::Widget(pwidgetParent),
      m_pglobal(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_start, {}, 0));

      for (auto & strLine : menu_text_lines(scopedstrItems))
      {

         add_item_row(strLine);

      }

      fill_command_table();

   }


   TopMenuSubmenu::~TopMenuSubmenu()
   {

   }


   WidgetWithBackground * TopMenuSubmenu::add_row()
   {

      auto prow = new WidgetWithBackground(this, MENU_COLOR_NORMAL, MENU_COLOR_HOVER, MENU_COLOR_CURRENT, m_pglobal);

      prow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_start, { 2, 2, 2, 2 }, 0));

      m_rowa.push_back(prow);

      // The parent's list holds the row from here on.
      prow->release();

      return prow;

   }


   void TopMenuSubmenu::add_item_row(const ::scoped_string & scopedstrLine)
   {

      auto line = split_menu_item_line(scopedstrLine);

      auto iRow = (::collection::index) m_straCaption.get_count();

      m_straCaption.add(line.m_strCaption);

      auto prow = add_row();

      prow->m_strCaption = line.m_strCaption;

      prow->m_strTooltip = line.m_strTooltip;

      prow->m_strShortcut = line.m_strShortcut;

      prow->m_strShortcut.make_upper();

      (new ::nanoui::Label(prow, line.m_strCaption, "sans"))->release();

      if (!line.m_strShortcut.is_empty())
      {

         ::string strLabel;

         strLabel.format(" [%s]", line.m_strShortcut.c_str());

         (new ::nanoui::Label(prow, strLabel, "sans"))->release();

      }

      prow->on_click = ::function_of < bool() >([this, iRow]() { return run_row(iRow); });

   }


   void TopMenuSubmenu::closeMenu()
   {

      // Hidden already, as around a shortcut's command: nothing on the screen changes.
      if (!visible())
      {

         return;

      }

      set_visible(false);

      set_need_redraw();

      post_redraw();

   }


   void TopMenuSubmenu::set_size(const ::size_type < int > & size)
   {

      if (size.cx == m_size.cx && size.cy == m_size.cy)
      {

         return;

      }

      const bool bShown = visible();

      if (bShown)
      {

         set_need_redraw();

      }

      ::nanoui::Widget::set_size(size);

      if (bShown)
      {

         set_need_redraw();

         post_redraw();

      }

   }


   void TopMenuSubmenu::reload_main_screen()
   {

      if (m_pglobal && m_pglobal->m_pmainscreen)
      {

         m_pglobal->m_pmainscreen->reload_all();

      }

   }


   void TopMenuSubmenu::reload_main_screen_after(::collection::index iRow)
   {

      if (m_straDrawnByCommand.find_first(m_straCaption[iRow]) < 0)
      {

         reload_main_screen();

      }

   }


   bool TopMenuSubmenu::run_row(::collection::index iRow)
   {

      std::printf("Submenu clicked, id: %lld", (long long) iRow);

      std::fflush(stdout);

      closeMenu();

      ::function < void() > command;

      if (m_mapCommand.lookup(m_straCaption[iRow], command))
      {

         command();

         reload_main_screen_after(iRow);

      }

      closeMenu();

      return true;

   }


   bool TopMenuSubmenu::chords_match(long long iChordA, long long iChordB)
   {

      iChordA = typed_sign_chord(iChordA);

      iChordB = typed_sign_chord(iChordB);

      return (iChordA & 0xffffffffll) == (iChordB & 0xffffffffll) && folded_chord(iChordA) == folded_chord(iChordB);

   }


   bool TopMenuSubmenu::handleShortcut(long long iChord)
   {

      for (::collection::index iRow = 0; iRow < (::collection::index) m_rowa.size(); iRow++)
      {

         auto & strShortcut = m_rowa[iRow]->m_strShortcut;

         if (strShortcut.is_empty())
         {

            continue;

         }

         const long long iChordRow = ::parse_key_shortcut(strShortcut);

         // A shortcut naming no key the keyboard has would run at the bare press of its
         // modifiers, the first key of every other shortcut.
         if ((iChordRow & 0xffffffffll) == ::user::e_key_none || !chords_match(iChord, iChordRow))
         {

            continue;

         }

         run_row(iRow);

         reload_main_screen_after(iRow);

         return true;

      }

      return false;

   }


   void TopMenuSubmenu::draw(::nano2d::context * pcontext)
   {

      pcontext->begin_path();

      pcontext->fill_color(MENU_COLOR_NORMAL);

      pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);

      pcontext->fill();

      ::nanoui::Widget::draw(pcontext);

   }


} // namespace Halvern_VestrelPro
