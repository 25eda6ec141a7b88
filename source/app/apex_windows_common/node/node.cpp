#include "apex_windows_common/node/node.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/operating_system/summary.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <windows.h>

#include <algorithm>
#include <mutex>


namespace apex_windows_common
{


   namespace
   {


      constexpr int DLL_REGISTRATION_SECONDS = 180;


      ::file::path system_folder()
      {

         wchar_t wsz[2048]{};

         auto uLength = ::GetSystemDirectoryW(wsz, 2048);

         return uLength > 0 && uLength < 2048 ? ::file::path(::string(wsz)) : ::file::path();

      }


      // The path goes into the parameters of an elevated program: only an absolute path of an
      // existing file, and no quotation mark that could end the quoted argument early.
      void check_registered_library(const ::string & strPath)
      {

         auto psz = strPath.c_str();

         if (std::find(psz, psz + strPath.length(), '"') != psz + strPath.length())
         {

            throw ::exception(::error_bad_path, "register_dll: a quotation mark in the library's path");

         }

         bool bDrive = strPath.length() >= 3 && ((psz[0] | 0x20) >= 'a' && (psz[0] | 0x20) <= 'z') && psz[1] == ':' && (psz[2] == '\\' || psz[2] == '/');

         bool bNetwork = strPath.length() >= 3 && psz[0] == '\\' && psz[1] == '\\';

         if (!bDrive && !bNetwork)
         {

            throw ::exception(::error_bad_path, "register_dll: the library's path is not absolute");

         }

         ::wstring wstrPath(strPath.c_str(), strPath.length());

         auto dwAttributes = ::GetFileAttributesW(wstrPath.c_str());

         if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
         {

            throw ::exception(::error_file_not_found, "register_dll: the library is not there");

         }

      }


   } // namespace


   node::node() = default;


   node::~node() = default;


   bool node::apps_use_light_theme()
   {

      return false;

   }


   bool node::system_use_light_theme()
   {

      return false;

   }


   unsigned int node::get_system_color(int iIndex)
   {

      switch (iIndex)
      {
      case COLOR_WINDOW: return 0x7FFFFFFF;
      case COLOR_BTNFACE: return 0x7FC8C0C0;
      case COLOR_BTNSHADOW: return 0x7F828A8A;
      case COLOR_BTNHIGHLIGHT: return 0x7FE6EEEE;
      case COLOR_3DDKSHADOW: return 0x7F505A5A;
      case COLOR_3DLIGHT: return 0x7FD2DADA;
      default: return 0x7F000000;
      }

   }


   void node::shell_open_url(const ::scoped_string &)
   {

   }


   void node::register_dll(const ::file::path & pathDll)
   {

      auto strLibrary = native_path(pathDll);

      check_registered_library(strLibrary);

      auto pathProgram = system_folder() / "regsvr32.exe";

      ::string strParameters = "/s \"" + strLibrary + "\"";

      ::property_set set;

      set.set_property("privileged", ::payload(true));

      int iExitCode = -1;

      shell_execute_and_wait(pathProgram, strParameters, pathProgram.folder(), 0, { DLL_REGISTRATION_SECONDS, 0 }, set, iExitCode);

      // regsvr32 tells a failed registration only through its exit code.
      auto pproperty = set.find_property("timed_out");

      if (pproperty && pproperty->is_true())
      {

         throw ::exception(::error_wait_timeout, "register_dll: regsvr32 did not end in time");

      }

      if (iExitCode != 0)
      {

         throw ::exception(::error_failed, "register_dll: regsvr32 failed to register the library");

      }

   }


   ::operating_system::summary * node::operating_system_summary()
   {

      // Threads asking for the first time together get the one record.
      static std::mutex s_mutexSummary;

      std::lock_guard lock(s_mutexSummary);

      if (!m_poperatingsystemsummary)
      {

         auto psummary = ::pointer < ::operating_system::summary >::adopt(new ::operating_system::summary());

         psummary->text(7) = "windows";
         psummary->text(8) = "windows";
         psummary->text(9) = "windows";
         psummary->text(10) = "10";
         psummary->text(12) = "windows";

         m_poperatingsystemsummary = psummary;

      }

      return m_poperatingsystemsummary;

   }


   void node::get_firefox_installation(::string &, ::string &)
   {

   }


   void node::show_wait_cursor(bool)
   {

   }


} // namespace apex_windows_common
