#include "veru/operating_system/process.h"

#include "veru/exception/interface_only.h"
#include "veru/datetime/sleep.h"
#include "veru/operating_system/pipe.h"
#include "veru/string/string.h"
#include "veru/task/time.h"


namespace operating_system
{


   process::process() = default;


   process::~process() = default;


   bool process::create_child_process(const ::scoped_string &, bool, const ::scoped_string &, int)
   {

      throw ::interface_only();

   }


   bool process::start(const ::scoped_string &, bool bPiped, const ::scoped_string &, int)
   {

      if (bPiped)
      {

         m_pipe.initialize(this);

         if (!m_pipe.create(false, true))
         {

            return false;

         }

      }

      m_bPiped = bPiped;

      return true;

   }


   bool process::has_exited()
   {

      throw ::interface_only();

   }


   bool process::wait_for_exit(const ::veru::time & timeTimeout)
   {

      constexpr ::veru::time timePoll(0, 100'000'000LL);

      auto timeStart = ::veru::time::now();

      if (has_exited())
      {

         return true;

      }

      const bool bLimited = timeTimeout > ::veru::time();

      while (true)
      {

         if (!bLimited)
         {

            ::sleep(timePoll);

         }
         else
         {

            auto timeRemaining = timeTimeout - timeStart.elapsed();

            if (timeRemaining <= ::veru::time())
            {

               return false;

            }

            auto timeSleep = timeRemaining < timePoll ? timeRemaining : timePoll;

            ::sleep(timeSleep < ::veru::time(0, 1'000'000LL) ? ::veru::time(0, 1'000'000LL) : timeSleep);

         }

         if (has_exited())
         {

            return true;

         }

      }

   }


   bool process::write_input(const ::scoped_string & scopedstr)
   {

      return m_pipe.m_ppipeIn && m_pipe.m_ppipeIn->write(scopedstr);

   }


   ::string process::read_output()
   {

      return m_pipe.m_ppipeOut ? m_pipe.m_ppipeOut->read() : ::string();

   }


   ::operating_system::pipe * process::out_pipe()
   {

      return nullptr;

   }


   bool process::synchronous_elevated_run(const ::scoped_string &, const ::veru::time &, bool *)
   {

      throw ::interface_only();

   }


   bool process::run_elevated(const ::scoped_string &, const ::veru::time &, bool *)
   {

      return false;

   }


   bool process::process_reserved()
   {

      return false;

   }


} // namespace operating_system
