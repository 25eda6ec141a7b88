#include "node_windows/integration/context.h"
#include "node_windows/node/node.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/function/function.h"
#include "veru/operating_system/command_line.h"
#include "veru/platform/node.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/text/wide_path.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>


namespace
{


   const char * const g_pszGitBash = "\"C:\\Program Files\\Git\\bin\\bash.exe\"";


   // Always in double quotes, by the run-time's rules, so bash gets the command as it is.
   ::string double_quoted_command(const ::scoped_string & scopedstrCommand)
   {

      auto str = ::operating_system::quoted_windows_argument(scopedstrCommand);

      if (str.length() > 0 && str.c_str()[0] == '"')
      {

         return str;

      }

      return "\"" + str + "\"";

   }


   // In single quotes, which nothing but a single quote ends; a command holding one is
   // double-quoted instead, so it cannot end its own argument.
   ::string single_quoted_command(const ::scoped_string & scopedstrCommand)
   {

      ::string strCommand(scopedstrCommand);

      if (::strchr(strCommand.c_str(), '\'') != nullptr)
      {

         return double_quoted_command(strCommand);

      }

      return "'" + strCommand + "'";

   }


   // Any local user may make a folder at the root of C:; what runs from there must be the
   // administrators' (or the system's).
   bool is_owned_by_administrators(const ::wstring & wstrFolder)
   {

      PSID psidOwner = nullptr;

      PSECURITY_DESCRIPTOR psecuritydescriptor = nullptr;

      if (::GetNamedSecurityInfoW(wstrFolder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &psidOwner, nullptr, nullptr, nullptr, &psecuritydescriptor) != ERROR_SUCCESS)
      {

         return false;

      }

      bool bAdministrators = false;

      for (auto pwszSid : { L"S-1-5-32-544", L"S-1-5-18", L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464" })
      {

         PSID psid = nullptr;

         if (::ConvertStringSidToSidW(pwszSid, &psid))
         {

            bAdministrators = bAdministrators || (psidOwner && ::EqualSid(psidOwner, psid));

            ::LocalFree(psid);

         }

      }

      ::LocalFree(psecuritydescriptor);

      return bAdministrators;

   }


   ::string current_directory_text()
   {

      wchar_t wsz[MAX_PATH * 4] = {};

      ::GetCurrentDirectoryW((DWORD) (sizeof(wsz) / sizeof(wsz[0])), wsz);

      return ::string(wsz);

   }


} // namespace


namespace veru_windows
{


   namespace integration
   {


      context::context()
      {

         m_strPlatform = "x64";

      }


      context::~context()
      {

      }


      ::file::path context::msys_folder()
      {

         return ::file::path("C:/msys64");

      }


      void context::ensure_msys_installed()
      {

         auto wstrFolder = ::wide_path::from_utf8_normalized(msys_folder().c_str());

         auto dwAttributes = ::GetFileAttributesW(wstrFolder.c_str());

         if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
         {

            throw ::exception(::error_failed, "MSYS2 should be installed at \"" + ::string(wstrFolder.c_str()) + "\"");

         }

         if (!is_owned_by_administrators(wstrFolder))
         {

            throw ::exception(::error_failed, "MSYS2 at \"" + ::string(wstrFolder.c_str()) + "\" is not owned by the administrators: its programs are not run");

         }

      }


      void context::set_msys(bool bMsys)
      {

         m_bMsys = bMsys;

         if (bMsys)
         {

            ensure_msys_installed();

         }

      }


      void context::prepare_folders(const ::scoped_string & scopedstrName)
      {

         ::string strName(scopedstrName);

         m_pathOperatingSystem = m_pathBase / ("operating_system-" + strName);

         m_pathStorage = m_pathBase / ("storage-" + strName);

         create_folder(m_pathOperatingSystem / "include");

         create_folder(m_pathStorage / m_strPlatform / m_strConfiguration / "binary");

         create_folder(m_pathStorage / m_strPlatform / m_strConfiguration / "library");

         ::integration::context::prepare_folders(scopedstrName);

      }


      void context::prepare_build_environment()
      {

         if (!m_pathPrefix.is_empty())
         {

            create_folder(m_pathPrefix);

         }

         m_strVsVersion = "2022";

         properties().set_property("vstools", "143");

         properties().set_property("sdk1", "vc143");

         m_strVsVars = "C:/Program Files/Microsoft Visual Studio/2022/Community/VC/Auxiliary/Build/vcvarsall.bat";

         if (m_strPlatform == "x64")
         {

            m_strBits = "64";
            m_strVsVarsPlat2 = "x86_amd64";
            m_strStagePlatform = "x64";
            m_strLibPlatform = "x64/";

         }
         else if (m_strPlatform == "Win32")
         {

            m_strBits = "32";
            m_strVsVarsPlat2 = " x86";
            m_strStagePlatform = "x86";
            m_strLibPlatform = "x86/";

         }
         else
         {

            throw ::exception(::error_failed);

         }

         prepare1(m_strBits, m_strBits);

         if (m_bMsys)
         {

            auto pnode = ::platform::system_node();

            for (auto pszName : { "CHERE_INVOKING", "MSYSTEM", "MSYS2_PATH_TYPE" })
            {

               const char * pszValue = ::strcmp(pszName, "CHERE_INVOKING") == 0 ? "1" : ::strcmp(pszName, "MSYSTEM") == 0 ? "MSYS" : "inherit";

               if (pnode)
               {

                  pnode->set_environment_variable(pszName, pszValue);

               }
               else
               {

                  ::SetEnvironmentVariableW(::wstring(pszName).c_str(), ::wstring(pszValue).c_str());

               }

            }

         }

      }


      void context::prepare1(const ::scoped_string &, const ::string &)
      {

         auto strScriptCall = "\"" + m_strVsVars + "\" " + m_strStagePlatform;

         auto pnode = ::platform::system_node();

         auto strInterpreter = pnode ? pnode->get_environment_variable("ComSpec") : ::string();

         auto strCommandLine = "\"" + strInterpreter + "\" /c \"@call " + strScriptCall + " && @set\"";

         ::string_array straOutput;

         auto tracefunction = ::function_of < void(int, const ::string &, bool) >([&straOutput](int iLevel, const ::string & strLine, bool)
         {

            if (iLevel <= 3)
            {

               straOutput.add(strLine);

            }

         });

         ::veru::trace_function tracefunctionTimed;

         tracefunctionTimed.set_subparticle(tracefunction.get_callable(), { 15, 0 });

         auto iExitCode = run_command_line(strCommandLine, tracefunctionTimed, {}, 0);

         ::string_array straLine;

         for (auto & strLine : straOutput)
         {

            ::string str(strLine);

            str.trim();

            if (!str.is_empty())
            {

               straLine.add(str);

            }

         }

         ::property_set set;

         set.parse_assignments(straLine);

         // A missing or failing script must not pass for a prepared environment.
         if (iExitCode != 0 || set.size() <= 0)
         {

            ::string strMessage;

            strMessage.format("the Visual Studio environment script failed (exit code %d, %d variables)", iExitCode, (int) set.size());

            throw ::exception(::error_failed, strMessage);

         }

         apply_developer_environment(straLine);

      }


      void context::apply_developer_environment(const ::string_array & straLine)
      {

         ::property_set set;

         set.parse_assignments(straLine);

         for (::collection::index i = 0; i < set.size(); i++)
         {

            auto & property = set.property_at(i);

            auto strName = property.name().as_string();

            auto strValue = property.as_string();

            if (m_bMsys && !strName.is_empty() && ::string_order_ci(strName.c_str(), "PATH", 5) == 0)
            {

               strValue = "C:\\msys64\\usr\\bin;" + strValue;

               ::SetEnvironmentVariableW(::wstring(strName.c_str()).c_str(), ::wstring(strValue.c_str()).c_str());

               ::SetEnvironmentVariableW(L"CC", L"cl");

               ::SetEnvironmentVariableW(L"PKG_CONFIG_PATH", ::wstring((m_pathPrefix / "lib/pkgconfig").c_str()).c_str());

               continue;

            }

            ::SetEnvironmentVariableW(::wstring(strName.c_str()).c_str(), ::wstring(strValue.c_str()).c_str());

         }

      }


      ::string context::git_bash_command_line(const ::scoped_string & scopedstrCommand)
      {

         return ::string(g_pszGitBash) + " -l -c " + double_quoted_command(scopedstrCommand);

      }


      ::string context::bash_command_line(const ::scoped_string & scopedstrCommand)
      {

         if (m_bMsys)
         {

            return "\"" + ::string(::wide_path::from_utf8_normalized(msys_folder().c_str()).c_str()) + "\\usr\\bin\\bash.exe\" -l -c " + double_quoted_command(scopedstrCommand);

         }

         return ::string(g_pszGitBash) + " -l -c " + single_quoted_command(scopedstrCommand);

      }


      ::string context::bash_command_no_login_line(const ::scoped_string & scopedstrCommand)
      {

         if (m_bMsys)
         {

            return "\"C:\\msys64\\usr\\bin\\bash.exe\" -c " + single_quoted_command(scopedstrCommand);

         }

         return ::string(g_pszGitBash) + " -c " + single_quoted_command(scopedstrCommand);

      }


      ::string context::posix_shell_command_line(const ::scoped_string & scopedstrCommand)
      {

         if (m_bMsys)
         {

            return "\"" + ::string(::wide_path::from_utf8_normalized(msys_folder().c_str()).c_str()) + "\\usr\\bin\\bash.exe\" -l -c " + double_quoted_command(scopedstrCommand);

         }

         return ::string(g_pszGitBash) + " -c " + single_quoted_command(::string(scopedstrCommand) + "; exit");

      }


      int context::run_bash_line(const ::scoped_string & scopedstrCommand, const ::scoped_string & scopedstrLine, const ::veru::time & timeTimeout)
      {

         // Credentials in a clone address or an option stay out of the output.
         ::printf("Current Directory: %s\n", current_directory_text().c_str());

         ::printf("%s\n", ::operating_system::redacted_command_text(scopedstrCommand).c_str());

         return run_command_with_timeout(scopedstrLine, timeTimeout, {}, 0);

      }


      int context::git_bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout)
      {

         return run_bash_line(scopedstrCommand, git_bash_command_line(scopedstrCommand), timeTimeout);

      }


      int context::bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout)
      {

         return run_bash_line(scopedstrCommand, bash_command_line(scopedstrCommand), timeTimeout);

      }


      int context::bash_command_no_login(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout)
      {

         return run_bash_line(scopedstrCommand, bash_command_no_login_line(scopedstrCommand), timeTimeout);

      }


      bool context::has_command(const ::scoped_string & scopedstrCommand)
      {

         auto pnode = dynamic_cast < ::node_windows::node * >(::platform::system_node());

         return pnode && pnode->has_command(scopedstrCommand);

      }


      int context::run_shell_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout)
      {

         return bash_command(scopedstrCommand, timeTimeout);

      }


      int context::posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell, const ::veru::trace_function & tracefunction)
      {

         try
         {

            trace_information_format("Current Directory: %s\n", current_directory_text().c_str());

            trace_information_format("%s\n", ::operating_system::redacted_command_text(scopedstrCommand).c_str());

            return run_command_line(posix_shell_command_line(scopedstrCommand), tracefunction, {}, 0);

         }
         catch (...)
         {

            return -1;

         }

      }


      ::string context::posix_path(const ::scoped_string & scopedstrPath)
      {

         ::string str(scopedstrPath);

         if (str.length() >= 3 && ::strncmp(str.c_str(), "C:\\", 3) == 0)
         {

            str = "/c/" + ::string(str.c_str() + 3);

         }

         str.replace("/", "\\");

         return str;

      }


      void context::substitute_variables(::string & str)
      {

         ::integration::context::substitute_variables(str);

         str.replace(m_strVsVars, "%VS_VARS%");

         str.replace(m_strVsVarsPlat2, "%VS_VARS_PLAT2%");

         str.replace(m_strStagePlatform, "%STAGEPLATFORM%");

         str.replace(properties().get_or_add_property("sdk1").as_string(), "%SDK1%");

      }


      void context::substitute_library_variables(::string & str)
      {

         substitute_variables(str);

         str.replace(m_strLibPlatform, "%LIBPLATFORM%");

      }


   } // namespace integration


} // namespace veru_windows
