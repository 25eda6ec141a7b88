#pragma once


#include "led_design/panel/WidgetWithBackground.h"


class CheckboxWithFocus;
class app_layer;
namespace nanoui { class Button; }


namespace Halvern_VestrelPro
{


   // One layer's row of the layer list: its figures, the "Visible" box and the arrows. The
   // row acts on the open project's layer at its index, which each refresh sets; "up" is a
   // higher index, as the list shows the last layer first.
   class LayerRow :
      public WidgetWithBackground
   {
   public:


      long long m_iIndex = -1;
      ClickableWidget * m_pinfo = nullptr;
      CheckboxWithFocus * m_pcheckboxVisible = nullptr;
      ::nanoui::Button * m_pbuttonUp = nullptr;
      ::nanoui::Button * m_pbuttonDown = nullptr;


      // The parent is the list: it is the drag group of the row and of its figures.
      LayerRow(::nanoui::Widget * pwidgetList, ::Global * pglobal);
      ~LayerRow() override;


      // The box follows the layer's hidden flag without running its callback.
      void update(long long iIndex);

      void select();
      void move_up();
      void move_down();
      void on_visible(bool bChecked);
      // Moves the dragged row's layer to the entered row's place; false when nothing moved.
      bool on_drag_over(ClickableWidget * pwidgetEntered, ClickableWidget * pwidgetDragged);

      // The row that holds the widget (the row itself or a widget inside it), or null.
      static LayerRow * row_of(::nanoui::Widget * pwidget);


   protected:


      ::pointer < ::app_layer > layer() const;
      long long layer_count() const;
      // Swaps the layers at the two indices under the frame lock and selects the second.
      void swap_and_select(long long iIndex, long long iOther);
      void select_index(long long iIndex);


   };


} // namespace Halvern_VestrelPro
