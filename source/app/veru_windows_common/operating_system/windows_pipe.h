#pragma once


#include "veru/operating_system/pipe.h"


namespace veru_windows_common
{


   // The read end of an anonymous pipe; reads never block.
   class windows_pipe :
      virtual public ::operating_system::pipe
   {
   public:


      void * m_hRead = nullptr;


      explicit windows_pipe(void * hRead);
      ~windows_pipe() override;


      ::string read() override;


   };


} // namespace veru_windows_common
