#include "veru/file/stdio_stream.h"

#include <sys/types.h>
#include <unistd.h>


namespace stdio_stream
{


   // POSIX has no share modes: other openers are never refused.
   ::FILE * open(const char * pszPath, const char * pszMode, int)
   {

      return ::fopen(pszPath, pszMode);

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


} // namespace stdio_stream
