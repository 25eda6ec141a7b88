#pragma once


#include "veru/operating_system/pipe.h"
#include "veru/string/string.h"


namespace veru_windows
{


   // A Win32 anonymous pipe; both handles are this object's and close with it. With
   // asynchronous reads asked for before create, a pipe of a unique name whose read end
   // is overlapped, since an anonymous pipe cannot complete one.
   class pipe :
      virtual public ::operating_system::pipe
   {
   public:


      bool m_bAsynchronousRead = false;
      // The asynchronous read's buffer (1025 bytes), null until the first one.
      char * m_pchBuffer = nullptr;
      // What asynchronous reads brought, appended on the reading thread's alertable waits.
      ::string m_strRead;
      // Just before the overlapped record: the completion finds the pipe from its address.
      pipe * m_ppipe = nullptr;
      alignas(8) unsigned char m_overlapped[32] = {};
      bool m_bReadPending = false;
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
      // One read of up to 1024 bytes; what it brings reaches m_strRead on a later alertable
      // wait of this thread. The system's answer.
      virtual int read_async();


   protected:


      // One read of up to the chunk size; -1 when the read failed or nothing was waiting.
      long long read_chunk(::string & str);
      bool create_asynchronous(void * psecurityattributes);
      bool read_overlapped(char * pch, unsigned int uSize, unsigned int & uRead);


   };


} // namespace veru_windows
