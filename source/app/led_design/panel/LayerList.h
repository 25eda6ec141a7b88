#pragma once


#include "led_design/panel/RightPanelList.h"
#include "led_design/panel/ScrollList.h"


namespace nanoui { class Button; class CheckBox; }


// The scroll list over the open project's layers.
class W_LayerScrollList :
   public ::Halvern_VestrelPro::ScrollList
{
public:


   W_LayerScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~W_LayerScrollList() override;


   ::pointer < ::Halvern_VestrelPro::ListRow > new_row() override;
   void finish_new(list_item * pitem, long long iIndex) override;
   void update(list_item * pitem, long long iIndex) override;
   void on_init_contained_item(list_item * pitem, long long iIndex) override;
   // The row of the open project's current layer, once it has one.
   ::nanoui::Widget * current_item() override;


};


namespace Halvern_VestrelPro
{


   // The layers panel: the layer commands in the toolbar over the list of layers.
   class LayerList :
      public ::Halvern_VestrelPro::RightPanelList
   {
   public:


      ::nanoui::Button * m_pbuttonClone = nullptr;
      ::nanoui::Button * m_pbuttonAdd = nullptr;
      ::nanoui::Button * m_pbuttonDelete = nullptr;
      // Frames are built with every layer but the current one transparent while checked.
      ::pointer < ::nanoui::CheckBox > m_pcheckboxDrawCurrentOnly;


      LayerList(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~LayerList() override;


      ::nanoui::Button * add_tool_button(const ::string & strCaption, const ::string & strTooltip);
      void open_add_layer_menu();
      void on_draw_current_only(bool bChecked);


   };


} // namespace Halvern_VestrelPro
