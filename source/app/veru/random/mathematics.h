#pragma once


#include "veru/collection/count.h"
#include "veru/matter/matter.h"


class block;


namespace mathematics
{


   class math_os_data;


   // The mathematics department: pi and random bytes and texts from its own source.
   // The randomness is predictable: nothing secret may be drawn from it.
   class mathematics :
      virtual public ::matter
   {
   public:


      double m_dPi;
      float m_fPi;
      ::pointer < ::mathematics::math_os_data > m_pmathosdata;


      mathematics();
      ~mathematics() override;


      // Creates a new source (dropping any earlier one).
      void initialize(::particle * pparticleOwner) override;


      void random(const ::block & block);

      // count characters of 0-9, a-z, A-Z, one random byte each (b % 62).
      ::string random_alphanumeric(::collection::count count);

      // b % 62 as '0'-'9', 'a'-'z', 'A'-'Z'.
      static char alphanumeric_character(unsigned char b);


   };


} // namespace mathematics
