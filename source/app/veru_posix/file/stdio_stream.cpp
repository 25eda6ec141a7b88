#include "veru/file/stdio_stream.h"

#include <cerrno>

#include <fcntl.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>


namespace stdio_stream
{


   // POSIX has no share modes: other openers are never refused. A folder is refused as
   // Windows refuses it (access denied): a stream over one would report a size of 2^63 - 1.
   ::FILE * open(const char * pszPath, const char * pszMode, int)
   {

      auto pfile = ::fopen(pszPath, pszMode);

      struct stat st{};

      if (pfile && ::fstat(::fileno(pfile), &st) == 0 && S_ISDIR(st.st_mode))
      {

         ::fclose(pfile);

         errno = EACCES;

         return nullptr;

      }

      return pfile;

   }


   int seek(::FILE * pfile, long long iOffset, int iOrigin)
   {

      return ::fseeko(pfile, (off_t) iOffset, iOrigin);

   }


   long long tell(::FILE * pfile)
   {

      return (long long) ::ftello(pfile);

   }


   int truncate(::FILE * pfile, long long iSize)
   {

      if (::fflush(pfile) != 0)
      {

         return -1;

      }

      return ::ftruncate(::fileno(pfile), (off_t) iSize);

   }


   long long write(::FILE * pfile, const void * p, long long iSize)
   {

      long long iWritten = 0;

      while (iWritten < iSize)
      {

         const auto iMore = (long long) ::fwrite((const char *) p + iWritten, 1, (size_t) (iSize - iWritten), pfile);

         if (iMore <= 0)
         {

            errno = errno ? errno : EIO;

            return iWritten;

         }

         iWritten += iMore;

      }

      return iWritten;

   }


   int close(::FILE * pfile)
   {

      return ::fclose(pfile);

   }


   int append_once(const char * pszPath, const void * p, long long iSize)
   {

      int iFile = ::open(pszPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);

      if (iFile < 0)
      {

         return -1;

      }

      auto iWritten = iSize <= 0 ? 0 : ::write(iFile, p, (size_t) iSize);

      int iErrno = iWritten < 0 ? errno : EIO;

      ::close(iFile);

      if (iSize > 0 && iWritten != (ssize_t) iSize)
      {

         errno = iErrno;

         return -1;

      }

      return 0;

   }


} // namespace stdio_stream
