#include "node_windows/node/node.h"

#include "node_windows/node/file_dialog_run.h"
#include "node_windows/node/folder_dialog_run.h"
#include "veru/exception/exception.h"
#include "veru/file_dialog/file_dialog.h"

#include "veru/trace/trace_statement.h"

#include <windows.h>
#include <shellapi.h>


namespace node_windows
{


   void node::show_file_dialog(::file::file_dialog * pdialog)
   {

      if (pdialog->m_bSave && pdialog->m_bMultiple)
      {

         throw ::exception(::error_bad_argument, "save and multiple must not both be true.");

      }

      run_file_dialog(pdialog);

   }


   void node::show_folder_dialog(::file::folder_dialog * pdialog)
   {

      run_folder_dialog(this, pdialog);

   }


   node::node() = default;


   node::~node() = default;


   void node::shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder)
   {

      ::string strPath(scopedstrPath);

      ::wstring wstrPath(strPath.c_str(), strPath.length());

      // The shell takes the long form; a path it cannot expand is handed on as given.
      wchar_t wszLong[MAX_PATH * 4];

      auto uLength = ::GetLongPathNameW(wstrPath.c_str(), wszLong, (DWORD) (sizeof(wszLong) / sizeof(wszLong[0])));

      if (uLength > 0 && uLength < sizeof(wszLong) / sizeof(wszLong[0]))
      {

         wstrPath = ::wstring(wszLong, (long long) uLength);

      }

      ::string strParameters(scopedstrParameters);

      ::string strFolder(scopedstrFolder);

      ::wstring wstrParameters(strParameters.c_str(), strParameters.length());

      ::wstring wstrFolder(strFolder.c_str(), strFolder.length());

      auto iResult = (long long) (INT_PTR) ::ShellExecuteW(nullptr, L"open", wstrPath.c_str(), wstrParameters.is_empty() ? nullptr : wstrParameters.c_str(), wstrFolder.is_empty() ? nullptr : wstrFolder.c_str(), SW_SHOWNORMAL);

      if (iResult <= 32)
      {

         ::particle::global_trace_warning() << "shell_open: the shell did not open the file, error " << iResult;

      }

   }


} // namespace node_windows


namespace node_windows
{


   ::string node::get_user_name()
   {

      wchar_t wsz[1024];

      DWORD dwSize = 1024;

      // On failure the buffer holds nothing to read.
      if (!::GetUserNameW(wsz, &dwSize))
      {

         return {};

      }

      return ::string(::scoped_string((const ::wd16_character *) wsz));

   }


   double node::get_time_zone_offset()
   {

      DYNAMIC_TIME_ZONE_INFORMATION information{};

      auto uResult = ::GetDynamicTimeZoneInformation(&information);

      return time_zone_offset_hours(information.Bias, information.StandardBias, information.DaylightBias, uResult);

   }


   double time_zone_offset_hours(long lBias, long lStandardBias, long lDaylightBias, unsigned long uResult)
   {

      auto lMinutes = lBias;

      if (uResult == TIME_ZONE_ID_STANDARD)
      {

         lMinutes += lStandardBias;

      }
      else if (uResult == TIME_ZONE_ID_DAYLIGHT)
      {

         lMinutes += lDaylightBias;

      }

      return -lMinutes / 60.0;

   }


} // namespace node_windows
