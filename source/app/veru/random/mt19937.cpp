#include "veru/random/mt19937.h"


namespace mathematics
{


   namespace
   {


      constexpr int SHIFT_SIZE = 397;
      constexpr unsigned int MATRIX_A = 0x9908B0DFu;
      constexpr unsigned int UPPER_MASK = 0x80000000u;
      constexpr unsigned int LOWER_MASK = 0x7FFFFFFFu;


   } // namespace


   void mt19937::seed(unsigned int uSeed)
   {

      m_uaState[0] = uSeed;

      for (int i = 1; i < STATE_SIZE; i++)
      {

         auto uPrevious = m_uaState[i - 1];

         m_uaState[i] = 1812433253u * (uPrevious ^ (uPrevious >> 30)) + (unsigned int) i;

      }

      m_iIndex = STATE_SIZE;

   }


   void mt19937::twist()
   {

      for (int i = 0; i < STATE_SIZE; i++)
      {

         auto u = (m_uaState[i] & UPPER_MASK) | (m_uaState[(i + 1) % STATE_SIZE] & LOWER_MASK);

         auto uNext = m_uaState[(i + SHIFT_SIZE) % STATE_SIZE] ^ (u >> 1);

         if (u & 1u)
         {

            uNext ^= MATRIX_A;

         }

         m_uaState[i] = uNext;

      }

      m_iIndex = 0;

   }


   unsigned int mt19937::next()
   {

      if (m_iIndex >= STATE_SIZE)
      {

         twist();

      }

      auto u = m_uaState[m_iIndex++];

      u ^= u >> 11;
      u ^= (u << 7) & 0x9D2C5680u;
      u ^= (u << 15) & 0xEFC60000u;
      u ^= u >> 18;

      return u;

   }


} // namespace mathematics
