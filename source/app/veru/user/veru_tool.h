#pragma once


#include "veru/user/item_container.h"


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
