#include "veru/message/action_context.h"


::particle * source_provider::provide_source()
{

   return nullptr;

}


action_context::action_context(const action_context & actioncontext) :
   m_uFlags(actioncontext.m_uFlags),
   m_pparticleCarried(actioncontext.m_pparticleCarried)
{

}


action_context::~action_context() = default;


action_context & action_context::operator = (const action_context & actioncontext)
{

   if (&actioncontext == this)
   {

      return *this;

   }

   m_uFlags = actioncontext.m_uFlags;

   m_pparticleCarried = actioncontext.m_pparticleCarried;

   m_psourceprovider = actioncontext.m_psourceprovider;

   return *this;

}


::particle * action_context::get_source() const
{

   if (m_pparticleSource.is_set())
   {

      return m_pparticleSource.m_p;

   }

   if (m_psourceprovider.is_set())
   {

      return m_psourceprovider->provide_source();

   }

   return nullptr;

}


::action_context action_context::passed_to_target() const
{

   ::action_context actioncontext(*this);

   actioncontext.m_uFlags |= ::e_action_context_passed_to_target;

   return actioncontext;

}
