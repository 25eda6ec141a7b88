#pragma once


#include "veru/file/file.h"
#include "veru_windows_common/file/windows_file.h"


namespace file { class exception; }


namespace veru_windows_common
{


   // The Windows file::file: a file opened by path with CreateFileW and used through its handle.
   class file :
      virtual public ::file::file
   {
   public:


      ::windows::file m_file;
      ::wstring m_wstrPath;


      file();
      ~file() override;


      using ::file::file::write;
      using ::file::file::read_line;
      using ::file::file::open;


      // Waits out sharing violations up to the open time-out, retries a denied write-only open
      // once with read access added. With e_open_no_exception nothing is raised: the failure
      // goes to the holder when one is given.
      virtual void open(const ::file::path & path, unsigned int eopen, ::pointer < ::file::exception > * pexceptionHolder);

      void open(const ::file::path & path, unsigned long long eopen) override;
      ::file::file_status get_status() override;
      ::file::path get_file_path() override;
      void set_file_path(const ::file::path & path) override;
      void lock(memsize iPosition, memsize iCount) override;
      void unlock(memsize iPosition, memsize iCount) override;
      bool is_opened() override;
      long long flush() override;
      long long close() override;
      memsize set_size(memsize iSize) override;
      memsize get_size() override;
      memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
      memsize get_position() override;
      memsize read(void * p, memsize iSize) override;
      void write(const void * p, memsize iSize) override;

      // The times given (a null one is left as it is).
      void set_file_time(const ::veru::time * ptimeCreation, const ::veru::time * ptimeAccess, const ::veru::time * ptimeModification) override;

      ::veru::time modification_time();
      void set_modification_time(const ::veru::time & time);


      // The sleep between two attempts on a file in use: a tenth of the time-out, at least 50 ms.
      static ::veru::time sharing_violation_sleep(const ::veru::time & timeTimeout);


   protected:


      void create_folder_of(const ::file::path & path);
      // Tells the user a write was refused, naming the file and the program; posted, not waited for.
      void post_access_denied_message_box();
      [[noreturn]] void throw_last_error(const ::scoped_string & scopedstrMessage = {});


   };


} // namespace veru_windows_common
