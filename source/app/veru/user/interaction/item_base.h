#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


class item;


namespace user
{


   class item;


   // Holds one item and asks it for its text, number and object on its own behalf.
   class item_base :
      virtual public ::particle
   {
   public:


      // The element's record of the held item; made by the element container on first need.
      ::pointer < ::user::item > m_puseritem;


      item_base();
      ~item_base() override;


      virtual ::item * get_item_of_holder() = 0;
      virtual void set_item_of_holder(::item * pitem) = 0;
      virtual ::string get_item_text();
      virtual long long get_item_number();
      virtual ::particle * get_item_object();


   };


} // namespace user
