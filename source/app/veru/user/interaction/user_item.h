#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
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
      // What the last hit test of the item saw: the pointer in host and in client coordinates.
      ::point_i32 m_pointHost{};
      ::point_i32 m_pointCurrent{};
      // Where the item answers the pointer, in client coordinates; an item with a shape answers
      // through it instead (no shapes are hit here).
      ::rectangle_type < double > m_rectangle{};
      bool m_bShape = false;


      item();
      ~item() override;


   };


} // namespace user
