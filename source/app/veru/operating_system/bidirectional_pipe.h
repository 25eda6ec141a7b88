#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace operating_system
{


   class pipe;


   // The pipe pair of a piped child: its standard input, and its standard output and error.
   class bidirectional_pipe :
      virtual public ::particle
   {
   public:


      ::pointer < ::operating_system::pipe > m_ppipeIn;
      ::pointer < ::operating_system::pipe > m_ppipeOut;


      bidirectional_pipe();
      ~bidirectional_pipe() override;


      // Both pipes from the factory; the output pipe is not made when the input pipe fails.
      virtual bool create(bool bBlock, bool bInherit);


   };


} // namespace operating_system
