#pragma once


#include "led_design/panel/ScrollList.h"
#include "led_design/panel/WidgetWithBackground.h"


namespace Halvern_VestrelPro
{


   // A row of a right-panel list, in the lists' greys; it acts on the source entry at its
   // item's index, which each fetch of the item sets.
   class ListRow :
      public WidgetWithBackground
   {
   public:


      // Not owning: the item lives in the list's map as long as the list.
      ScrollList::list_item * m_pitem = nullptr;


      ListRow(::nanoui::Widget * pwidgetList, ::Global * pglobal);
      ~ListRow() override;


      long long index() const;


   };


} // namespace Halvern_VestrelPro
