#include "apex_windows/node/node.h"

#include "node_windows/file/file_link.h"
#include "node_windows/shell/shell_export.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/trace/trace_statement.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>

#include <string>


namespace apex_windows
{


   namespace
   {


      constexpr int SHORTCUT_TEXT_LENGTH = 2080;

      constexpr const char * START_MENU_PROGRAMS = "Microsoft/Windows/Start Menu/Programs";

      constexpr const char * TASKBAR_PINNED = "Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar";


      void create_folder_of(::particle * pparticle, const ::file::path & path)
      {

         auto pathFolder = path.folder();

         if (pathFolder.is_empty())
         {

            return;

         }

         if (pparticle->m_pcontext)
         {

            pparticle->m_pcontext->get_directory_system()->create(pathFolder);

            return;

         }

         ::pointer < ::directory_system >::adopt(new ::directory_system())->create(pathFolder);

      }


      // The first null ends the text the shell wrote.
      ::string shortcut_text(const wchar_t * pwsz)
      {

         return ::string(::wstring(pwsz, (long long) ::wcsnlen(pwsz, SHORTCUT_TEXT_LENGTH)).c_str());

      }


   } // namespace


   ::file::path shortcut_link_path(const ::file::path & pathLink)
   {

      std::string str(pathLink.c_str());

      std::string strEnd = str.size() >= 4 ? str.substr(str.size() - 4) : std::string();

      for (auto & ch : strEnd)
      {

         ch = (char) (ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);

      }

      if (strEnd == ".lnk")
      {

         return pathLink;

      }

      return ::file::path(::string((str + ".lnk").c_str()));

   }


   ::error_code node::create_shell_link(const wchar_t * pwszTarget, const wchar_t * pwszLink, const wchar_t * pwszDescription, const wchar_t * pwszIcon, int iIcon)
   {

      // The link holds a target of fewer than MAX_PATH characters; a longer one is saved as a
      // link to nothing, with the save reported as a success.
      if (::wcslen(pwszTarget) >= MAX_PATH)
      {

         return { e_error_code_hresult, (long long) HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE) };

      }

      defer_co_initialize_ex(false, false);

      IShellLinkW * pshelllink = nullptr;

      auto hresult = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink);

      if (FAILED(hresult))
      {

         return { e_error_code_hresult, (long long) hresult };

      }

      pshelllink->SetPath(pwszTarget);

      pshelllink->SetDescription(pwszDescription);

      if (pwszIcon && *pwszIcon)
      {

         pshelllink->SetIconLocation(pwszIcon, iIcon);

      }

      IPersistFile * ppersistfile = nullptr;

      hresult = pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile);

      if (SUCCEEDED(hresult))
      {

         hresult = ppersistfile->Save(pwszLink, TRUE);

         ppersistfile->Release();

      }

      pshelllink->Release();

      return { e_error_code_hresult, (long long) hresult };

   }


   void node::create_shortcut(const ::file::path & pathTarget, const ::file::path & pathLink, const ::scoped_string & scopedstrDescription, const ::file::path & pathIcon, int iIcon)
   {

      auto pathLinkFile = shortcut_link_path(pathLink);

      create_folder_of(this, pathLinkFile);

      ::wstring wstrTarget(native_path(pathTarget).c_str());

      ::wstring wstrLink(native_path(pathLinkFile).c_str());

      ::wstring wstrDescription(::string(scopedstrDescription).c_str());

      ::wstring wstrIcon(native_path(pathIcon).c_str());

      auto errorcode = create_shell_link(wstrTarget.c_str(), wstrLink.c_str(), wstrDescription.c_str(), wstrIcon.c_str(), iIcon);

      if (errorcode.m_iKind != e_error_code_hresult || (long) errorcode.m_iValue < 0)
      {

         throw ::exception(::error_failed);

      }

   }


   bool node::get_shortcut_target(::file::path & pathTarget, const ::file::path & pathLink)
   {

      auto pshelllink = ::veru_windows::open_shell_link_file(shortcut_link_path(pathLink));

      if (!pshelllink)
      {

         return false;

      }

      wchar_t wsz[SHORTCUT_TEXT_LENGTH] = {};

      auto hresult = pshelllink->GetPath(wsz, SHORTCUT_TEXT_LENGTH, nullptr, 0);

      pshelllink->Release();

      if (FAILED(hresult))
      {

         return false;

      }

      pathTarget = ::file::path(shortcut_text(wsz));

      return true;

   }


   bool node::get_shortcut_icon(::file::path & pathIcon, int & iIcon, const ::file::path & pathLink)
   {

      auto pshelllink = ::veru_windows::open_shell_link_file(shortcut_link_path(pathLink));

      if (!pshelllink)
      {

         return false;

      }

      wchar_t wsz[SHORTCUT_TEXT_LENGTH] = {};

      auto hresult = pshelllink->GetIconLocation(wsz, SHORTCUT_TEXT_LENGTH, &iIcon);

      pshelllink->Release();

      if (FAILED(hresult))
      {

         return false;

      }

      pathIcon = ::file::path(shortcut_text(wsz));

      return true;

   }


   ::file::path node::app_shortcut_path(::platform::application * papplication)
   {

      auto pdirectorysystem = node_directory_system();

      if (!papplication || !pdirectorysystem)
      {

         return {};

      }

      auto pathPrograms = pdirectorysystem->roaming_app_data() / START_MENU_PROGRAMS;

      auto strRoot = papplication->app_root();

      if (!strRoot.is_empty())
      {

         pathPrograms = pathPrograms / strRoot;

      }

      return pathPrograms / (papplication->app_name() + ".lnk");

   }


   void node::create_app_shortcut(::platform::application * papplication)
   {

      if (!papplication || papplication->has_own_start_menu_link())
      {

         return;

      }

      ::pointer < ::platform::application > papplicationHeld(papplication);

      shell_call_task(::procedure_of([this, papplicationHeld]()
      {

         // Nobody waits for the link: a failure ends the making where it stands.
         try
         {

            make_app_shortcut(papplicationHeld);

         }
         catch (const ::exception & exception)
         {

            trace_warning() << "create_app_shortcut failed: " << exception.m_strMessage;

         }

      }));

   }


   void node::make_app_shortcut(::platform::application * papplication)
   {

      auto pdirectorysystem = node_directory_system();

      auto pfilesystem = node_file_system();

      if (papplication->m_strAppId.is_empty() || !pdirectorysystem || !pfilesystem)
      {

         return;

      }

      auto strName = papplication->app_name();

      auto pathProgram = pfilesystem->module_path();

      auto pathLink = app_shortcut_path(papplication);

      create_shortcut(pathProgram, pathLink, "Link for " + strName, pathProgram, -128);

      auto pathRoaming = pdirectorysystem->roaming_app_data();

      if (papplication->is_property_true("pin_app_to_taskbar"))
      {

         auto pathTaskbarLink = pathRoaming / TASKBAR_PINNED / (strName + ".lnk");

         pfilesystem->copy(pathTaskbarLink, pathLink, true);

         ::wstring wstrFolder(native_path(pathTaskbarLink.folder()).c_str());

         ::shell_notify_folder_change((const wchar_t *) wstrFolder.c_str());

         ::shell_notify_folder_change((const wchar_t *) wstrFolder.c_str());

         ::shell_notify_assoc_change();

      }

      pfilesystem->touch(pathRoaming / papplication->m_strAppId / "created_shortcut.txt");

   }


} // namespace apex_windows
