#pragma once


#include "veru/geometry/rectangle_type.h"


namespace user
{


   // What the docking children of an element share while it repositions its bars: each child
   // takes its band from the rectangle and adds its size to the total.
   class docking_record
   {
   public:


      ::rectangle_i32 m_rectangle;
      ::size_i32 m_sizeTotal;
      bool m_bStretch = false;


   };


} // namespace user
