#include "veru/file/stdio_stream.h"

#include "veru/string/string.h"

#include <io.h>
#include <share.h>


namespace stdio_stream
{


   ::FILE * open(const char * pszPath, const char * pszMode, int iShare)
   {

      ::wstring wstrPath(pszPath);

      ::wstring wstrMode(pszMode);

      return ::_wfsopen(wstrPath.c_str(), wstrMode.c_str(), iShare);

   }


   int seek(::FILE * pfile, long long iOffset, int iOrigin)
   {

      return ::_fseeki64(pfile, iOffset, iOrigin);

   }


   long long tell(::FILE * pfile)
   {

      return ::_ftelli64(pfile);

   }


   int truncate(::FILE * pfile, long long iSize)
   {

      if (::fflush(pfile) != 0)
      {

         return -1;

      }

      return ::_chsize_s(::_fileno(pfile), iSize) == 0 ? 0 : -1;

   }


} // namespace stdio_stream
