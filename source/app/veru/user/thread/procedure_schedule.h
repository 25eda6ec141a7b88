#pragma once


#include "veru/function/function.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <map>
#include <memory>
#include <mutex>


namespace user
{


   class interaction;


   // Procedures an element runs under keys after a delay, each on a task of its own and
   // under the element's lock, so that they never run beside its event routing or drawing.
   class procedure_schedule
   {
   public:


      class entry;


      std::mutex m_mutex;
      std::map < std::string, std::shared_ptr < entry > > m_mapEntry;


      procedure_schedule();
      ~procedure_schedule();


      // Replaces what runs under the key.
      void schedule(::user::interaction * pinteraction, const ::string & strKey, const ::veru::time & timeDelay, const ::function < void() > & procedure, bool bRepeat);
      void cancel(const ::string & strKey);
      void cancel_all();
      bool is_scheduled(const ::string & strKey);


   };


} // namespace user
