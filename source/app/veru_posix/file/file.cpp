#include "veru_posix/file/file.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/file/open_flags.h"
#include "veru/file/file_status.h"
#include "veru/task/time.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>


namespace veru_posix
{


   const char * file::stream_mode(unsigned int eopen)
   {

      if (!(eopen & ::file::e_open_write))
      {

         return "rb";

      }

      bool bRead = (eopen & ::file::e_open_read) != 0;

      if ((eopen & ::file::e_open_create) && !(eopen & ::file::e_open_no_truncate))
      {

         return bRead ? "w+b" : "wb";

      }

      return "r+b";

   }


   void file::open(const ::file::path & path, unsigned long long eopenWide)
   {

      auto eopen = (unsigned int) eopenWide;

      m_eopen = eopen;

      if ((eopen & ::file::e_open_defer_create_directory) && (eopen & ::file::e_open_write))
      {

         auto pathFolder = path.folder();

         if (!pathFolder.is_empty())
         {

            auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

            pdirectorysystem->create(pathFolder);

         }

      }

      // Kept contents: a missing file is made first, an existing one is left as it is.
      if ((eopen & ::file::e_open_create) && (eopen & ::file::e_open_no_truncate))
      {

         try
         {

            ::create_new_file(path);

         }
         catch (const ::exception &)
         {

            // The open below meets the same cause and reports it by the flags.

         }

      }

      ::stdio_file::open(path, stream_mode(eopen), ::file::e_stdio_share_deny_none);

   }


   ::file::file_status file::get_status()
   {

      ::file::file_status filestatus;

      filestatus.m_path = m_path;

      struct stat statFile{};

      if (!m_pfile || ::fstat(::fileno(m_pfile), &statFile) != 0)
      {

         return filestatus;

      }

      filestatus.m_iSize = (long long) statFile.st_size;

      filestatus.m_iModificationTime = (long long) statFile.st_mtim.tv_sec;

      filestatus.m_iAccessTime = (long long) statFile.st_atim.tv_sec;

      return filestatus;

   }


   void file::set_file_time(const ::veru::time *, const ::veru::time * ptimeAccess, const ::veru::time * ptimeModification)
   {

      if (!m_pfile)
      {

         throw_file_error("set_file_time: the file is not open", EBADF);

      }

      ::fflush(m_pfile);

      auto timespec_of = [](const ::veru::time * ptime) { return ptime ? ::timespec{ (time_t) ptime->m_iSecond, (long) ptime->m_iNanosecond } : ::timespec{ 0, UTIME_OMIT }; };

      const ::timespec timespeca[2] = { timespec_of(ptimeAccess), timespec_of(ptimeModification) };

      if (::futimens(::fileno(m_pfile), timespeca) != 0)
      {

         throw_file_error("futimens");

      }

   }


} // namespace veru_posix
