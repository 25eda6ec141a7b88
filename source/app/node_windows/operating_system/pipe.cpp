#include "node_windows/operating_system/pipe.h"

#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <windows.h>

#include <cstring>
#include <vector>


namespace veru_windows
{


   namespace
   {


      constexpr DWORD g_dwPipeChunk = 8192;


      void close_pipe_handle(void *& h)
      {

         if (h)
         {

            ::CloseHandle(h);

            h = nullptr;

         }

      }


   } // namespace


   pipe::pipe() = default;


   pipe::~pipe()
   {

      close_pipe_handle(m_hRead);

      close_pipe_handle(m_hWrite);

   }


   bool pipe::create(bool bBlock, bool bInherit)
   {

      ::operating_system::pipe::create(bBlock, bInherit);

      SECURITY_ATTRIBUTES sa { sizeof(sa), nullptr, bInherit ? TRUE : FALSE };

      HANDLE hRead = nullptr;

      HANDLE hWrite = nullptr;

      if (!::CreatePipe(&hRead, &hWrite, &sa, 0))
      {

         return false;

      }

      m_hRead = hRead;

      m_hWrite = hWrite;

      if (bBlock)
      {

         return true;

      }

      DWORD dwMode = PIPE_NOWAIT;

      if (!::SetNamedPipeHandleState(hRead, &dwMode, nullptr, nullptr))
      {

         throw ::exception();

      }

      return true;

   }


   bool pipe::not_inherit_read()
   {

      return ::SetHandleInformation(m_hRead, HANDLE_FLAG_INHERIT, 0) != FALSE;

   }


   bool pipe::not_inherit_write()
   {

      return ::SetHandleInformation(m_hWrite, HANDLE_FLAG_INHERIT, 0) != FALSE;

   }


   bool pipe::write(const ::scoped_string & scopedstr)
   {

      auto pszBegin = scopedstr.m_begin;

      auto pszNul = (const char *) ::memchr(pszBegin, 0, (size_t) scopedstr.length());

      const DWORD dwLength = (DWORD) (pszNul ? pszNul - pszBegin : scopedstr.length());

      DWORD dwWritten = 0;

      if (!::WriteFile(m_hWrite, pszBegin, dwLength, &dwWritten, nullptr))
      {

         return false;

      }

      return dwWritten == dwLength;

   }


   long long pipe::read_chunk(::string & str)
   {

      // A non-blocking read must answer at once even where the system keeps the pipe
      // waiting: ask first whether anything is there.
      if (!m_bBlock)
      {

         DWORD dwAvailable = 0;

         if (!::PeekNamedPipe(m_hRead, nullptr, 0, nullptr, &dwAvailable, nullptr) || dwAvailable == 0)
         {

            return -1;

         }

      }

      std::vector < char > chaBuffer(g_dwPipeChunk, 0);

      DWORD dwRead = 0;

      if (!::ReadFile(m_hRead, chaBuffer.data(), g_dwPipeChunk, &dwRead, nullptr) || dwRead == 0)
      {

         return -1;

      }

      auto pchNul = (const char *) ::memchr(chaBuffer.data(), 0, dwRead);

      str.append(chaBuffer.data(), pchNul ? pchNul - chaBuffer.data() : (long long) dwRead);

      return dwRead;

   }


   ::string pipe::read()
   {

      ::string str;

      try
      {

         read_chunk(str);

      }
      catch (const ::exception &)
      {

         // What was read before the failure is still the caller's.

      }

      return str;

   }


   ::string pipe::read_all()
   {

      ::string str;

      try
      {

         while (read_chunk(str) == g_dwPipeChunk)
         {

         }

      }
      catch (const ::exception &)
      {

         // What was read before the failure is still the caller's.

      }

      return str;

   }


} // namespace veru_windows
