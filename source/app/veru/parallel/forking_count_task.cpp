#include "veru/parallel/forking_count_task.h"
#include "veru/exception/exception.h"
#include "veru/parallel/counter.h"
#include "veru/parallel/processor.h"

#include <exception>


namespace
{


   // A failing share still counts as finished, so the fork's waiter goes on; the failure is
   // only told.
   void trace_share_failure(long long iIndex, const char * pszWhat)
   {

      ::particle::global_trace_warning_format("forking_count_task: share %lld failed: %s", iIndex, pszWhat);

   }


} // namespace


forking_count_task::forking_count_task(::particle * pparticleParent, long long iIndex, long long iStart, long long iStep, long long iEnd, const ::fork_count_function & function) :
   m_pfunction(function),
   m_iIndex(iIndex),
   m_iStart(iStart),
   m_iStep(iStep),
   m_iEnd(iEnd)
{

   initialize(pparticleParent);

   m_id = ::atom("forking_count_task");

   m_uAffinityMask = ::operating_system::processor_affinity_mask((int) iIndex);

}


forking_count_task::~forking_count_task() = default;


void forking_count_task::set_counter(::parallelization::counter * pcounter)
{

   m_pcounterHold = pcounter;

   m_pcounter = pcounter;

}


bool forking_count_task::run()
{

   try
   {

      m_pfunction(m_iIndex, m_iStart, m_iEnd, m_iStep);

   }
   catch (const ::exception & exception)
   {

      trace_share_failure(m_iIndex, exception.m_strMessage.c_str());

   }
   catch (const ::std::exception & exception)
   {

      trace_share_failure(m_iIndex, exception.what());

   }
   catch (...)
   {

      trace_share_failure(m_iIndex, "an unknown exception");

   }

   if (m_pcounter)
   {

      m_pcounter->on_share_finished();

   }

   m_pcounter = nullptr;

   m_pcounterHold.release();

   return true;

}
