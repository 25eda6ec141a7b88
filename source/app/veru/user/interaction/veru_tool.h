#pragma once


#include "veru/user/interaction/item_container.h"


namespace user
{


   // The element's items, found by element kind.
   class veru_tool :
      virtual public ::item_container
   {
   public:


      veru_tool();
      ~veru_tool() override;


   };


} // namespace user
