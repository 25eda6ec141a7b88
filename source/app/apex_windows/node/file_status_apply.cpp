#include "apex_windows/node/node.h"

#include "veru/exception/throw_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_status.h"
#include "veru_windows_common/file/status_file_times.h"

#include <windows.h>


namespace apex_windows
{


   void node::set_file_status(const ::file::path & path, const ::file::file_status & filestatus)
   {

      auto uFormer = ::file_attributes(path);

      if (uFormer == e_file_attribute_invalid)
      {

         ::throw_windows_last_error({});

      }

      auto uWanted = (unsigned int) (filestatus.m_iAttributes & 0xFF);

      // A read-only file has its bit lifted for the times whatever the status holds; the
      // status's attributes are applied at the end, or the former ones put back on failure.
      const bool bLifted = (uFormer & FILE_ATTRIBUTE_READONLY) != 0;

      if (bLifted)
      {

         ::set_file_attributes(path, uWanted & ~FILE_ATTRIBUTE_READONLY);

      }

      try
      {

         ::veru_windows_common::write_status_file_times(path, filestatus, "apex_windows::node::set_file_status safe_create_file failed");

         if (bLifted || uWanted != uFormer)
         {

            ::set_file_attributes(path, uWanted);

         }

      }
      catch (...)
      {

         if (bLifted)
         {

            ::SetFileAttributesW(::wstring(path.c_str()).c_str(), uFormer);

         }

         throw;

      }

   }


} // namespace apex_windows
