#pragma once

#include "veru/networking/networking.h"


namespace apex_test
{


   // The networking component of these tests; while the switch is off it registers nothing, as a
   // component without the implementation does.
   class test_networking :
      public ::networking::networking
   {
   public:

      static inline int s_iInitializations = 0;

      void initialize(::particle * pparticleOwner) override
      {
         s_iInitializations++;
         ::networking::networking::initialize(pparticleOwner);
      }

   };


   extern bool g_bNetworkingImplemented;


} // namespace apex_test
