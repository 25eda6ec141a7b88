#pragma once


#include "led_design/panel/ScrollList.h"
#include "led_design/panel/WidgetWithBackground.h"


namespace Halvern_VestrelPro
{


   // A row of a right-panel list, in the lists' greys; it acts on its own layer, wherever that
   // stands in the source now.
   class ListRow :
      public WidgetWithBackground
   {
   public:


      // Not owning: the item lives in the list's map as long as the list.
      ScrollList::list_item * m_pitem = nullptr;


      ListRow(::nanoui::Widget * pwidgetList, ::Global * pglobal);
      ~ListRow() override;


      // -1 once the row's layer has left the source.
      long long index();


   };


} // namespace Halvern_VestrelPro
