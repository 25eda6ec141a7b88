#include "veru_posix/file/file.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/file/open_flags.h"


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


} // namespace veru_posix
