#pragma once


#include <cstdio>


// The run-time library's stream calls that differ between platforms: the share-aware
// open of a UTF-8 path (wide on Windows) and 64-bit positions.
namespace stdio_stream
{


   // Null with errno set on failure.
   ::FILE * open(const char * pszPath, const char * pszMode, int iShare);

   // Zero on success.
   int seek(::FILE * pfile, long long iOffset, int iOrigin);

   // -1 on failure.
   long long tell(::FILE * pfile);

   // Cuts or extends the file under the stream (flushed first); zero on success.
   int truncate(::FILE * pfile, long long iSize);

   // Writes the bytes after the stream's buffered ones, a short write tried again for the
   // rest; answers the count written, short with errno set to the cause the system gave when
   // a write failed (a full disk: ENOSPC).
   long long write(::FILE * pfile, const void * p, long long iSize);

   // fclose; non-zero with errno set to the system's cause when the last bytes or the close
   // failed.
   int close(::FILE * pfile);

   // The bytes added to the end of the file (created when missing) in one write through a
   // handle that may only append, so that writers in other processes never overwrite each
   // other's data. Zero on success; -1 with errno set otherwise.
   int append_once(const char * pszPath, const void * p, long long iSize);


} // namespace stdio_stream
