#include "veru_posix/operating_system/posix_process.h"
#include "veru_posix/operating_system/posix_pipe.h"
#include "veru_posix/operating_system/spawn.h"

#include "veru/exception/exception.h"
#include "veru/scan/split_arguments.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>


namespace veru_posix
{


   posix_process::posix_process() = default;


   posix_process::~posix_process() = default;


   bool posix_process::create_child_process(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrDirectory, int)
   {

      if (m_iProcessId > 0)
      {

         return false;

      }

      ::string_array straArguments;

      try
      {

         straArguments = ::split_arguments(scopedstrCommandLine);

      }
      catch (const ::exception &)
      {

         return false;

      }

      int fda[2] = { -1, -1 };

      if (bPiped && ::pipe2(fda, O_CLOEXEC) != 0)
      {

         return false;

      }

      ::string strDirectory(scopedstrDirectory);

      m_iProcessId = ::veru_posix::spawn(straArguments, fda[1], strDirectory.c_str());

      if (bPiped)
      {

         ::close(fda[1]);

         ::fcntl(fda[0], F_SETFL, O_NONBLOCK);

         m_ppipeOut = ::pointer < ::veru_posix::posix_pipe >::initialize_new(this, new ::veru_posix::posix_pipe(fda[0]));

      }

      return m_iProcessId > 0;

   }


   bool posix_process::has_exited()
   {

      if (m_bExited)
      {

         return true;

      }

      int iStatus = 0;

      if (m_iProcessId <= 0 || ::waitpid(m_iProcessId, &iStatus, WNOHANG) != m_iProcessId)
      {

         return false;

      }

      m_bExited = true;

      m_exitstatus.m_estatus = ::success;

      // A signal reads as the shells report it: 128 + the signal number.
      m_exitstatus.m_iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);

      return true;

   }


   bool posix_process::wait_for_exit(const ::veru::time & timeTimeout)
   {

      // Nothing started ends: a wait without limit would never return.
      if (m_iProcessId <= 0)
      {

         return false;

      }

      return ::operating_system::process::wait_for_exit(timeTimeout);

   }


   ::operating_system::pipe * posix_process::out_pipe()
   {

      return m_ppipeOut.m_p;

   }


} // namespace veru_posix
