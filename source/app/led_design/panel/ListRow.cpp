#include "led_design/panel/ListRow.h"


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr ::color::color ROW_NORMAL_COLOR{ 0x1d, 0x1d, 0x1d, 255 };
      constexpr ::color::color ROW_HOVER_COLOR{ 0x33, 0x33, 0x33, 255 };
      constexpr ::color::color ROW_CURRENT_COLOR{ 0x7f, 0x7f, 0x7f, 255 };


   } // namespace


   ListRow::ListRow(::nanoui::Widget * pwidgetList, ::Global * pglobal) :
      WidgetWithBackground(pwidgetList, ROW_NORMAL_COLOR, ROW_HOVER_COLOR, ROW_CURRENT_COLOR, pglobal)
   {

   }


   ListRow::~ListRow() = default;


   long long ListRow::index()
   {

      // Where the row's layer stands now, not where the last refresh found it: a command or a
      // click since then may have moved or removed it, and the row acts on its own layer.
      auto plist = dynamic_cast < ScrollList * >(m_pwidgetParent.get());

      return plist ? plist->index_of_widget(this) : -1;

   }


} // namespace Halvern_VestrelPro
