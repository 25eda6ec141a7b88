#pragma once


#include "veru/task/task.h"


namespace parallelization { class counter; }


using fork_count_function = ::function < void(long long, long long, long long, long long) >;


// One share of a fork: the items start, start + step, ... below end.
class forking_count_task :
   public ::task
{
public:


   ::fork_count_function m_pfunction;
   long long m_iIndex;
   long long m_iStart;
   long long m_iStep;
   long long m_iEnd;
   // Set by nothing after construction: kept empty for callers that chain work on a share.
   ::pointer < ::particle > m_pparticleFollowUp;
   long long m_iReservedA = 0;
   ::pointer < ::particle > m_pparticleSecond;
   long long m_iReservedB = 0;
   // Keeps the counter that m_pcounter points at alive as long as this share.
   ::pointer < ::parallelization::counter > m_pcounterHold;


   forking_count_task(::particle * pparticleParent, long long iIndex, long long iStart, long long iStep, long long iEnd, const ::fork_count_function & function);
   ~forking_count_task() override;


   void set_counter(::parallelization::counter * pcounter);

   bool run() override;


};
