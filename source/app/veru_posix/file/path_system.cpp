#include "veru_posix/file/path_system.h"

#include "veru/exception/throw_exception.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>


namespace veru_posix
{


   path_system::path_system()
   {

   }


   path_system::~path_system()
   {

   }


   ::file::path path_system::_real_path(const ::file::path & path)
   {

      char szReal[PATH_MAX];

      if (::realpath(path.c_str(), szReal))
      {

         return ::file::path(szReal);

      }

      if (errno == ENOENT || errno == ENOTDIR)
      {

         return {};

      }

      ::throw_windows_last_error({}, 0x80000000u | (unsigned int) errno);

   }


   void path_system::rename(const ::file::path & pathNew, const ::file::path & pathExisting)
   {

      if (::renameat2(AT_FDCWD, pathExisting.c_str(), AT_FDCWD, pathNew.c_str(), RENAME_NOREPLACE) != 0)
      {

         ::throw_plain_exception();

      }

   }


} // namespace veru_posix
