#include "node_windows/file/file_link.h"

#include "node_windows/shell/itemidlist.h"

#include "veru/exception/throw_exception.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/string/string.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>


namespace
{


   // Each text part is read into this many UTF-16 units, the NUL included.
   constexpr int LINK_TEXT_UNITS = 2080;


   ::wstring wide_form(const ::file::path & path)
   {

      return ::wide_path::from_utf8_normalized(path.c_str());

   }


   ::wstring long_form(const ::file::path & path)
   {

      return ::veru_windows_common::long_path_within_system_length(wide_form(path));

   }


   ::string text_of(const wchar_t * pwsz)
   {

      return ::string(pwsz);

   }


   // A path carrying an item-id list is asked about by that list.
   bool is_shell_link(const ::file::path & path)
   {

      SHFILEINFOW shfileinfo{};

      DWORD_PTR dwResult = 0;

      auto pitemidlist = ::path_itemidlist(path);

      if (pitemidlist && pitemidlist->m_pidl)
      {

         dwResult = ::SHGetFileInfoW((const wchar_t *) pitemidlist->m_pidl, 0, &shfileinfo, sizeof(shfileinfo), SHGFI_PIDL | SHGFI_ATTRIBUTES);

      }
      else
      {

         dwResult = ::SHGetFileInfoW(wide_form(path).c_str(), 0, &shfileinfo, sizeof(shfileinfo), SHGFI_ATTRIBUTES);

      }

      return dwResult != 0 && (shfileinfo.dwAttributes & SFGAO_LINK) != 0;

   }


   // Replaces only the text (normalised), so the field's other path data stay.
   void set_path_text(::file::path & path, const wchar_t * pwsz)
   {

      path = text_of(pwsz);

   }


} // namespace


namespace veru_windows
{


   IShellLinkW * open_shell_link_file(const ::file::path & path)
   {

      ::operating_system::initialize_single_threaded_apartment();

      IShellLinkW * pshelllink = nullptr;

      if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink)))
      {

         return nullptr;

      }

      IPersistFile * ppersistfile = nullptr;

      if (FAILED(pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile)))
      {

         pshelllink->Release();

         return nullptr;

      }

      // Read access: a read-only link file must still be readable. Saving opens its own stream.
      auto hresult = ppersistfile->Load(long_form(path).c_str(), STGM_READ);

      ppersistfile->Release();

      if (FAILED(hresult))
      {

         pshelllink->Release();

         return nullptr;

      }

      return pshelllink;

   }


   file_link::file_link()
   {

   }


   file_link::~file_link()
   {

      if (m_pshelllink)
      {

         m_pshelllink->Release();

      }

   }


   void file_link::store_target_itemidlist()
   {

      auto pitemidlist = ::path_itemidlist(m_pathLink);

      if (!pitemidlist)
      {

         return;

      }

      LPITEMIDLIST pidl = nullptr;

      if (FAILED(m_pshelllink->GetIDList(&pidl)))
      {

         trace_format(::e_trace_level_information, "Failed to get ID Link %s", m_pathLink.c_str());

         return;

      }

      pitemidlist->set(pidl);

   }


   ::pointer < ::file::link > file_link::new_link()
   {

      return ::pointer < ::file::link >::initialize_new(this, new ::veru_windows::file_link());

   }


   void file_link::load_link(const ::file::path & path, unsigned int elinkMask)
   {

      m_pathLink.clear();

      m_pathTarget.clear();

      m_pathFolder.clear();

      m_pathIcon.clear();

      m_elink = ::file::e_link_none;

      m_iIcon = 0;

      m_pathLink = path;

      // The object of an earlier open goes first: kept past an open that reads no link, a
      // later save would write that link over the file just named.
      if (m_pshelllink)
      {

         m_pshelllink->Release();

         m_pshelllink = nullptr;

      }

      ::operating_system::initialize_single_threaded_apartment();

      if (!is_shell_link(m_pathLink))
      {

         return;

      }

      m_pshelllink = open_shell_link_file(m_pathLink);

      if (!m_pshelllink)
      {

         return;

      }

      wchar_t wsz[LINK_TEXT_UNITS];

      if (elinkMask & ::file::e_link_target)
      {

         store_target_itemidlist();

      }

      if ((elinkMask & ::file::e_link_target) && SUCCEEDED(m_pshelllink->GetPath(wsz, LINK_TEXT_UNITS, nullptr, 0)))
      {

         set_path_text(m_pathTarget, wsz);

         m_elink |= ::file::e_link_target;

      }

      if ((elinkMask & ::file::e_link_folder) && SUCCEEDED(m_pshelllink->GetWorkingDirectory(wsz, LINK_TEXT_UNITS)))
      {

         set_path_text(m_pathFolder, wsz);

         m_elink |= ::file::e_link_folder;

      }

      if ((elinkMask & ::file::e_link_arguments) && SUCCEEDED(m_pshelllink->GetArguments(wsz, LINK_TEXT_UNITS)))
      {

         m_strArguments = text_of(wsz);

         m_elink |= ::file::e_link_arguments;

      }

      int iIcon = 0;

      if ((elinkMask & ::file::e_link_icon) && SUCCEEDED(m_pshelllink->GetIconLocation(wsz, LINK_TEXT_UNITS, &iIcon)))
      {

         set_path_text(m_pathIcon, wsz);

         m_iIcon = iIcon;

         m_elink |= ::file::e_link_icon;

      }

   }


   unsigned int file_link::save_link(const ::file::path & path)
   {

      unsigned int elinkWritten = ::file::e_link_none;

      if (!m_pshelllink)
      {

         ::throw_plain_exception();

      }

      if ((m_elink & ::file::e_link_target) && SUCCEEDED(m_pshelllink->SetPath(wide_form(m_pathTarget).c_str())))
      {

         elinkWritten |= ::file::e_link_target;

      }

      if ((m_elink & ::file::e_link_folder) && SUCCEEDED(m_pshelllink->SetWorkingDirectory(wide_form(m_pathFolder).c_str())))
      {

         elinkWritten |= ::file::e_link_folder;

      }

      if (m_elink & ::file::e_link_icon)
      {

         auto hresult = m_pathIcon.is_empty() ? m_pshelllink->SetIconLocation(nullptr, 0)
            : m_pshelllink->SetIconLocation(wide_form(m_pathIcon).c_str(), m_iIcon);

         if (SUCCEEDED(hresult))
         {

            elinkWritten |= ::file::e_link_icon;

         }

      }

      IPersistFile * ppersistfile = nullptr;

      if (FAILED(m_pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile)))
      {

         ::throw_plain_exception();

      }

      if (!path.is_empty())
      {

         m_pathLink = path;

      }

      ppersistfile->Save(long_form(m_pathLink).c_str(), TRUE);

      ppersistfile->Release();

      return elinkWritten;

   }


} // namespace veru_windows
