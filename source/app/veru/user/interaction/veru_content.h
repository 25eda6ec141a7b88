#pragma once


#include "veru/user/interaction/item_container.h"


namespace user
{


   // The element's content items.
   class veru_content :
      virtual public ::item_container
   {
   public:


      veru_content();
      ~veru_content() override;


   };


} // namespace user
