#include "veru/task/waiting_call_base.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/exception/exception.h"
#include "veru/object/critical_section_lock.h"


waiting_call_base::waiting_call_base() :
   m_ptask(::current_task())
{

}


waiting_call_base::~waiting_call_base()
{

   unregister_waiting_call();

}


void waiting_call_base::register_waiting_call()
{

   if (m_bRegistered)
   {

      return;

   }

   m_bRegistered = true;

   if (!m_ptask)
   {

      return;

   }

   if (m_ptask != ::current_task())
   {

      throw ::exception(::error_wrong_state, "register_waiting_call: not on the waiting task's thread");

   }

   ::critical_section_lock lock(&m_ptask->m_pcriticalsectionHandler);

   m_ptask->m_waitingcalllist.add_tail(this);

}


void waiting_call_base::unregister_waiting_call()
{

   if (!m_bRegistered)
   {

      return;

   }

   m_bRegistered = false;

   if (!m_ptask)
   {

      return;

   }

   ::critical_section_lock lock(&m_ptask->m_pcriticalsectionHandler);

   m_ptask->m_waitingcalllist.erase_all(this);

}
