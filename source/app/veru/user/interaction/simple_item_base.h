#pragma once


#include "veru/user/interaction/item_base.h"


namespace user
{


   // The plain holder: keeps a reference to its item.
   class simple_item_base :
      virtual public ::user::item_base
   {
   public:


      ::pointer < ::item > m_pitem;


      simple_item_base();
      ~simple_item_base() override;


      ::item * get_item_of_holder() override;
      void set_item_of_holder(::item * pitem) override;


   };


} // namespace user
