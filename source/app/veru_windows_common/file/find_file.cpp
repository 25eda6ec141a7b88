#include "veru_windows_common/file/find_file.h"

#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"


bool find_file::find_first(const ::file::path & pathPattern)
{

   // A second start would otherwise leave the first search open.
   close();

   m_pathPattern = pathPattern;

   m_wstrPattern = ::wide_path::from_utf8_normalized(pathPattern.c_str());

   auto wstrLong = ::veru_windows_common::long_path_within_system_length(m_wstrPattern);

   if (wstrLong.is_empty())
   {

      return false;

   }

   m_hfind = ::FindFirstFileW(wstrLong.c_str(), &m_finddata);

   return is_open();

}


void find_file::close()
{

   if (is_open())
   {

      ::FindClose(m_hfind);

      m_hfind = INVALID_HANDLE_VALUE;

   }

}
