#pragma once


#include "led_design/panel/ListRow.h"


namespace Halvern_VestrelPro
{


   // One preset's row of the preset list: its figures, "Clone" and the delete button. The
   // row acts on the preset at its index; its figures select
   // nothing and it takes part in no drag.
   class PresetRow :
      public ListRow
   {
   public:


      PresetRow(::nanoui::Widget * pwidgetList, ::Global * pglobal);
      ~PresetRow() override;


      // After the figures in the item's info grid: "Clone" and "-".
      void add_controls();

      // A copy of the preset, uniquely named, on top of the open project's layers.
      void clone_preset();
      // A stale index deletes nothing; a delete is saved to the autosave file at once.
      void delete_preset();


   };


} // namespace Halvern_VestrelPro
