#pragma once


namespace mathematics
{


   // The 32-bit Mersenne Twister of period 2^19937 - 1, as published: 624-word state,
   // twist recurrence and tempering. Not for secrets: its outputs reveal its state.
   class mt19937
   {
   public:


      static constexpr int STATE_SIZE = 624;


      explicit mt19937(unsigned int uSeed = 5489u) { seed(uSeed); }


      // The published initialization; the next draw regenerates the whole state first.
      void seed(unsigned int uSeed);

      unsigned int next();


   protected:


      unsigned int m_uaState[STATE_SIZE];
      int m_iIndex = STATE_SIZE;


      void twist();


   };


} // namespace mathematics
