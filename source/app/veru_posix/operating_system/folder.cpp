#include "veru/operating_system/folder.h"

#include "veru/file/listing.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>


namespace
{


   using folder_handle = ::std::unique_ptr < DIR, int (*)(DIR *) >;


   bool is_dot_entry(const char * pszName)
   {

      return pszName[0] == '.' && (pszName[1] == 0 || (pszName[1] == '.' && pszName[2] == 0));

   }


} // namespace


namespace operating_system
{


   ::file::path program_folder()
   {

      char szPath[PATH_MAX];

      auto iLength = ::readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);

      while (iLength > 0 && szPath[iLength - 1] != '/')
      {

         iLength--;

      }

      if (iLength <= 0)
      {

         return {};

      }

      // The native text as it is, trailing separator included: the loader joins names to it.
      return ::file::path(::string(szPath, (long long) iLength), ::file::e_path_file, ::file::e_flag_folder, false, -1);

   }


   ::file::path_array folder_entries(const ::file::path & pathFolder)
   {

      ::file::path_array patha;

      if (pathFolder.is_empty())
      {

         return patha;

      }

      folder_handle folderhandle(::opendir(pathFolder.c_str()), &::closedir);

      if (!folderhandle)
      {

         return patha;

      }

      while (auto pdirent = ::readdir(folderhandle.get()))
      {

         struct stat statEntry;

         // d_type may be unknown on some file systems: the entry's own status decides.
         if (is_dot_entry(pdirent->d_name) || ::fstatat(::dirfd(folderhandle.get()), pdirent->d_name, &statEntry, 0) != 0)
         {

            continue;

         }

         auto path = pathFolder / pdirent->d_name;

         path.m_eflag = ::file::e_flag_exists | (S_ISDIR(statEntry.st_mode) ? ::file::e_flag_folder : ::file::e_flag_file);

         patha.add(path);

      }

      return patha;

   }


} // namespace operating_system
