#pragma once


#include "veru/object/particle.h"


class item;
namespace veru { class message; }


namespace user
{


   // What an element keeps about one of its items (one per item holder).
   class item :
      virtual public ::particle
   {
   public:


      // The button-down message of a drag of the item.
      ::pointer < ::veru::message > m_pmessage;
      ::pointer < ::item > m_pitem;
      // The drag client stores the value the item was registered with (2: a window's client area).
      int m_iKind = 1;


      item();
      ~item() override;


   };


} // namespace user
