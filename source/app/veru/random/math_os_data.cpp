#include "veru/random/math_os_data.h"
#include "veru/exception/no_memory.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/task/time.h"


namespace mathematics
{


   namespace
   {


      unsigned int clock_seed()
      {

         auto time = ::veru::time::now();

         auto uTicks = (unsigned long long) time.m_iSecond * 10'000'000ull + (unsigned long long) (time.m_iNanosecond / 100);

         return (unsigned int) (uTicks * 100ull);

      }


   } // namespace


   math_os_data::math_os_data() :
      m_uSeed(clock_seed()),
      m_mt19937(m_uSeed)
   {

      ::new_critical_section(&m_pcriticalsection);

      if (!m_pcriticalsection)
      {

         throw ::no_memory("random source lock");

      }

   }


   math_os_data::~math_os_data()
   {

      ::delete_critical_section(m_pcriticalsection);

   }


   unsigned int math_os_data::random_word()
   {

      return m_mt19937.next();

   }


   unsigned char math_os_data::random_byte()
   {

      return (unsigned char) ((256ull * random_word()) >> 32);

   }


   void math_os_data::random(const ::block & block)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto pb = block.data();

      auto iRemaining = block.size();

      if (iRemaining > 4)
      {

         auto iWordCount = (iRemaining - 5) / 4 + 1;

         for (long long i = 0; i < iWordCount; i++, pb += 4)
         {

            auto u = random_word();

            pb[0] = (unsigned char) u;
            pb[1] = (unsigned char) (u >> 8);
            pb[2] = (unsigned char) (u >> 16);
            pb[3] = (unsigned char) (u >> 24);

         }

         iRemaining -= 4 * iWordCount;

      }

      for (auto i = iRemaining - 1; i >= 0; i--)
      {

         pb[i] = random_byte();

      }

   }


} // namespace mathematics
