#pragma once


#include "led_design/settings/SettingsBaseWindow.h"
#include "veru/color/color.h"

#include <mutex>
#include <utility>
#include <vector>


namespace nanoui { class Button; class ColorPicker; }


// The tool window of the screen layer's cabinet colours: one row per colour, the cabinet
// colour beside its tint, with "Add" and "Delete" above. Rows are made on demand and never
// destroyed: a hidden row keeps its colours for when it comes back.
class SettingsBoxesColors :
   public ::SettingsBaseWindow
{
public:


   class ControlBox :
      public ::nanoui::Widget
   {
   public:


      // Not owning: the widget tree holds them.
      ::nanoui::Button * m_pbuttonAdd = nullptr;
      ::nanoui::Button * m_pbuttonDelete = nullptr;


      explicit ControlBox(::nanoui::Widget * pwidgetParent);
      ~ControlBox() override;


   };


   class ColorGrid :
      public ::nanoui::Widget
   {
   public:


      // Cabinet colour and tint pickers of every row ever made, in row order; not owning.
      std::vector < std::pair < ::nanoui::ColorPicker *, ::nanoui::ColorPicker * > > m_pickera;
      // The two colours each row was last given (made, reloaded or chosen in its pop-up),
      // which the lists are written from: an open pop-up keeps its picker's face as it was.
      std::vector < std::pair < ::color::color, ::color::color > > m_colorpaira;


      explicit ColorGrid(::nanoui::Widget * pwidgetParent);
      ~ColorGrid() override;


   };


   // Not owning: the widget tree holds them.
   ControlBox * m_pcontrolbox = nullptr;
   ColorGrid * m_pcolorgrid = nullptr;
   long long m_iColorCount = 0;
   // Held while the cabinet colours are written.
   std::mutex m_mutexBoxColors;


   SettingsBoxesColors(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~SettingsBoxesColors() override;


   // Shows the layer's lists and writes them back from the pickers: alpha 255, tints cut or
   // filled to the colours' count.
   void update_from_layer(::boxes_layer * player) override;
   // The row's pickers, making every missing row below the count; throws outside it.
   std::pair < ::nanoui::ColorPicker *, ::nanoui::ColorPicker * > color_picker_pair(int iRow);
   void update_visibility();
   // The list from the pickers, with the colour at row iRow (-1 for none).
   void write_box_colors(int iRow, const ::color::color & color);
   void write_tint_colors(int iRow, const ::color::color & color);


protected:


   enum enum_list
   {
      e_list_box,
      e_list_tint,
   };

   // A write that changes nothing leaves the layer unmarked.
   void write_colors(enum_list elist, int iRow, const ::color::color & color);
   // A colour chosen in a row's pop-up: the row keeps it, and its list is written.
   void choose_color(enum_list elist, int iRow, const ::color::hls & hls);


};


// Row k's cabinet colour when the window makes it: a table of six, repeated.
::color::color default_box_color(long long iRow);
// The cabinet colour lightened by 0.45.
::color::color default_tint_color(const ::color::color & colorBox);
