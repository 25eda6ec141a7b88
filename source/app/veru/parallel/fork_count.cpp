#include "veru/parallel/fork_count.h"
#include "veru/parallel/counter.h"
#include "veru/parallel/processor.h"
#include "veru/task/current_task.h"
#include "veru/task/task_start_attributes.h"


namespace parallelization
{


   long long fork_share_count(long long iProcessorCount, long long iStart, long long iEnd, bool bForbidden)
   {

      auto iShareCount = bForbidden ? 1 : iProcessorCount;

      if (iEnd <= iStart || iShareCount < 1)
      {

         return 1;

      }

      // The width of the widest range passes LLONG_MAX: it is counted unsigned.
      auto uItemCount = (unsigned long long) iEnd - (unsigned long long) iStart;

      return (unsigned long long) iShareCount > uItemCount ? (long long) uItemCount : iShareCount;

   }


   ::pointer_array < ::forking_count_task > fork_count(::particle * pparticleParent, long long iStart, long long iEnd, const ::fork_count_function & function, const ::function < void() > & procedureCompletion)
   {

      return fork_count(pparticleParent, ::operating_system::processor_count(), iStart, iEnd, function, procedureCompletion);

   }


   ::pointer_array < ::forking_count_task > fork_count(::particle * pparticleParent, long long iProcessorCount, long long iStart, long long iEnd, const ::fork_count_function & function, const ::function < void() > & procedureCompletion)
   {

      auto ptaskCurrent = ::current_task();

      bool bForbidden = ptaskCurrent && (ptaskCurrent->m_eflagTask & ::e_task_flag_inherited);

      auto iShareCount = fork_share_count(iProcessorCount, iStart, iEnd, bForbidden);

      auto pcounter = ::pointer < ::parallelization::counter >::adopt(new ::parallelization::counter(iShareCount, procedureCompletion));

      ::pointer_array < ::forking_count_task > taska;

      for (long long i = 0; i < iShareCount; i++)
      {

         auto ptask = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(pparticleParent, i, iStart + i, iShareCount, iEnd, function));

         ptask->set_counter(pcounter);

         // The shares belong to the object they are forked for: under the calling task they would
         // be told to stop when it ends, at once when a completion forks the next pass.
         if (auto pobjectParent = dynamic_cast < ::object * >(pparticleParent))
         {

            pobjectParent->add_task(ptask);

         }

         taska.add(ptask);

      }

      ::task_start_attributes attributes;

      for (::collection::index i = 0; i < taska.get_count(); i++)
      {

         taska[i]->create_thread(true, attributes);

      }

      return taska;

   }


} // namespace parallelization
