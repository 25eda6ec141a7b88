#include "veru/operating_system/bidirectional_pipe.h"

#include "veru/factory/construct.h"
#include "veru/operating_system/pipe.h"


namespace operating_system
{


   bidirectional_pipe::bidirectional_pipe() = default;


   bidirectional_pipe::~bidirectional_pipe() = default;


   bool bidirectional_pipe::create(bool bBlock, bool bInherit)
   {

      ::factory::__øconstruct(this, factory_map(), m_ppipeIn);

      ::factory::__øconstruct(this, factory_map(), m_ppipeOut);

      if (!m_ppipeIn->create(bBlock, bInherit))
      {

         return false;

      }

      return m_ppipeOut->create(bBlock, bInherit);

   }


} // namespace operating_system
