#pragma once


#include "veru/object/object.h"
#include "veru/string/string.h"


namespace interprocess
{


   // One end of a channel between running instances; the channel name is a window name.
   class base :
      virtual public ::object
   {
   public:


      ::string m_strChannel;


      base();
      ~base() override;


   };


} // namespace interprocess
