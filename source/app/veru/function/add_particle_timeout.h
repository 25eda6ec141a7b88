#pragma once


#include "veru/task/time.h"


// A callable that stores its own time-out: how long a caller waits for it
// when the call crosses threads.
template < typename BASE >
class add_particle_timeout :
   public BASE
{
public:


   ::veru::time m_timeout;


   // A zero time-out stands for the default of 15 seconds.
   explicit add_particle_timeout(const ::veru::time & timeout = {}) :
      m_timeout(timeout.m_iSecond == 0 && timeout.m_iNanosecond == 0 ? ::veru::time(15, 0) : timeout)
   {

   }


   ::veru::time timeout() override
   {

      return m_timeout;

   }


   void set_timeout(const ::veru::time & timeout) override
   {

      if (&timeout == &m_timeout)
      {

         return;

      }

      m_timeout = timeout;

   }


};
