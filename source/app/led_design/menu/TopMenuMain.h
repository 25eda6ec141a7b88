#pragma once


#include "veru/nanoui/widget.h"
#include "veru/string_array/string_array.h"

#include <vector>


class Global;


namespace Halvern_VestrelPro
{


   class TopMenu;
   class WidgetWithBackground;


   // The row of section titles in the bar; a title's index is its section.
   class TopMenuMain :
      public ::nanoui::Widget
   {
   public:


      ::string_array m_straTitle;
      TopMenu * m_ptopmenu;
      ::Global * m_pglobal;
      std::vector < WidgetWithBackground * > m_itema;


      TopMenuMain(::Global * pglobal, TopMenu * ptopmenu, const ::string_array & straTitle);
      ~TopMenuMain() override;


      // While a drop-down is open, entering another title opens that section's instead.
      void set_hover_item(::nanoui::Widget * pwidget) override;


   };


} // namespace Halvern_VestrelPro
