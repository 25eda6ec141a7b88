#pragma once


#include "veru/collection/pointer_array.h"


namespace filemanager
{


   // What the file manager asks of an object that can act on the items chosen in it.
   class item_action
   {
   public:


      virtual ~item_action();


      // Whether the object can act on these items; none can by default.
      virtual bool can_act_on_items(const ::pointer_array < ::particle > & particleaItem);


   };


} // namespace filemanager
