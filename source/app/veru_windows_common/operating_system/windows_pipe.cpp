#include "veru_windows_common/operating_system/windows_pipe.h"

#include "veru/string/string.h"

#include <windows.h>


namespace veru_windows_common
{


   windows_pipe::windows_pipe(void * hRead) :
      m_hRead(hRead)
   {

   }


   windows_pipe::~windows_pipe()
   {

      ::CloseHandle(m_hRead);

   }


   // Only what is waiting now: a child that keeps writing never holds the reader here.
   ::string windows_pipe::read()
   {

      DWORD dwAvailable = 0;

      // A broken pipe (the child is gone and everything was read) reads as empty.
      if (!::PeekNamedPipe(m_hRead, nullptr, 0, nullptr, &dwAvailable, nullptr))
      {

         return {};

      }

      ::string str;

      char sz[4096];

      while (dwAvailable > 0)
      {

         DWORD dwRead = 0;

         if (!::ReadFile(m_hRead, sz, dwAvailable < sizeof(sz) ? dwAvailable : (DWORD) sizeof(sz), &dwRead, nullptr) || dwRead == 0)
         {

            return str;

         }

         str.append(sz, dwRead);

         dwAvailable -= dwRead;

      }

      return str;

   }


} // namespace veru_windows_common
