#include "node_windows/node/veru_windows_node.h"

#include "node_windows/node/exclusive.h"
#include "node_windows/node/internet_link_command.h"
#include "node_windows/node/recent_documents_queue.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/platform/context.h"
#include "veru/platform/system.h"
#include "veru/trace/trace_statement.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>
#include <shellapi.h>
#include <string.h>

#include <vector>


namespace veru_windows
{


   namespace
   {


      ::wstring wide_text_of(const ::scoped_string & scopedstr)
      {

         ::string str(scopedstr);

         return ::wstring(str.c_str(), str.length());

      }


      // Each text of the process's block in the system's order; false when there is no block.
      template < typename FUNCTION >
      bool for_each_environment_entry(FUNCTION function)
      {

         auto pwszBlock = ::GetEnvironmentStringsW();

         if (!pwszBlock)
         {

            return false;

         }

         for (auto pwsz = pwszBlock; *pwsz; pwsz += wcslen(pwsz) + 1)
         {

            function(pwsz);

         }

         if (!::FreeEnvironmentStringsW(pwszBlock))
         {

            ::output_debug_string("GetEnvironmentStrings() failed.");

         }

         return true;

      }


      // Another thread may lengthen a variable between the size query and the read: the read
      // then answers the size it now needs, and is asked again into a buffer of that size.
      // Answers the units written into the buffer, or -1 when the system answers nothing.
      template < typename ASK >
      long long ask_growing_text(std::vector < wchar_t > & wcha, ASK ask, bool bAnswerCountsNul)
      {

         auto dwSize = ask(nullptr, 0);

         for (int iTry = 0; iTry < 8 && dwSize != 0; iTry++)
         {

            wcha.assign((size_t) dwSize + 1, L'\0');

            auto dwAnswer = ask(wcha.data(), dwSize);

            if (dwAnswer == 0)
            {

               return bAnswerCountsNul ? -1 : 0;

            }

            if (bAnswerCountsNul ? dwAnswer <= dwSize : dwAnswer < dwSize)
            {

               return bAnswerCountsNul ? dwAnswer - 1 : dwAnswer;

            }

            dwSize = dwAnswer;

         }

         return -1;

      }


      long long expand_into(std::vector < wchar_t > & wcha, const ::wstring & wstr)
      {

         return ask_growing_text(wcha, [&wstr](wchar_t * pwsz, DWORD dwSize) { return ::ExpandEnvironmentStringsW(wstr.c_str(), pwsz, dwSize); }, true);

      }


      ::string utf8_of_units(const wchar_t * pwsz, long long iCount)
      {

         ::string str;

         str.assign_from_wide(pwsz, iCount);

         return str;

      }


   } // namespace


   node::node() :
      m_precentdocumentsqueue(::std::make_unique < ::veru_windows::recent_documents_queue >())
   {

   }


   node::~node() = default;


   ::array < ::wstring > node::environment_strings()
   {

      ::array < ::wstring > wstra;

      for_each_environment_entry([&wstra](const wchar_t * pwsz) { wstra.add(::wstring(pwsz)); });

      return wstra;

   }


   wchar_t ** node::environment_strings(::array < wchar_t * > & wcsza)
   {

      if (!for_each_environment_entry([&wcsza](const wchar_t * pwsz) { wcsza.add(::_wcsdup(pwsz)); }))
      {

         return nullptr;

      }

      return wcsza.m_begin;

   }


   ::e_status node::exit_code_status(int iExitCode)
   {

      return iExitCode == 0 ? ::success : ::error_failed;

   }


   ::wstring node::expand_environment_strings(const ::scoped_wstring & scopedwstr)
   {

      std::vector < wchar_t > wcha;

      auto iUnits = expand_into(wcha, ::wstring(scopedwstr));

      return iUnits < 0 ? ::wstring() : ::wstring(wcha.data(), iUnits);

   }


   unsigned int node::registry_query_string(::HKEY__ * hkey, const ::scoped_string & scopedstrName, ::string & str)
   {

      auto wstrName = wide_text_of(scopedstrName);

      DWORD dwType = 0;

      DWORD dwSize = 0;

      auto lResult = ::RegQueryValueExW(hkey, wstrName.c_str(), nullptr, &dwType, nullptr, &dwSize);

      if (lResult != ERROR_SUCCESS)
      {

         return (unsigned int) lResult;

      }

      if (dwType != REG_SZ && dwType != REG_EXPAND_SZ && dwType != REG_MULTI_SZ)
      {

         return ERROR_NOT_SUPPORTED;

      }

      // Room for an odd last byte too: a value of an odd size is still read whole.
      std::vector < wchar_t > wcha((dwSize + 1) / sizeof(wchar_t) + 1, L'\0');

      dwSize = (DWORD) ((wcha.size() - 1) * sizeof(wchar_t));

      lResult = ::RegQueryValueExW(hkey, wstrName.c_str(), nullptr, &dwType, (BYTE *) wcha.data(), &dwSize);

      if (lResult == ERROR_SUCCESS)
      {

         // The units the value holds, less the terminating NUL when it was stored with one.
         auto iUnits = (long long) (dwSize / sizeof(wchar_t));

         if (iUnits > 0 && wcha[(size_t) iUnits - 1] == L'\0')
         {

            iUnits--;

         }

         str = utf8_of_units(wcha.data(), iUnits);

      }

      return (unsigned int) lResult;

   }


   ::HICON__ * node::extract_icon(::HINSTANCE__ * hinstance, const ::scoped_string & scopedstrPath, unsigned int uIndex)
   {

      auto wstrPath = wide_text_of(scopedstrPath);

      return ::ExtractIconW(hinstance, wstrPath.c_str(), uIndex);

   }


   void node::delete_file(const ::file::path & path)
   {

      auto pcontext = dynamic_cast < ::platform::context * >(get_context());

      ::delete_file(pcontext ? pcontext->resolve_path(path) : path);

   }


   ::file::path node::integration_folder()
   {

      auto pdirectorysystem = node_directory_system();

      return (pdirectorysystem ? pdirectorysystem->system_drive() : ::file::path()) / "integration" / "_____";

   }


   ::pointer < ::veru::exclusive > node::get_exclusive(::particle * pparticleOwner, const ::scoped_string & scopedstrName)
   {

      return ::pointer < ::veru::exclusive >::adopt(new ::veru_windows::exclusive(this, pparticleOwner, scopedstrName));

   }


   ::pointer < ::veru::exclusive > node::create_exclusive(long long, const ::scoped_string & scopedstrName, long long)
   {

      ::string strName(scopedstrName);

      // The prefix as the node's name formats write it.
      if (::strncmp(strName.c_str(), "Global\\", 7) != 0)
      {

         return get_exclusive(this, strName);

      }

      // Default security would let only this account open the name: another account's copy
      // could then neither make nor open it, and would not see the running one.
      auto psecurityattributes = machine_shared_security_attributes();

      auto pexclusive = ::pointer < ::veru_windows::exclusive >::adopt(new ::veru_windows::exclusive(this, this, strName, psecurityattributes));

      if (pexclusive->held_by_another_account())
      {

         trace_information_format("the single-instance name %s is held by another account", strName.c_str());

      }

      return pexclusive;

   }


   ::pointer < ::security_attributes > node::machine_shared_security_attributes()
   {

      auto psecurityattributes = ::pointer < ::veru_windows_common::security_attributes >::adopt(new ::veru_windows_common::security_attributes);

      // Reading the security lets another account's copy compare the owner with itself.
      psecurityattributes->create_for_machine_users(MUTEX_ALL_ACCESS, SYNCHRONIZE | MUTEX_MODIFY_STATE | READ_CONTROL);

      return psecurityattributes;

   }


   ::string node::get_environment_variable(const ::scoped_string & scopedstrName)
   {

      auto wstrName = wide_text_of(scopedstrName);

      std::vector < wchar_t > wcha;

      auto iUnits = ask_growing_text(wcha, [&wstrName](wchar_t * pwsz, DWORD dwSize) { return ::GetEnvironmentVariableW(wstrName.c_str(), pwsz, dwSize); }, false);

      return iUnits <= 0 ? ::string() : utf8_of_units(wcha.data(), iUnits);

   }


   ::string node::expand_environment_variables(const ::scoped_string & scopedstr)
   {

      std::vector < wchar_t > wcha;

      auto iUnits = expand_into(wcha, wide_text_of(scopedstr));

      return iUnits < 0 ? ::string(scopedstr) : utf8_of_units(wcha.data(), iUnits);

   }


   void node::set_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue)
   {

      auto wstrName = wide_text_of(scopedstrName);

      auto wstrValue = wide_text_of(scopedstrValue);

      ::SetEnvironmentVariableW(wstrName.c_str(), wstrValue.c_str());

   }


   ::string language_code_from_langid(unsigned int uLanguageIdentifier)
   {

      if (uLanguageIdentifier == MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN))
      {

         return "pt-br";

      }

      switch (PRIMARYLANGID(uLanguageIdentifier))
      {
      case LANG_DANISH: return "da";
      case LANG_GERMAN: return "de";
      case LANG_ENGLISH: return "en";
      case LANG_JAPANESE: return "jp";
      case LANG_POLISH: return "pl";
      case LANG_SWEDISH: return "se";
      default: return "_std";
      }

   }


   ::string node::user_default_language()
   {

      return language_code_from_langid(::GetUserDefaultLangID());

   }


   ::pointer < ::security_attributes > node::open_security_attributes()
   {

      auto psecurityattributes = ::pointer < ::veru_windows_common::security_attributes >::adopt(new ::veru_windows_common::security_attributes);

      psecurityattributes->create_for_current_user(GENERIC_ALL);

      return psecurityattributes;

   }


   void node::store_admin_check(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
   {

      auto pdirectorysystem = node_directory_system();

      auto pfilesystem = node_file_system();

      if (pdirectorysystem && pfilesystem)
      {

         pfilesystem->exists(pdirectorysystem->store_app_admin(scopedstrPlatform, scopedstrConfiguration));

      }

      throw ::exception(::error_not_supported, "store_admin_check: not available on this node");

   }


   bool node::console_has_input()
   {

      DWORD dwEvents = 0;

      return ::GetNumberOfConsoleInputEvents(::GetStdHandle(STD_INPUT_HANDLE), &dwEvents) && dwEvents > 0;

   }


   bool node::flush_console_input()
   {

      return ::FlushConsoleInputBuffer(::GetStdHandle(STD_INPUT_HANDLE)) != FALSE;

   }


   void node::discard_console_input()
   {

      while (console_has_input())
      {

         flush_console_input();

      }

   }


   ::string node::command_line()
   {

      return ::string(::GetCommandLineW());

   }


   void node::open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string &, const ::scoped_string &)
   {

      ::node_windows::shell_open_command command;

      if (!::node_windows::internet_link_command(command, scopedstrLink))
      {

         throw ::exception(::error_bad_argument, "open_internet_link: only http, https and mailto links are opened");

      }

      auto iResult = (long long) (INT_PTR) ::ShellExecuteW(nullptr, command.m_wstrVerb.c_str(), command.m_wstrFile.c_str(), nullptr, nullptr, command.m_iShow);

      // The shell's results up to 32 are its error codes.
      if (iResult <= 32)
      {

         ::particle::global_trace_warning() << "open_internet_link: the shell did not open the link, error " << iResult;

      }

   }


   ::string node::get_computer_name()
   {

      wchar_t wsz[271]{};

      DWORD dwSize = 271;

      if (!::GetComputerNameExW(ComputerNamePhysicalDnsFullyQualified, wsz, &dwSize))
      {

         return {};

      }

      return ::string(wsz);

   }


} // namespace veru_windows
