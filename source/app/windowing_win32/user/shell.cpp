#include "windowing_win32/user/shell.h"

#include "node_windows/shell/itemidlist.h"
#include "veru/diagnostic/output_error_message.h"
#include "veru/file/directory_system.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"
#include "veru/string/text_functions.h"
#include "windowing_win32/image/image_from_hbitmap.h"
#include "windowing_win32/windowing/icon.h"
#include "windowing_win32/windowing/system_interaction.h"
#include "windowing_win32/windowing/windowing.h"

#include <windows.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <thumbcache.h>

#include <cstring>


namespace windowing_win32
{


   namespace
   {


      // The system image lists' interface; no import library of the tool chain defines it.
      constexpr GUID SHELL_IID_IMAGE_LIST = { 0x46EB5926, 0x582E, 0x4017, { 0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50 } };


      // The thumbnail provider's interface; also missing from the tool chain's import libraries.
      constexpr GUID SHELL_IID_THUMBNAIL_PROVIDER = { 0xE357FCCD, 0xA995, 0x4576, { 0xB0, 0x1F, 0x23, 0x46, 0x30, 0x15, 0x4E, 0x96 } };


      // Beyond this many shortcuts to shortcuts a request ends at the extension's icon.
      constexpr int SHELL_LINK_DEPTH_LIMIT = 8;


      constexpr const char * SHELL_WIN32_REMOTE_PREFIXES[] = { "uifs:", "fs:", "ftp:" };


      // The location buffer of the extract handlers, in UTF-16 units.
      constexpr int SHELL_LOCATION_LENGTH = 1560;


      constexpr int SHELL_EXTRACT_IMAGE_SIZE = 48;


      constexpr int SHELL_EXTRACT_IMAGE_DEPTH = 32;


      constexpr int SHELL_NO_ICON_INDEX = (int) 0x80000000;


      ::wstring shell_wide(const ::string & str)
      {

         return ::wstring(str.c_str(), str.length());

      }


      ::string shell_narrow(const wchar_t * pwsz)
      {

         return ::string(pwsz);

      }


      bool shell_ends_ci(const ::string & str, const char * pszSuffix)
      {

         return case_insensitive_ends(str, pszSuffix);

      }


      bool shell_is_drive_root(const ::string & str)
      {

         auto psz = str.c_str();

         return str.length() == 2 && ((psz[0] >= 'A' && psz[0] <= 'Z') || (psz[0] >= 'a' && psz[0] <= 'z')) && psz[1] == ':';

      }


      bool shell_file_exists(const ::string & strPath)
      {

         return !strPath.is_empty() && ::GetFileAttributesW(shell_wide(strPath).c_str()) != INVALID_FILE_ATTRIBUTES;

      }


      // The shell's parser faults on the device and raw-path namespaces ("\\.\", "\\?\", either
      // separator): such paths are no shell items and take the icon of their extension.
      bool shell_can_parse(const ::string & strPath)
      {

         auto psz = strPath.c_str();

         auto is_separator = [](char ch) { return ch == '\\' || ch == '/'; };

         return strPath.length() < 4 || !is_separator(psz[0]) || !is_separator(psz[1]) || (psz[2] != '.' && psz[2] != '?') || !is_separator(psz[3]);

      }


      ::_ITEMIDLIST * shell_parse(const ::string & strPath)
      {

         PIDLIST_ABSOLUTE pidl = nullptr;

         if (!shell_can_parse(strPath) || FAILED(::SHParseDisplayName(shell_wide(strPath).c_str(), nullptr, &pidl, 0, nullptr)))
         {

            return nullptr;

         }

         return pidl;

      }


      template < typename INTERFACE >
      void shell_release(INTERFACE *& p)
      {

         if (p)
         {

            p->Release();

            p = nullptr;

         }

      }


      // The extension after the first dot of the last name, as the cache keys take it.
      ::string shell_extension_of(const ::string & strPath)
      {

         ::user::shell::image_key key;

         key.set_path(strPath, true);

         return key.m_strExtension;

      }


      // The hidden system window of the windowing, owner of the handlers' user interface.
      HWND shell_owner_window()
      {

         auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(::windowing::system_windowing());

         auto psysteminteraction = pwindowing ? pwindowing->system_interaction() : nullptr;

         return psysteminteraction ? (HWND) psysteminteraction->get_window_handle() : nullptr;

      }


      ::string shell_expand_environment(const ::string & str)
      {

         auto psystem = ::platform::current_system();

         auto pnode = psystem ? psystem->node() : nullptr;

         return pnode ? pnode->expand_environment_variables(str) : str;

      }


      // A handler's location: "*" leaves only the extension to decide; any other is expanded
      // and keys the request with the icon number. Answers the expanded location.
      ::string shell_take_location(::user::shell::image_key & key, const ::string & strAnswer, int iIcon)
      {

         if (strAnswer == "*")
         {

            key.m_iIcon = SHELL_NO_ICON_INDEX;

            key.m_strExtension = shell_extension_of(key.m_strPath);

            key.m_strPath.clear();

            return {};

         }

         key.m_strPath = shell_expand_environment(strAnswer);

         key.m_iIcon = iIcon;

         key.m_strExtension.clear();

         return key.m_strPath;

      }


   } // namespace


   bool shell_known_folder_icon(const ::string & strIcon, ::string & strModule, int & iIcon)
   {

      const char * pszIcon = strIcon.c_str();

      const char * pszComma = ::strchr(pszIcon, ',');

      if (!pszComma || ::strchr(pszComma + 1, ','))
      {

         return false;

      }

      strModule = ::string(pszIcon, pszComma - pszIcon);

      iIcon = ::atoi(pszComma + 1);

      return true;

   }


   unsigned int shell_extract_size_argument(int iSize)
   {

      return iSize <= 16 ? (unsigned int) iSize << 16 : (unsigned int) iSize;

   }


   int shell_image_list_for_size(int iSize)
   {

      if (iSize <= 16)
      {

         return 0;

      }

      if (iSize <= 32)
      {

         return 1;

      }

      return iSize <= 48 ? 2 : 3;

   }


   shell::thread_data::thread_data()
   {

      if (FAILED(::CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, (void **) &m_pknownfoldermanager)))
      {

         m_pknownfoldermanager = nullptr;

      }

      ::SHGetDesktopFolder(&m_pshellfolderDesktop);

      const int iaList[] = { SHIL_SMALL, SHIL_LARGE, SHIL_EXTRALARGE, SHIL_JUMBO };

      for (int i = 0; i < 4; i++)
      {

         if (FAILED(::SHGetImageList(iaList[i], SHELL_IID_IMAGE_LIST, (void **) &m_pimagelista[i])))
         {

            m_pimagelista[i] = nullptr;

         }

      }

   }


   shell::thread_data::~thread_data()
   {

      shell_release(m_pknownfoldermanager);

      shell_release(m_pshellfolderDesktop);

      for (auto & pimagelist : m_pimagelista)
      {

         shell_release(pimagelist);

      }

   }


   shell::shell() = default;


   shell::~shell() = default;


   void shell::init_thread()
   {

      // Every shell object of the worker lives in its own single-threaded apartment.
      ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

      ::user::shell::init_thread();

   }


   ::user::shell::image_request * shell::create_request()
   {

      return new thread_data();

   }


   bool shell::fetch_image(image_request * prequest)
   {

      auto pdata = static_cast < thread_data * >(prequest);

      pdata->m_iImage = IMAGE_NOT_YET;

      pdata->m_iLinkDepth = 0;

      const ::string strPath = pdata->m_key.m_strPath;

      for (auto pszPrefix : SHELL_WIN32_REMOTE_PREFIXES)
      {

         if (::string::begins_ci(strPath, ::string(pszPrefix)))
         {

            return fetch_remote_scheme_image(prequest);

         }

      }

      if (shell_ends_ci(strPath, ".aura"))
      {

         // Read for its prompt, but such files get no icon.
         read_aura_file(strPath);

         return false;

      }

      if (get_known_folder_image(pdata))
      {

         return true;

      }

      if (shell_is_drive_root(strPath))
      {

         SHFILEINFOW info{};

         if (::SHGetFileInfoW(shell_wide(strPath).c_str(), 0, &info, sizeof(info), SHGFI_ICONLOCATION) && info.szDisplayName[0])
         {

            auto strIconFile = shell_narrow(info.szDisplayName);

            if (shell_ends_ci(strIconFile, ".ico"))
            {

               set_image_ico(strIconFile, pdata);

            }
            else
            {

               pdata->m_key.m_iIcon = info.iIcon;

               set_image_resource(strIconFile, pdata);

            }

            return true;

         }

      }

      if (strPath == "foo" || ::strncmp(strPath.c_str(), "foo.", 4) == 0)
      {

         get_image_by_extension_of(strPath, pdata);

         return true;

      }

      return get_image_by_item_id_list(pdata);

   }


   bool shell::get_image_by_item_id_list(thread_data * pdata)
   {

      if (pdata->m_key.m_iVariant != 0 && pdata->m_key.m_iVariant != 1)
      {

         pdata->m_iImage = IMAGE_NOT_YET;

         return false;

      }

      if (is_image_file(pdata) && load_image_file_icon(pdata))
      {

         return true;

      }

      const ::string strIncoming = pdata->m_key.m_strPath;

      if (shell_ends_ci(strIncoming, ".lnk") && get_image_by_link(strIncoming, pdata))
      {

         return true;

      }

      PIDLIST_ABSOLUTE pidl = pdata->m_pshellfolderDesktop ? shell_parse(get_request_path(pdata)) : nullptr;

      if (!pidl)
      {

         get_image_by_extension_of(strIncoming, pdata);

         return true;

      }

      IShellFolder * pshellfolderParent = nullptr;

      PCUITEMID_CHILD pidlChild = nullptr;

      if (FAILED(::SHBindToParent(pidl, IID_IShellFolder, (void **) &pshellfolderParent, &pidlChild)))
      {

         ::CoTaskMemFree(pidl);

         get_image_by_extension_of(strIncoming, pdata);

         return true;

      }

      STRRET strret{};

      if (SUCCEEDED(pshellfolderParent->GetDisplayNameOf(pidlChild, SHGDN_NORMAL, &strret)))
      {

         output_debug_string_format("%s", ::itemidlist::strret_to_string(strret, pidlChild).c_str());

      }

      int iSystemImage = -1;

      IShellIcon * pshellicon = nullptr;

      if (SUCCEEDED(pshellfolderParent->QueryInterface(IID_IShellIcon, (void **) &pshellicon)))
      {

         if (FAILED(pshellicon->GetIconOf(pidlChild, pdata->m_key.m_iVariant == 1 ? GIL_OPENICON : 0, &iSystemImage)))
         {

            iSystemImage = -1;

         }

         pshellicon->Release();

      }

      if (iSystemImage < 0)
      {

         get_image_by_icon_handler(pshellfolderParent, pidlChild, strIncoming, pdata);

      }

      pshellfolderParent->Release();

      ::CoTaskMemFree(pidl);

      if (iSystemImage < 0)
      {

         return true;

      }

      // System-list icons are cached under one path and their system index.
      pdata->m_key.m_strPath = "::system";

      pdata->m_key.m_iIcon = iSystemImage;

      pdata->m_key.m_strExtension.clear();

      if (get_or_reserve_image(pdata))
      {

         add_system_image(iSystemImage, pdata);

      }

      return true;

   }


   void shell::get_image_by_icon_handler(::IShellFolder * pshellfolderParent, const ::_ITEMIDLIST * pidlChild, const ::string & strIncoming, thread_data * pdata)
   {

      const HWND hwndOwner = shell_owner_window();

      const UINT uHandlerFlags = pdata->m_key.m_iVariant == 1 ? GIL_OPENICON : 0;

      wchar_t wszLocation[SHELL_LOCATION_LENGTH] = {};

      ::string strLocation;

      bool bLocation = false;

      UINT uGilFlags = 0;

      IExtractIconW * pextracticon = nullptr;

      IExtractImage * pextractimage = nullptr;

      if (SUCCEEDED(pshellfolderParent->GetUIObjectOf(hwndOwner, 1, &pidlChild, IID_IExtractImage, nullptr, (void **) &pextractimage)) && pextractimage)
      {

         DWORD dwPriority = 0;

         DWORD dwFlags = 0;

         SIZE size = { SHELL_EXTRACT_IMAGE_SIZE, SHELL_EXTRACT_IMAGE_SIZE };

         if (SUCCEEDED(pextractimage->GetLocation(wszLocation, SHELL_LOCATION_LENGTH, &dwPriority, &size, SHELL_EXTRACT_IMAGE_DEPTH, &dwFlags)))
         {

            bLocation = true;

            shell_take_location(pdata->m_key, shell_narrow(wszLocation), 0);

         }

         pextractimage->Release();

      }
      else
      {

         pdata->m_key.m_strExtension = shell_extension_of(pdata->m_key.m_strPath);

         pdata->m_key.m_iIcon = 0;

         if (SUCCEEDED(pshellfolderParent->GetUIObjectOf(hwndOwner, 1, &pidlChild, IID_IExtractIconW, nullptr, (void **) &pextracticon)) && pextracticon)
         {

            int iIndex = 0;

            if (SUCCEEDED(pextracticon->GetIconLocation(uHandlerFlags, wszLocation, SHELL_LOCATION_LENGTH, &iIndex, &uGilFlags)))
            {

               bLocation = true;

               strLocation = shell_take_location(pdata->m_key, shell_narrow(wszLocation), iIndex);

            }
            else
            {

               uGilFlags = 0;

            }

         }

      }

      use_icon_location(strIncoming, bLocation, wszLocation, strLocation, uGilFlags, pextracticon, pdata);

      shell_release(pextracticon);

   }


   void shell::use_icon_location(const ::string & strIncoming, bool bLocation, const wchar_t * pwszLocation, const ::string & strLocation, unsigned int uGilFlags, ::IExtractIconW * pextracticon, thread_data * pdata)
   {

      const bool bNoIndex = pdata->m_key.m_iIcon == SHELL_NO_ICON_INDEX;

      const bool bLocationFile = bLocation && !bNoIndex && shell_file_exists(strLocation);

      if (!bLocationFile && shell_ends_ci(strIncoming, ".lnk") && get_image_by_link(strIncoming, pdata))
      {

         return;

      }

      if (bNoIndex && !pdata->m_key.m_strIconTheme.is_empty() && get_image_by_theme(strIncoming, pdata))
      {

         return;

      }

      if (bNoIndex && shell_narrow(pwszLocation) == "*")
      {

         get_image_by_file_extension(pdata);

      }
      else if (!(uGilFlags & GIL_NOTFILENAME))
      {

         if (strLocation.is_empty())
         {

            get_image_by_extension_of(strIncoming, pdata);

         }
         else if (shell_ends_ci(strLocation, ".ico"))
         {

            set_image_ico(strLocation, pdata);

         }
         else
         {

            set_image_resource(strLocation, pdata);

         }

      }
      else if (pextracticon && get_or_reserve_image(pdata))
      {

         extract_icon_sizes(pextracticon, pwszLocation, pdata);

      }

   }


   void shell::extract_icon_sizes(::IExtractIconW * pextracticon, const wchar_t * pwszLocation, thread_data * pdata)
   {

      for (int iSize : sizes())
      {

         const bool bSmall = iSize <= 16;

         HICON hiconLarge = nullptr;

         HICON hiconSmall = nullptr;

         const HRESULT hr = pextracticon->Extract(pwszLocation, (UINT) pdata->m_key.m_iIcon, bSmall ? nullptr : &hiconLarge, bSmall ? &hiconSmall : nullptr, shell_extract_size_argument(iSize));

         const HICON hicon = bSmall ? hiconSmall : hiconLarge;

         if (FAILED(hr) || !hicon)
         {

            continue;

         }

         set_image_from_hicon(iSize, hicon, pdata);

         ::DestroyIcon(hicon);

      }

   }


   bool shell::get_image_by_theme(const ::string & strWorkingPath, thread_data * pdata)
   {

      const ::string strExtension = shell_extension_of(strWorkingPath);

      const ::string strTheme = pdata->m_key.m_strIconTheme;

      const auto keyRequest = pdata->m_key;

      ::user::shell::image_key keyThemed;

      keyThemed.m_strPath = strTheme + "foo." + strExtension;

      keyThemed.m_strExtension = strExtension;

      keyThemed.m_iIcon = 0;

      pdata->m_key = keyThemed;

      if (find_image(pdata))
      {

         return true;

      }

      auto pdirectorysystem = m_pcontext ? m_pcontext->get_directory_system() : nullptr;

      const ::string strIconFile = pdirectorysystem ? (::string) (pdirectorysystem->config() / "shell/app_theme" / strTheme / (strExtension + ".ico")) : ::string();

      if (!shell_file_exists(strIconFile))
      {

         // The request goes on with its own key.
         pdata->m_key = keyRequest;

         return false;

      }

      if (get_or_reserve_image(pdata))
      {

         set_image_from_ico_file(strIconFile, pdata);

      }

      return true;

   }


   bool shell::get_known_folder_image(thread_data * pdata)
   {

      if (!pdata->m_pknownfoldermanager)
      {

         return false;

      }

      auto pscheme = ::itemidlist::find_known_folder_scheme(pdata->m_key.m_strPath);

      // Only the scheme itself, not a path inside the folder.
      if (!pscheme || pdata->m_key.m_strPath.length() != (long long) ::strlen(pscheme->m_pszScheme))
      {

         return false;

      }

      IKnownFolder * pknownfolder = nullptr;

      if (FAILED(pdata->m_pknownfoldermanager->GetFolder(*pscheme->m_pguidKnownFolder, &pknownfolder)) || !pknownfolder)
      {

         return false;

      }

      KNOWNFOLDER_DEFINITION definition{};

      const bool bDefinition = SUCCEEDED(pknownfolder->GetFolderDefinition(&definition));

      pknownfolder->Release();

      if (!bDefinition)
      {

         return false;

      }

      const auto keyScheme = pdata->m_key;

      int iCached = IMAGE_PENDING;

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         if (!m_mapimage.lookup(keyScheme, iCached))
         {

            m_mapimage.set_at(keyScheme, IMAGE_PENDING);

         }

      }

      if (iCached >= 0)
      {

         ::FreeKnownFolderDefinitionFields(&definition);

         pdata->m_iImage = iCached;

         return false;

      }

      const ::string strIcon = definition.pszIcon ? shell_narrow(definition.pszIcon) : ::string();

      ::FreeKnownFolderDefinitionFields(&definition);

      ::string strModule;

      int iIcon = 0;

      if (!shell_known_folder_icon(strIcon, strModule, iIcon))
      {

         return false;

      }

      pdata->m_key.m_iIcon = iIcon;

      set_image_resource(strModule, pdata);

      ::critical_section_lock lock(&m_pcriticalsection);

      m_mapimage.set_at(keyScheme, pdata->m_iImage);

      return true;

   }


   bool shell::get_image_by_link(const ::string & strLink, thread_data * pdata)
   {

      IShellLinkW * pshelllink = nullptr;

      if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink)))
      {

         return false;

      }

      IPersistFile * ppersistfile = nullptr;

      wchar_t wszTarget[MAX_PATH] = {};

      wchar_t wszIcon[MAX_PATH] = {};

      int iIcon = 0;

      bool bRead = SUCCEEDED(pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile))
         && SUCCEEDED(ppersistfile->Load(shell_wide(strLink).c_str(), STGM_READ))
         && SUCCEEDED(pshelllink->GetPath(wszTarget, MAX_PATH, nullptr, SLGP_RAWPATH));

      if (bRead)
      {

         pshelllink->GetIconLocation(wszIcon, MAX_PATH, &iIcon);

      }

      shell_release(ppersistfile);

      pshelllink->Release();

      // A link whose record cannot be read shows as a shortcut file.
      if (!bRead)
      {

         get_image_by_extension_of(strLink, pdata);

         return true;

      }

      const ::string strTarget = shell_narrow(wszTarget);

      if (!shell_file_exists(strTarget))
      {

         get_image_by_extension_of(shell_ends_ci(strTarget, ".exe") ? strTarget : ::string(), pdata);

         return true;

      }

      const ::string strIcon = shell_narrow(wszIcon);

      if (shell_file_exists(strIcon))
      {

         if (shell_ends_ci(strIcon, ".ico"))
         {

            set_image_ico(strIcon, pdata);

         }
         else
         {

            pdata->m_key.m_iIcon = iIcon;

            set_image_resource(strIcon, pdata);

         }

         return true;

      }

      // A cycle of shortcuts would restart without end.
      if (++pdata->m_iLinkDepth > SHELL_LINK_DEPTH_LIMIT)
      {

         get_image_by_extension_of(strLink, pdata);

         return true;

      }

      pdata->m_key.set_path(strTarget, true);

      pdata->m_pathResolved = ::file::path();

      pdata->m_pathFinal = ::file::path();

      return get_image_by_item_id_list(pdata);

   }


   void shell::get_image_by_extension_of(const ::string & strPath, thread_data * pdata)
   {

      pdata->m_key.m_strExtension = shell_extension_of(strPath);

      pdata->m_key.m_strPath.clear();

      pdata->m_key.m_iIcon = 0;

      get_image_by_file_extension(pdata);

   }


   void shell::get_image_by_file_extension(thread_data * pdata)
   {

      if (!get_or_reserve_image(pdata))
      {

         return;

      }

      const bool bFolder = (pdata->m_key.m_iKind & 2) != 0;

      ::wstring wstrName(bFolder ? L"foo" : L"foo.");

      if (!bFolder)
      {

         wstrName += shell_wide(pdata->m_key.m_strExtension);

      }

      SHFILEINFOW info{};

      if (!::SHGetFileInfoW(wstrName.c_str(), bFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES))
      {

         info.iIcon = 0;

      }

      add_system_image(info.iIcon, pdata);

   }


   void shell::add_system_image(int iSystemImage, thread_data * pdata)
   {

      for (int iSize : sizes())
      {

         auto pimagelist = pdata->m_pimagelista[shell_image_list_for_size(iSize)];

         HICON hicon = nullptr;

         if (!pimagelist || FAILED(pimagelist->GetIcon(iSystemImage, ILD_TRANSPARENT, &hicon)) || !hicon)
         {

            continue;

         }

         set_image_from_hicon(iSize, hicon, pdata);

         ::DestroyIcon(hicon);

      }

   }


   void shell::set_image_from_hicon(int iSize, ::HICON__ * hicon, thread_data * pdata)
   {

      // The conversion borrows the handle: the caller destroys it.
      auto picon = ::pointer < ::windowing_win32::icon >::adopt(new ::windowing_win32::icon());

      if (!picon->attach(hicon))
      {

         return;

      }

      auto pimage = picon->get_image({ iSize, iSize });

      picon->finalize();

      if (!pimage)
      {

         return;

      }

      ::image::image_drawing imagedrawing;

      imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimage.get());

      imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) iSize, (double) iSize };

      set_image(pdata->m_iImage, iSize, imagedrawing);

   }


   void shell::set_image_from_ico_file(const ::string & strPath, thread_data * pdata)
   {

      if (!shell_ends_ci(strPath, ".ico"))
      {

         load_icon_file(pdata->m_iImage, ::file::path(strPath));

         return;

      }

      const ::string strReal = ::is_set(m_pcontext) ? ::string(m_pcontext->resolve_path(::file::path(strPath))) : strPath;

      for (int iSize : sizes())
      {

         auto hicon = (HICON) ::LoadImageW(nullptr, shell_wide(strReal).c_str(), IMAGE_ICON, iSize, iSize, LR_LOADFROMFILE);

         if (!hicon)
         {

            output_debug_string_format("LastError = %lu", (unsigned long) ::GetLastError());

            continue;

         }

         set_image_from_hicon(iSize, hicon, pdata);

         ::DestroyIcon(hicon);

      }

   }


   void shell::set_image_ico(const ::string & strPath, thread_data * pdata)
   {

      pdata->m_key.m_strPath = strPath;

      pdata->m_key.m_strExtension.clear();

      pdata->m_key.m_iIcon = 0;

      if (get_or_reserve_image(pdata))
      {

         set_image_from_ico_file(strPath, pdata);

      }

   }


   void shell::set_image_resource(const ::string & strPath, thread_data * pdata)
   {

      pdata->m_key.m_strPath = strPath;

      pdata->m_key.m_strExtension.clear();

      if (!get_or_reserve_image(pdata))
      {

         return;

      }

      for (int iSize : sizes())
      {

         HICON hicon = nullptr;

         ::PrivateExtractIconsW(shell_wide(strPath).c_str(), pdata->m_key.m_iIcon, iSize, iSize, &hicon, nullptr, 1, 0);

         if (!hicon)
         {

            continue;

         }

         set_image_from_hicon(iSize, hicon, pdata);

         ::DestroyIcon(hicon);

      }

   }


   bool shell::load_image_file_icon(image_request * prequest)
   {

      auto pdata = static_cast < thread_data * >(prequest);

      if (!m_bNativeThumbnailOff && get_shell_thumbnail(pdata))
      {

         return true;

      }

      return ::user::shell::load_image_file_icon(prequest);

   }


   bool shell::get_shell_thumbnail(thread_data * pdata)
   {

      PIDLIST_ABSOLUTE pidl = shell_parse(get_request_path(pdata));

      if (!pidl)
      {

         return false;

      }

      IShellFolder * pshellfolderParent = nullptr;

      PCUITEMID_CHILD pidlChild = nullptr;

      IThumbnailHandlerFactory * pfactory = nullptr;

      IThumbnailProvider * pprovider = nullptr;

      if (SUCCEEDED(::SHBindToParent(pidl, IID_IShellFolder, (void **) &pshellfolderParent, &pidlChild))
         && SUCCEEDED(pshellfolderParent->QueryInterface(IID_IThumbnailHandlerFactory, (void **) &pfactory))
         && FAILED(pfactory->GetThumbnailHandler(pidlChild, nullptr, SHELL_IID_THUMBNAIL_PROVIDER, (void **) &pprovider)))
      {

         pprovider = nullptr;

      }

      shell_release(pfactory);

      shell_release(pshellfolderParent);

      bool bStored = false;

      if (pprovider)
      {

         IShellItemImageFactory * pimagefactory = nullptr;

         if (FAILED(::SHCreateItemFromIDList(pidl, IID_IShellItemImageFactory, (void **) &pimagefactory)))
         {

            pimagefactory = nullptr;

         }

         bStored = store_thumbnails(pdata, [pprovider, pimagefactory](int iSize) -> HBITMAP
         {

            HBITMAP hbitmap = nullptr;

            WTS_ALPHATYPE ealpha = WTSAT_UNKNOWN;

            if (SUCCEEDED(pprovider->GetThumbnail((UINT) iSize, &hbitmap, &ealpha)) && hbitmap)
            {

               return hbitmap;

            }

            hbitmap = nullptr;

            if (pimagefactory && SUCCEEDED(pimagefactory->GetImage({ iSize, iSize }, SIIGBF_RESIZETOFIT, &hbitmap)))
            {

               return hbitmap;

            }

            return nullptr;

         });

         shell_release(pimagefactory);

         shell_release(pprovider);

      }

      ::CoTaskMemFree(pidl);

      return bStored;

   }


   bool shell::store_thumbnails(thread_data * pdata, const std::function < ::HBITMAP__ * (int) > & functionBitmap)
   {

      pdata->m_iImage = reserve_image(pdata->m_key);

      if (pdata->m_iImage < 0)
      {

         return false;

      }

      const auto iaSize = sizes();

      ::pointer < ::image::image > pimageLast;

      for (long long i = iaSize.size() - 1; i >= 0; i--)
      {

         const int iSize = iaSize[i];

         if (auto hbitmap = functionBitmap(iSize))
         {

            auto pimage = image_from_hbitmap(hbitmap);

            ::DeleteObject(hbitmap);

            if (pimage)
            {

               pimageLast = pimage;

            }

         }

         if (!pimageLast)
         {

            // Nothing at the largest size: the index must not stay reserved and empty.
            forget_image(pdata->m_key);

            pdata->m_iImage = -1;

            return false;

         }

         ::image::image_drawing imagedrawing;

         imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimageLast.get());

         imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) iSize, (double) iSize };

         set_image(pdata->m_iImage, iSize, imagedrawing);

      }

      return true;

   }


   int shell::get_image_by_path(int iKind, const ::string & strPath)
   {

      return get_image_by_path(iKind, shell_wide(strPath));

   }


   int shell::get_image_by_path(int, const ::wstring & wstrPath)
   {

      int iKind = 0;

      return get_file_image(::string(wstrPath.c_str(), wstrPath.length()), iKind, 0);

   }


} // namespace windowing_win32
