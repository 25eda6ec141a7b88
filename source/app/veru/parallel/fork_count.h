#pragma once


#include "veru/parallel/forking_count_task.h"


namespace parallelization
{


   // The number of shares for a range: the processors, at most the items, at least 1; 1 when forking is forbidden.
   long long fork_share_count(long long iProcessorCount, long long iStart, long long iEnd, bool bForbidden);

   // Starts one task per share over [iStart, iEnd); the completion runs once, after the last share.
   // The work function gets (index, start, end, step).
   ::pointer_array < ::forking_count_task > fork_count(::particle * pparticleParent, long long iStart, long long iEnd, const ::fork_count_function & function, const ::function < void() > & procedureCompletion);

   // As above with a given processor count (the node's count in the overload above).
   ::pointer_array < ::forking_count_task > fork_count(::particle * pparticleParent, long long iProcessorCount, long long iStart, long long iEnd, const ::fork_count_function & function, const ::function < void() > & procedureCompletion);


} // namespace parallelization
