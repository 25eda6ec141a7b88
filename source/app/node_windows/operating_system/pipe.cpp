#include "node_windows/operating_system/pipe.h"

#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>


namespace veru_windows
{


   namespace
   {


      constexpr DWORD g_dwPipeChunk = 8192;
      constexpr DWORD g_dwAsynchronousChunk = 1024;
      constexpr long long g_iWritePiece = 1LL << 30;

      std::atomic < unsigned int > g_uPipeSerial { 0 };


      void WINAPI pipe_read_completed(DWORD, DWORD dwRead, LPOVERLAPPED poverlapped)
      {

         auto ppipe = ((::veru_windows::pipe **) poverlapped)[-1];

         ppipe->m_bReadPending = false;

         ppipe->m_pchBuffer[dwRead < g_dwAsynchronousChunk ? dwRead : g_dwAsynchronousChunk] = '\0';

         ppipe->m_strRead.append(ppipe->m_pchBuffer);

      }


      void close_pipe_handle(void *& h)
      {

         if (h)
         {

            ::CloseHandle(h);

            h = nullptr;

         }

      }


   } // namespace


   static_assert(sizeof(OVERLAPPED) == sizeof(pipe::m_overlapped));


   pipe::pipe() = default;


   pipe::~pipe()
   {

      // A completion left pending would write into this object after it is gone.
      if (m_bReadPending)
      {

         ::CancelIoEx(m_hRead, (LPOVERLAPPED) m_overlapped);

         for (int i = 0; m_bReadPending && i < 100; i++)
         {

            ::SleepEx(10, TRUE);

         }

      }

      if (m_bReadPending)
      {

         ::fprintf(stderr, "veru_windows::pipe: an asynchronous read is still pending as the pipe goes\n");

         ::fflush(stderr);

      }
      else
      {

         ::free(m_pchBuffer);

      }

      close_pipe_handle(m_hRead);

      close_pipe_handle(m_hWrite);

   }


   bool pipe::create(bool bBlock, bool bInherit)
   {

      ::operating_system::pipe::create(bBlock, bInherit);

      SECURITY_ATTRIBUTES sa { sizeof(sa), nullptr, bInherit ? TRUE : FALSE };

      if (m_bAsynchronousRead)
      {

         // Overlapped reads never block: the mode stays waiting.
         return create_asynchronous(&sa);

      }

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


   bool pipe::create_asynchronous(void * psecurityattributes)
   {

      auto psa = (SECURITY_ATTRIBUTES *) psecurityattributes;

      wchar_t wszName[96] = {};

      ::swprintf(wszName, 96, L"\\\\.\\pipe\\veru_pipe_%lu_%llu_%u", (unsigned long) ::GetCurrentProcessId(), (unsigned long long) ::GetTickCount64(), g_uPipeSerial.fetch_add(1) + 1);

      auto hRead = ::CreateNamedPipeW(wszName, PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 65536, 65536, 0, psa);

      if (hRead == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      auto hWrite = ::CreateFileW(wszName, GENERIC_WRITE, 0, psa, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (hWrite == INVALID_HANDLE_VALUE)
      {

         ::CloseHandle(hRead);

         return false;

      }

      m_hRead = hRead;

      m_hWrite = hWrite;

      return true;

   }


   int pipe::read_async()
   {

      if (!m_pchBuffer)
      {

         m_pchBuffer = (char *) ::malloc(g_dwAsynchronousChunk + 1);

         if (!m_pchBuffer)
         {

            throw ::exception(::error_failed);

         }

      }

      ::memset(m_overlapped, 0, sizeof(m_overlapped));

      m_ppipe = this;

      auto bStarted = ::ReadFileEx(m_hRead, m_pchBuffer, g_dwAsynchronousChunk, (LPOVERLAPPED) m_overlapped, &pipe_read_completed);

      m_bReadPending = bStarted != FALSE;

      return bStarted;

   }


   bool pipe::read_overlapped(char * pch, unsigned int uSize, unsigned int & uRead)
   {

      OVERLAPPED overlapped {};

      overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

      DWORD dwRead = 0;

      bool bRead = ::ReadFile(m_hRead, pch, uSize, &dwRead, &overlapped) || ::GetLastError() == ERROR_IO_PENDING;

      bRead = bRead && ::GetOverlappedResult(m_hRead, &overlapped, &dwRead, TRUE);

      ::CloseHandle(overlapped.hEvent);

      uRead = dwRead;

      return bRead;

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

      const long long iLength = pszNul ? pszNul - pszBegin : scopedstr.length();

      long long iWritten = 0;

      // One call takes a 32-bit count: longer text goes in pieces, each of them whole.
      do
      {

         const DWORD dwPiece = (DWORD) (iLength - iWritten < g_iWritePiece ? iLength - iWritten : g_iWritePiece);

         DWORD dwWritten = 0;

         if (!::WriteFile(m_hWrite, pszBegin + iWritten, dwPiece, &dwWritten, nullptr) || dwWritten != dwPiece)
         {

            return false;

         }

         iWritten += dwPiece;

      } while (iWritten < iLength);

      return true;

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

      // An overlapped end is read through a record of its own, as the system requires.
      if (m_bAsynchronousRead)
      {

         unsigned int uRead = 0;

         if (!read_overlapped(chaBuffer.data(), g_dwPipeChunk, uRead) || uRead == 0)
         {

            return -1;

         }

         dwRead = uRead;

      }
      else if (!::ReadFile(m_hRead, chaBuffer.data(), g_dwPipeChunk, &dwRead, nullptr) || dwRead == 0)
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
