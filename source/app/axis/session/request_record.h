#pragma once


#include "veru/object/pointer.h"


class particle;


namespace axis
{


   // A request the axis session completes: whether it was granted, what it refers to and the
   // status the completion leaves.
   class request_record
   {
   public:


      bool m_bGranted = false;
      ::pointer < ::particle > m_pparticle;
      long long m_llStatus = 0;


   };


} // namespace axis
