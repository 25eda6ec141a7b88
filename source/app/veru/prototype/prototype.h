#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace platform { class system_factory; }


namespace prototype
{


   // The system's prototype object: it holds the system's factory object, taken when it is initialized.
   class prototype :
      virtual public ::particle
   {
   public:


      ::pointer < ::platform::system_factory > m_psystemfactory;


      prototype();
      ~prototype() override;


      // Takes the system's factory object; throws exception when there is no system to give one.
      void on_initialize(long long iA, long long iB, long long iC) override;


   };


} // namespace prototype
