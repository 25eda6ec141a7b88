#include "windowing_win32/user/shell.h"

#include "veru/diagnostic/output_error_message.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/platform/application.h"
#include "veru/string/string.h"
#include "veru/string/text_functions.h"
#include "windowing_win32/windowing/icon.h"

#include <windows.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>


namespace windowing_win32
{


   namespace
   {


      // The system image lists' interface; no import library of the tool chain defines it.
      constexpr GUID SHELL_IID_IMAGE_LIST = { 0x46EB5926, 0x582E, 0x4017, { 0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50 } };


      // Beyond this many shortcuts to shortcuts a request ends at the extension's icon.
      constexpr int SHELL_LINK_DEPTH_LIMIT = 8;


      constexpr const char * SHELL_WIN32_REMOTE_PREFIXES[] = { "uifs:", "fs:", "ftp:" };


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


   } // namespace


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

         return false;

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

      PIDLIST_ABSOLUTE pidl = nullptr;

      if (!pdata->m_pshellfolderDesktop || FAILED(::SHParseDisplayName(shell_wide(get_request_path(pdata)).c_str(), nullptr, &pidl, 0, nullptr)))
      {

         get_image_by_extension_of(strIncoming, pdata);

         return true;

      }

      IShellFolder * pshellfolderParent = nullptr;

      PCUITEMID_CHILD pidlChild = nullptr;

      int iSystemImage = -1;

      if (SUCCEEDED(::SHBindToParent(pidl, IID_IShellFolder, (void **) &pshellfolderParent, &pidlChild)))
      {

         IShellIcon * pshellicon = nullptr;

         if (SUCCEEDED(pshellfolderParent->QueryInterface(IID_IShellIcon, (void **) &pshellicon)))
         {

            if (FAILED(pshellicon->GetIconOf(pidlChild, pdata->m_key.m_iVariant == 1 ? GIL_OPENICON : 0, &iSystemImage)))
            {

               iSystemImage = -1;

            }

            pshellicon->Release();

         }

         pshellfolderParent->Release();

      }

      ::CoTaskMemFree(pidl);

      if (iSystemImage < 0)
      {

         get_image_by_extension_of(strIncoming, pdata);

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


} // namespace windowing_win32
