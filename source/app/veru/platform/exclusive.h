#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace veru
{


   // A named single-instance guard; the operating-system nodes make the real ones.
   class exclusive :
      virtual public ::particle
   {
   public:


      // The name of the guarded object.
      ::string m_strName;


      ~exclusive() override;


      // True when another holder already owns the named object.
      virtual bool exclusive_fails();


   };


} // namespace veru
