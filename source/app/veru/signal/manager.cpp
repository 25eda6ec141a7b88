#include "veru/signal/manager.h"

#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/system.h"
#include "veru/signal/signal.h"


namespace
{


   ::veru::time system_signal_delay(const ::atom & atom)
   {

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      return psystem ? psystem->signal_delay(atom) : ::veru::time{};

   }


} // namespace


manager::manager()
{

   ::new_critical_section(&m_pcriticalsectionManager);

}


manager::~manager()
{

   release_signals();

   ::delete_critical_section(m_pcriticalsectionManager);

}


::handler::signal * manager::get_signal(const ::atom & atom, const ::action_context & actioncontext)
{

   ::pointer < ::handler::signal > psignal;

   bool bNew = false;

   {

      ::critical_section_lock lock(&m_pcriticalsectionManager);

      if (!m_psignala)
      {

         m_psignala = ::pointer < ::pointer_array < ::handler::signal > >::adopt(new ::pointer_array < ::handler::signal >());

      }

      for (::collection::index i = 0; i < m_psignala->get_count(); i++)
      {

         if (m_psignala->element_at(i)->m_atom == atom)
         {

            psignal = m_psignala->element_at(i);

            break;

         }

      }

      if (!psignal)
      {

         psignal = ::pointer < ::handler::signal >::adopt(new ::handler::signal(atom, this));

         psignal->initialize(this);

         // Only the posted one-shot notification is kept, whatever the delay.
         psignal->m_timeDelay = system_signal_delay(atom);

         m_psignala->add(psignal);

         bNew = true;

      }

      psignal->m_actioncontext = actioncontext;

   }

   if (bNew)
   {

      psignal->notify();

   }

   return psignal.m_p;

}


::handler::signal * manager::get_signal_default(const ::atom & atom)
{

   return get_signal(atom, ::action_context());

}


void manager::erase_subscriber(::particle * pparticle)
{

   ::critical_section_lock lock(&m_pcriticalsectionManager);

   if (!m_psignala)
   {

      return;

   }

   for (::collection::index i = 0; i < m_psignala->get_count(); i++)
   {

      ::pointer < ::handler::signal > psignal(m_psignala->element_at(i));

      psignal->erase_subscriber(pparticle);

   }

}


void manager::erase_function_subscriber(const subscriber_function & function)
{

   ::critical_section_lock lock(&m_pcriticalsectionManager);

   if (!m_psignala)
   {

      return;

   }

   for (::collection::index i = 0; i < m_psignala->get_count(); i++)
   {

      m_psignala->element_at(i)->erase_function_subscriber(function);

   }

}


void manager::signal(const ::atom & atom, const ::action_context & actioncontext)
{

   get_signal(atom, actioncontext)->notify();

}


void manager::signal_default(const ::atom & atom)
{

   signal(atom, ::action_context());

}


void manager::release_signals()
{

   ::pointer < ::pointer_array < ::handler::signal > > psignala;

   {

      ::critical_section_lock lock(&m_pcriticalsectionManager);

      psignala = m_psignala;

      m_psignala.release();

   }

   if (!psignala)
   {

      return;

   }

   // Signals may outlive the manager in a pending deferred call: they forget it.
   for (::collection::index i = 0; i < psignala->get_count(); i++)
   {

      psignala->element_at(i)->forget_manager();

   }

}


void manager::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
{

   if (!ptopic)
   {

      return;

   }

   signal(ptopic->m_atom, ::action_context());

}


long long manager::finalize()
{

   release_signals();

   return ::object::finalize();

}
