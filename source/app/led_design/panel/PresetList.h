#pragma once


#include "led_design/panel/RightPanelList.h"
#include "led_design/panel/ScrollList.h"


namespace nanoui { class Button; }


// The scroll list over the preset collection.
class W_PresetScrollList :
   public ::Halvern_VestrelPro::ScrollList
{
public:


   W_PresetScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~W_PresetScrollList() override;


   ::pointer < ::Halvern_VestrelPro::ListRow > new_row() override;
   void finish_new(list_item * pitem, long long iIndex) override;
   void update(list_item * pitem, long long iIndex) override;


};


namespace Halvern_VestrelPro
{


   // The presets panel: loading, saving and adding presets over the list of presets.
   class PresetList :
      public ::Halvern_VestrelPro::RightPanelList
   {
   public:


      ::nanoui::Button * m_pbuttonLoad = nullptr;
      ::nanoui::Button * m_pbuttonSave = nullptr;
      ::nanoui::Button * m_pbuttonAdd = nullptr;


      PresetList(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~PresetList() override;


   };


} // namespace Halvern_VestrelPro
