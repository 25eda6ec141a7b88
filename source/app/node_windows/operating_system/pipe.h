#pragma once


#include "veru/operating_system/pipe.h"


namespace veru_windows
{


   // A Win32 anonymous pipe; both handles are this object's and close with it.
   class pipe :
      virtual public ::operating_system::pipe
   {
   public:


      void * m_hRead = nullptr;
      void * m_hWrite = nullptr;


      pipe();
      ~pipe() override;


      bool create(bool bBlock, bool bInherit) override;
      bool not_inherit_read() override;
      bool not_inherit_write() override;
      ::string read_all() override;
      ::string read() override;
      bool write(const ::scoped_string & scopedstr) override;


   protected:


      // One read of up to the chunk size; -1 when the read failed or nothing was waiting.
      long long read_chunk(::string & str);


   };


} // namespace veru_windows
