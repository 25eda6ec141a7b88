#include "aura/filemanager/item_action.h"


namespace filemanager
{


   item_action::~item_action() = default;


   bool item_action::can_act_on_items(const ::pointer_array < ::particle > &)
   {

      return false;

   }


} // namespace filemanager
