#pragma once


#include "led_design/panel/WidgetWithBackground.h"


namespace nanoui { class Button; }


namespace Halvern_VestrelPro
{


   // One preset's row of the preset list: its figures, "Clone" and the delete button. The
   // row acts on the preset at its index, which each refresh sets; its figures select
   // nothing and it takes part in no drag.
   class PresetRow :
      public WidgetWithBackground
   {
   public:


      long long m_iIndex = -1;
      ClickableWidget * m_pinfo = nullptr;
      ::nanoui::Button * m_pbuttonClone = nullptr;
      ::nanoui::Button * m_pbuttonDelete = nullptr;


      PresetRow(::nanoui::Widget * pwidgetList, ::Global * pglobal);
      ~PresetRow() override;


      void update(long long iIndex);

      // A copy of the preset, uniquely named, on top of the open project's layers.
      void clone_preset();
      // A stale index deletes nothing; a delete is saved to the autosave file at once.
      void delete_preset();


   };


} // namespace Halvern_VestrelPro
