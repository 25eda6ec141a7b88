#pragma once


#include "veru/collection/pair_map.h"
#include "veru/color/color.h"
#include "veru/function/function.h"
#include "veru/nanoui/widget.h"
#include "veru/string_array/string_array.h"

#include <vector>


class Global;
namespace nanoui { class Label; }


namespace Halvern_VestrelPro
{


   class WidgetWithBackground;


   // The menus' greys: background and normal rows, the row under the pointer, the current row.
   constexpr ::color::color MENU_COLOR_NORMAL{ 38, 38, 38, 255 };
   constexpr ::color::color MENU_COLOR_HOVER{ 63, 63, 63, 255 };
   constexpr ::color::color MENU_COLOR_CURRENT{ 127, 127, 127, 255 };


   // The drop-down of one menu section: a row per item line, and the command table that
   // runs a row's caption when it is clicked or its shortcut pressed.
   class TopMenuSubmenu :
      public ::nanoui::Widget
   {
   public:


      ::Global * m_pglobal;
      ::string_array m_straCaption;
      ::pair_map < ::string, ::function < void() > > m_mapCommand;
      // The captions whose commands ask for what they change themselves: the main screen is
      // not reloaded after them.
      ::string_array m_straDrawnByCommand;
      std::vector < WidgetWithBackground * > m_rowa;
      // The labels of the rows the bar generates.
      std::vector < ::nanoui::Label * > m_labela;


      TopMenuSubmenu(::Global * pglobal, ::nanoui::Widget * pwidgetParent, const ::scoped_string & scopedstrItems);
      ~TopMenuSubmenu() override;


      // A row in the menu's colours and layout, without caption or command.
      WidgetWithBackground * add_row();

      // Hides a shown drop-down and asks for its rectangle.
      void closeMenu();
      // Its rows are laid out while a frame is drawn, after that frame's area to paint was
      // fixed: when shown, the old and the new rectangle are painted again, else rows added
      // since the last layout stay unseen until another opening.
      void set_size(const ::size_type < int > & size) override;
      // Runs the first row whose shortcut is the chord; either key of a modifier counts.
      bool handleShortcut(long long iChord);
      // Writes the row's id, closes, runs the caption's command and refreshes the main screen
      // unless the command draws what it changed itself.
      bool run_row(::collection::index iRow);

      void draw(::nano2d::context * pcontext) override;

      // Asks for a picture and adds it as a new picture layer first in the list.
      static void addImageLayer(::Global * pglobal);
      // Left and right flags of a modifier stand for the whole modifier.
      static bool chords_match(long long iChordA, long long iChordB);


   protected:


      void add_item_row(const ::scoped_string & scopedstrLine);
      void fill_command_table();
      void reload_main_screen();
      // The same, unless the row's command draws what it changed itself.
      void reload_main_screen_after(::collection::index iRow);


   };


} // namespace Halvern_VestrelPro
