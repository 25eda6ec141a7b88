#include "veru/parallel/counter.h"

#include <atomic>


namespace parallelization
{


   counter::counter(long long lShareCount, const ::function < void() > & procedureCompletion) :
      m_pfunction(procedureCompletion),
      m_lRemaining(lShareCount)
   {

   }


   counter::~counter() = default;


   void counter::on_share_finished()
   {

      if (::std::atomic_ref < long long >(m_lRemaining).fetch_sub(1) != 1)
      {

         return;

      }

      m_pfunction();

   }


} // namespace parallelization
