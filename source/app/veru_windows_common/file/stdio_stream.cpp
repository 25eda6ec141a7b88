#include "veru/file/stdio_stream.h"

#include "veru/string/string.h"

#include <algorithm>
#include <cerrno>

#include <io.h>
#include <share.h>
#include <windows.h>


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


   namespace
   {


      int errno_of_last_error()
      {

         switch (::GetLastError())
         {
         case ERROR_FILE_NOT_FOUND:
         case ERROR_PATH_NOT_FOUND:
            return ENOENT;
         case ERROR_ACCESS_DENIED:
         case ERROR_SHARING_VIOLATION:
         case ERROR_LOCK_VIOLATION:
            return EACCES;
         case ERROR_DISK_FULL:
         case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
         default:
            return EIO;
         }

      }


      // The system's error when there is one: the run-time library's own may say less.
      int errno_of_failed_call()
      {

         return ::GetLastError() != ERROR_SUCCESS ? errno_of_last_error() : (errno ? errno : EIO);

      }


   } // namespace


   // The run-time library answers a short write with EINVAL and no system error (Wine's does
   // so for a full disk): the handle is written directly, and a short write tried again gets
   // the system's cause.
   long long write(::FILE * pfile, const void * p, long long iSize)
   {

      if (::fflush(pfile) != 0)
      {

         errno = errno_of_failed_call();

         return 0;

      }

      auto hfile = (HANDLE) ::_get_osfhandle(::_fileno(pfile));

      long long iWritten = 0;

      while (iWritten < iSize)
      {

         const DWORD dwAsked = (DWORD) std::min < long long >(iSize - iWritten, 1 << 30);

         DWORD dwMore = 0;

         if (!::WriteFile(hfile, (const char *) p + iWritten, dwAsked, &dwMore, nullptr) || dwMore == 0)
         {

            errno = errno_of_last_error();

            return iWritten;

         }

         iWritten += dwMore;

      }

      return iWritten;

   }


   int close(::FILE * pfile)
   {

      ::SetLastError(ERROR_SUCCESS);

      if (::fclose(pfile) == 0)
      {

         return 0;

      }

      errno = errno_of_failed_call();

      return -1;

   }


   int append_once(const char * pszPath, const void * p, long long iSize)
   {

      ::wstring wstrPath(pszPath);

      // FILE_APPEND_DATA without FILE_WRITE_DATA: the system puts every write at the end.
      auto hfile = ::CreateFileW(wstrPath.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (hfile == INVALID_HANDLE_VALUE)
      {

         errno = errno_of_last_error();

         return -1;

      }

      DWORD dwWritten = 0;

      bool bWritten = iSize <= 0 || (iSize <= 0x7FFFFFFF && ::WriteFile(hfile, p, (DWORD) iSize, &dwWritten, nullptr) && dwWritten == (DWORD) iSize);

      int iErrno = bWritten ? 0 : errno_of_last_error();

      ::CloseHandle(hfile);

      if (!bWritten)
      {

         errno = iErrno;

         return -1;

      }

      return 0;

   }


} // namespace stdio_stream
