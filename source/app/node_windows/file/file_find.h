#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"

#include <windows.h>


namespace veru_windows
{


   // "." or "..".
   bool is_dot_name(const wchar_t * pwszName);


   // Walks the entries of one folder that match a pattern. Two records are used in turn, so
   // the entry made current by the last step stays readable after the search ran out.
   class file_find :
      public ::particle
   {
   public:


      WIN32_FIND_DATAW m_finddataFirst{};
      WIN32_FIND_DATAW m_finddataSecond{};
      WIN32_FIND_DATAW * m_pfinddataCurrent = nullptr;
      WIN32_FIND_DATAW * m_pfinddataNext = nullptr;
      HANDLE m_hfind = nullptr;
      ::string m_strFolder;
      char m_chSeparator = '\\';


      file_find();
      ~file_find() override;


      virtual ::file::path file_name();
      virtual ::file::path file_path();
      virtual ::string file_title();
      virtual ::string file_url();
      virtual ::string folder();
      virtual bool last_write_time(long long & iSeconds);
      virtual bool last_write_file_time(unsigned long long & uFileTime);
      virtual bool last_access_time(long long & iSeconds);
      virtual bool last_access_file_time(unsigned long long & uFileTime);
      virtual bool creation_time(long long & iSeconds);
      virtual bool creation_file_time(unsigned long long & uFileTime);
      virtual bool is_dots();
      // An empty pattern searches "*.*"; false with the thread's last error telling why.
      virtual bool find_file(const ::file::path & pathPattern, int iUnused = 0);
      virtual bool find_next_file();
      virtual void close();


      // Seconds since 1970 of a FILETIME, through its calendar parts without milliseconds.
      static long long file_time_seconds(const FILETIME & filetime);


   };


} // namespace veru_windows
