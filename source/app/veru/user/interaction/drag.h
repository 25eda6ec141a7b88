#pragma once


#include "veru/geometry/point_type.h"
#include "veru/object/particle.h"
#include "veru/user/interaction/enum_cursor.h"


class item;


namespace user
{


   // The state of one drag gesture on one item; the drag client reads and writes it.
   class drag :
      virtual public ::particle
   {
   public:


      ::pointer < ::item > m_pitem;
      bool m_bDrag = false;
      // Where the cursor was at the press, and where the dragged thing was.
      ::point_type < int > m_pointLButtonDown;
      ::point_type < int > m_pointInitial;
      ::enum_cursor m_ecursor = ::e_cursor_unmodified;
      // Set while a move is applied, so that a re-entered move does nothing.
      bool m_bBusy = false;


      drag();
      ~drag() override;


   };


} // namespace user
