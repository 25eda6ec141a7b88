#pragma once


#include "veru/geometry/point_type.h"
#include "veru/message/message.h"


namespace user
{


   // A mouse event and where it happened.
   class mouse :
      virtual public ::message::message
   {
   public:


      // In the window's client coordinates.
      ::point_i32 m_point;
      // In screen coordinates, so that moving a window by it needs no conversion.
      ::point_i32 m_pointAbsolute;


      mouse();
      ~mouse() override;


   };


} // namespace user
