#include "veru/synchronization/happening.h"

#include "veru/exception/throw_exception.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"
#include "veru/synchronization/operating_system_wait.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"


namespace
{


   // How often an unbounded wait looks whether its task must stop.
   constexpr unsigned int STOP_CHECK_MILLISECONDS = 300;


   int g_iNextHappeningSerial = 1;


   int next_happening_serial()
   {

      return __atomic_fetch_add(&g_iNextHappeningSerial, 1, __ATOMIC_SEQ_CST);

   }


} // namespace


happening::happening(const ::scoped_string & scopedstrName) :
   m_iSerial(next_happening_serial())
{

   if (scopedstrName.is_empty())
   {

      m_hEvent = operating_system::create_event(nullptr);

   }
   else
   {

      ::wstring wstrName(scopedstrName.m_begin, scopedstrName.length());

      m_hEvent = operating_system::create_event(wstrName.c_str());

   }

   if (!m_hEvent)
   {

      throw_plain_exception();

   }

}


happening::~happening()
{

   m_notifylocka.clear();

   if (m_hEvent)
   {

      operating_system::close_event(m_hEvent);

   }

}


bool happening::set_happening()
{

   if (!m_hEvent)
   {

      return false;

   }

   return operating_system::set_event(m_hEvent);

}


bool happening::reset_happening()
{

   if (!m_hEvent)
   {

      ::particle::global_trace_information_format("error reset happening (1)");

      return false;

   }

   if (!operating_system::reset_event(m_hEvent))
   {

      ::particle::global_trace_information_format("error reset happening (2)");

      return false;

   }

   return true;

}


void * happening::os_handle()
{

   return m_hEvent;

}


void happening::_wait()
{

   while (true)
   {

      auto uResult = operating_system::wait_for_single_object(m_hEvent, STOP_CHECK_MILLISECONDS);

      if (uResult == operating_system::e_wait_result_object_0)
      {

         return;

      }

      if (uResult != operating_system::e_wait_result_timeout)
      {

         throw_windows_last_error({});

      }

      auto ptask = ::current_task();

      if (ptask && !ptask->should_keep_running())
      {

         throw_plain_exception();

      }

   }

}


bool happening::_timed_wait(const ::veru::time & time)
{

   auto uResult = operating_system::wait_for_single_object(m_hEvent, time.wait_milliseconds());

   if (uResult == operating_system::e_wait_result_object_0)
   {

      return true;

   }

   if (uResult == operating_system::e_wait_result_timeout)
   {

      return false;

   }

   throw_windows_last_error({});

}


bool happening::lock_for(const ::veru::time & time)
{

   return _timed_wait(time);

}


bool happening::lock()
{

   _wait();

   return true;

}


manual_reset_happening::manual_reset_happening() :
   happening({})
{

}


manual_reset_happening::~manual_reset_happening() = default;
