#pragma once


#include "veru/geometry/size_type.h"


namespace image
{


   // A view of 32-bit premultiplied pixels that someone else owns.
   class pixmap
   {
   public:


      ::size_type < int > m_size;
      ::size_type < int > m_sizeRaw;
      int m_iScan = 0;
      unsigned int * m_pimage32 = nullptr;


   };


} // namespace image
