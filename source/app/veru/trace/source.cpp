#include "veru/trace/source.h"

#include "veru/exception/exception.h"
#include "veru/handler/topic.h"


namespace
{


   void swap_pointers(::pointer < ::particle > & pA, ::pointer < ::particle > & pB)
   {

      auto p = pA.m_p;

      auto pparticle = pA.m_pparticle;

      pA.m_p = pB.m_p;

      pA.m_pparticle = pB.m_pparticle;

      pB.m_p = p;

      pB.m_pparticle = pparticle;

   }


} // namespace


source::~source() = default;


void source::add_listener(::particle * pparticle, bool bAtFront)
{

   if (::is_null(pparticle))
   {

      throw ::exception();

   }

   if (m_particleaListener.contains(pparticle))
   {

      return;

   }

   m_particleaListener.add(pparticle);

   if (!bAtFront)
   {

      return;

   }

   for (auto i = m_particleaListener.get_upper_bound(); i > 0; i--)
   {

      swap_pointers(m_particleaListener[i], m_particleaListener[i - 1]);

   }

}


void source::deliver_topic(::topic * ptopic, ::handler_context * phandlercontext)
{

   // A copy is walked: a listener that adds or drops listeners while it is told would else
   // shift the others under the walk, and meet itself again.
   auto particleaListener = m_particleaListener;

   for (auto & pparticleListener : particleaListener)
   {

      try
      {

         pparticleListener->route_topic(ptopic, phandlercontext);

      }
      catch (...)
      {

      }

      if ((ptopic->m_iTopicWord & 0xFF) != 0)
      {

         return;

      }

   }

}


void source::call_send_topic(const ::atom & atom, ::particle * pparticleSender, ::handler_context * phandlercontext)
{

   send_topic(atom, pparticleSender, phandlercontext);

}


void source::send_topic(const ::atom & atom, ::particle * pparticleSender, ::handler_context * phandlercontext)
{

   auto ptopic = ::pointer < ::topic >::initialize_new(this, new ::topic(atom));

   ptopic->m_pparticleThird = ::is_set(pparticleSender) ? pparticleSender : this;

   route_topic(ptopic, phandlercontext);

   deliver_topic(ptopic, phandlercontext);

}


long long source::finalize()
{

   m_particleaListener.clear();

   set_flag(::e_flag_finalized);

   return (long long) ::e_flag_finalized;

}
