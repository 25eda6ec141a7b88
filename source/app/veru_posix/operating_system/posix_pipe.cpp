#include "veru_posix/operating_system/posix_pipe.h"

#include "veru/string/string.h"

#include <sys/ioctl.h>
#include <unistd.h>


namespace veru_posix
{


   posix_pipe::posix_pipe(int iRead) :
      m_iRead(iRead)
   {

   }


   posix_pipe::~posix_pipe()
   {

      ::close(m_iRead);

   }


   // Only what is waiting now: a child that keeps writing never holds the reader here.
   ::string posix_pipe::read()
   {

      int iAvailable = 0;

      if (::ioctl(m_iRead, FIONREAD, &iAvailable) != 0 || iAvailable <= 0)
      {

         return {};

      }

      ::string str;

      char sz[4096];

      while (iAvailable > 0)
      {

         auto iRead = ::read(m_iRead, sz, iAvailable < (int) sizeof(sz) ? iAvailable : (int) sizeof(sz));

         if (iRead <= 0)
         {

            return str;

         }

         str.append(sz, iRead);

         iAvailable -= (int) iRead;

      }

      return str;

   }


} // namespace veru_posix
