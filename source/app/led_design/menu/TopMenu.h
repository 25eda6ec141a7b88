#pragma once


#include "veru/collection/pair_map.h"
#include "veru/nanoui/widget.h"
#include "veru/string_array/string_array.h"


class Global;


namespace Halvern_VestrelPro
{


   class TopMenuMain;
   class TopMenuSubmenu;


   // The bar along the top of the main screen: the product title, the section titles and one
   // drop-down per section, all built from the menu definition text.
   class TopMenu :
      public ::nanoui::Widget
   {
   public:


      // The section whose rows after the first are the monitors.
      static constexpr long long LIVE_OUTPUT_SECTION = 4;
      static constexpr int BAR_HEIGHT = 20;


      ::Global * m_pglobal;
      TopMenuMain * m_ptopmenumain = nullptr;
      ::string_array m_straItemText;
      // Walked from the last section to the first.
      ::pair_map < long long, ::pointer < TopMenuSubmenu > > m_mapSubmenu;


      TopMenu(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      TopMenu(::nanoui::Widget * pwidgetParent, ::Global * pglobal, const ::scoped_string & scopedstrMenu);
      ~TopMenu() override;


      // Makes the section's drop-down hidden, or rebuilds the live-output rows of an existing one.
      void createSubmenu(long long iSection);
      // Closes all and opens the section's drop-down at the pointer's x, under the bar.
      void setSubmenu(long long iSection);
      void closeSubmenus();
      bool any_submenu_visible();
      // Whether a visible drop-down's row is at the screen point.
      bool is_over_open_row(const ::point_type < int > & point);
      // The drop-downs, last section first, until one runs the chord.
      bool handle_shortcut(long long iChord);

      // The window system's monitors and the one holding the main window.
      virtual long long monitor_count();
      virtual long long main_window_monitor();

      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      void draw(::nano2d::context * pcontext) override;


   protected:


      void rebuild_live_output_rows(TopMenuSubmenu * psubmenu);


   };


} // namespace Halvern_VestrelPro
