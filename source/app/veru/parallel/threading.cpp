#include "veru/parallel/threading.h"


namespace parallelization
{


   threading::threading() = default;


   threading::~threading() = default;


   void threading::set_system_thread(::thread * pthread)
   {

      m_pthreadSystem = pthread;

   }


} // namespace parallelization
