#pragma once


#include "veru/file/path.h"
#include "veru/string/string.h"


struct _SECURITY_ATTRIBUTES;


namespace windows
{


   // The owner of one Windows file handle. Path, wide path and flags are reached through
   // pointers, so that a containing file object can have this one work on its own fields.
   class file
   {
   public:


      void * m_handle;
      ::file::path * m_ppath;
      ::wstring * m_pwstrPath;
      unsigned int * m_peopen;
      ::file::path m_path;
      ::wstring m_wstrPath;
      unsigned int m_eopen = 0;


      file();
      file(const file &) = delete;
      file & operator = (const file &) = delete;
      ~file();


      // CreateFileW on the absolute long-path form; a handle still held is closed first.
      // Failures answer false; all but "not found" ones are traced with the path.
      bool safe_create_file(const ::file::path & path, unsigned int uDesiredAccess, unsigned int uShareMode, ::_SECURITY_ATTRIBUTES * psecurityattributes, unsigned int uCreationDisposition, unsigned int uFlagsAndAttributes);

      // The open flags mapped to the CreateFileW arguments.
      bool open(const ::file::path & path, unsigned int eopen);

      // Writes every byte, in pieces of at most 4 GiB - 1; the count written.
      long long write(const void * p, long long iCount);

      void flush_file_buffers();
      long long get_size();
      // Cuts or extends the file; the file pointer stays at the new end.
      void set_size(long long iSize);
      // The normalised DOS path of the handle; empty when it cannot be read.
      ::file::path final_path();
      // Never raises; a closed or zero handle is not passed to CloseHandle.
      void close();

      bool is_open() const;

      // The last Windows error as file::exception with the path.
      [[noreturn]] void throw_windows_file_error(unsigned int uError = 0);


   };


   // The CreateFileW arguments of a set of open flags.
   class create_file_arguments
   {
   public:


      unsigned int m_uDesiredAccess = 0;
      unsigned int m_uShareMode = 0;
      bool m_bSecurityAttributes = false;
      unsigned int m_uCreationDisposition = 0;
      unsigned int m_uFlagsAndAttributes = 0;


      static create_file_arguments from_open_flags(unsigned int eopen);


   };


} // namespace windows
