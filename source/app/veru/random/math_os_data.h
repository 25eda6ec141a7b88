#pragma once


#include "veru/matter/matter.h"
#include "veru/random/mt19937.h"


struct critical_section;
class block;


namespace mathematics
{


   // The shared pseudo-random source: a clock-seeded Mersenne Twister behind one lock.
   // Predictable by design: never use it for tokens, nonces, keys, session ids or passwords.
   class math_os_data :
      virtual public ::matter
   {
   public:


      ::critical_section * m_pcriticalsection = nullptr;
      unsigned int m_uSeed = 0;
      ::mathematics::mt19937 m_mt19937;


      math_os_data();
      ~math_os_data() override;


      // Fills the bytes: whole little-endian words from the start while more than four
      // bytes remain, then the last one to four bytes backwards, one byte each.
      void random(const ::block & block);


   protected:


      unsigned int random_word();

      // The top 8 bits of one output (multiply-and-shift over [0, 255]).
      unsigned char random_byte();


   };


} // namespace mathematics
