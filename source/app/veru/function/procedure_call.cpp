#include "veru/function/procedure_call.h"

#include "veru/object/particle.h"


procedure_call::procedure_call(::particle * pparticleTarget) :
   m_pparticleTarget(pparticleTarget)
{

   ::subparticle * psubparticle = pparticleTarget;

   m_pbase.assign(psubparticle);

}


procedure_call::procedure_call(::particle * pparticleTarget, int ekind, const ::function < void() > & procedure) :
   m_pparticleTarget(pparticleTarget),
   m_ekind(ekind)
{

   set_procedure(procedure);

}


procedure_call::~procedure_call()
{

   make_call();

   m_psequence.release();

   m_pbase.release();

}


void procedure_call::set_procedure(const ::function < void() > & procedure)
{

   m_pbase.assign(procedure.get_callable());

}


void procedure_call::make_call() noexcept
{

   if (::is_null(m_pparticleTarget))
   {

      return;

   }

   try
   {

      if (m_psequence.is_set())
      {

         ::function < void() > procedureSequence(::pointer < ::subparticle >(m_psequence.m_pparticle));

         m_pparticleTarget->call_by_kind(m_ekind, procedureSequence);

         return;

      }

      if (is_set())
      {

         m_pparticleTarget->call_by_kind(m_ekind, *this);

      }

   }
   catch (...)
   {

   }

}
