#pragma once


#include "led_design/panel/ListRow.h"


class app_layer;


namespace Halvern_VestrelPro
{


   // One layer's row of the layer list: its figures, the "Visible" box and the arrows. The
   // row acts on the open project's layer at its index; "up"
   // is a higher index, as the list shows the last layer first.
   class LayerRow :
      public ListRow
   {
   public:


      // The parent is the list: it is the drag group of the row and of its figures.
      LayerRow(::nanoui::Widget * pwidgetList, ::Global * pglobal);
      ~LayerRow() override;


      // After the figures in the item's info grid: the box, a spacer and the two arrows.
      void add_controls(int iIconUp, int iIconDown);
      // The row, its figures and its picture select on a click and reorder on a drag.
      void join_drag_group(ScrollList * plist);

      void select();
      void move_up();
      void move_down();
      void on_visible(bool bChecked);
      // Moves the dragged widget's layer to the entered widget's place; false when nothing moved.
      bool on_drag_over(ClickableWidget * pwidgetEntered, ClickableWidget * pwidgetDragged);


   protected:


      ScrollList * list() const;
      ::pointer < ::app_layer > layer();
      long long layer_count() const;
      // Swaps the layers at the two indices under the frame lock and selects the second.
      void swap_and_select(long long iIndex, long long iOther);
      void select_index(long long iIndex);


   };


} // namespace Halvern_VestrelPro
