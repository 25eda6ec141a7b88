#pragma once


#include "veru/operating_system/pipe.h"


namespace veru_posix
{


   // The non-blocking read end of a pipe.
   class posix_pipe :
      virtual public ::operating_system::pipe
   {
   public:


      int m_iRead = -1;


      explicit posix_pipe(int iRead);
      ~posix_pipe() override;


      ::string read() override;


   };


} // namespace veru_posix
