#include "veru/innate_ui/still.h"


namespace innate_ui
{


   still::still() = default;


   still::~still() = default;


   void still::create_icon(::innate_ui::window * pwindowParent)
   {

   }


} // namespace innate_ui
