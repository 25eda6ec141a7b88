#include "node_windows/shell/itemidlist.h"

#include "node_windows/shell/shell_export.h"

#include "veru/file/path.h"
#include "veru/string/string.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>


namespace
{


   const ::known_folder_scheme g_knownfolderschemea[] =
   {
      { "desktop://", &FOLDERID_Desktop },
      { "document://", &FOLDERID_Documents },
      { "music://", &FOLDERID_Music },
      { "image://", &FOLDERID_Pictures },
      { "video://", &FOLDERID_Videos },
      { "download://", &FOLDERID_Downloads },
   };


   bool is_scheme_name_character(char ch)
   {

      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_';

   }


   bool begins_folding_letters(const ::string & str, const char * pszPrefix)
   {

      auto fold = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? (char) (ch - 'A' + 'a') : ch; };

      auto psz = str.c_str();

      for (; *pszPrefix; psz++, pszPrefix++)
      {

         if (!*psz || fold(*psz) != fold(*pszPrefix))
         {

            return false;

         }

      }

      return true;

   }


   // The text after a scheme names a place inside the known folder: no drive, root, share or
   // further scheme (all hold a ':' or begin with a separator) and no step out with "..".
   bool is_inside_folder(const ::string & strRemainder)
   {

      auto psz = strRemainder.c_str();

      if (*psz == '/' || *psz == '\\' || std::strchr(psz, ':'))
      {

         return false;

      }

      while (*psz)
      {

         auto len = std::strcspn(psz, "/\\");

         if (len == 2 && psz[0] == '.' && psz[1] == '.')
         {

            return false;

         }

         psz += len;

         psz += *psz ? 1 : 0;

      }

      return true;

   }


   // The first entry whose scheme begins the path, letters A to Z folded.
   const ::known_folder_scheme * matching_scheme(const ::string & strPath)
   {

      for (auto & entry : g_knownfolderschemea)
      {

         if (begins_folding_letters(strPath, entry.m_pszScheme))
         {

            return &entry;

         }

      }

      return nullptr;

   }


   const ITEMIDLIST * next_item(const ITEMIDLIST * pidl)
   {

      return (const ITEMIDLIST *) ((const BYTE *) pidl + pidl->mkid.cb);

   }


} // namespace


itemidlist::itemidlist() = default;


itemidlist::itemidlist(itemidlist && itemidlist) :
   m_pidl(itemidlist.m_pidl)
{

   itemidlist.m_pidl = nullptr;

}


itemidlist::itemidlist(const ::scoped_string & scopedstrPath)
{

   parse_path(scopedstrPath);

}


itemidlist::itemidlist(void * pidl, bool bTakeOwnership)
{

   set(bTakeOwnership || !pidl ? pidl : ::ILClone((PCUIDLIST_RELATIVE) pidl));

}


itemidlist::~itemidlist()
{

   set(nullptr);

}


void itemidlist::set(void * pidl)
{

   if (m_pidl && m_pidl != pidl)
   {

      ::CoTaskMemFree(m_pidl);

   }

   m_pidl = pidl;

}


void itemidlist::assign_copy(const ::itemidlist & itemidlist)
{

   set(itemidlist.m_pidl ? ::ILClone((PCUIDLIST_RELATIVE) itemidlist.m_pidl) : nullptr);

}


bool itemidlist::assign_from_path(const ::scoped_string & scopedstrPath)
{

   return SUCCEEDED(parse_path(scopedstrPath)) && m_pidl;

}


long itemidlist::parse_path(const ::scoped_string & scopedstrPath)
{

   set(nullptr);

   // A scheme's path is the known folder's answer alone: a refused one is never tried on the
   // desktop instead.
   if (matching_scheme(::string(scopedstrPath)))
   {

      return parse_known_folder_path(scopedstrPath);

   }

   ::wstring wstrPath(::string(scopedstrPath).c_str());

   return parse_display_name(wstrPath.c_str());

}


long itemidlist::parse_display_name(const wchar_t * pwszPath)
{

   IShellFolder * pshellfolder = nullptr;

   if (FAILED(::SHGetDesktopFolder(&pshellfolder)) || !pshellfolder)
   {

      return E_FAIL;

   }

   ULONG ulEaten = 0;

   LPITEMIDLIST pidl = nullptr;

   auto hresult = pshellfolder->ParseDisplayName(nullptr, nullptr, (LPWSTR) pwszPath, &ulEaten, &pidl, nullptr);

   pshellfolder->Release();

   set(SUCCEEDED(hresult) ? pidl : nullptr);

   return hresult;

}


long itemidlist::parse_known_folder_path(const ::scoped_string & scopedstrPath)
{

   ::string strPath(scopedstrPath);

   auto pentry = matching_scheme(strPath);

   if (!pentry)
   {

      return E_FAIL;

   }

   ::string strRemainder(strPath.c_str() + ::strlen(pentry->m_pszScheme));

   if (strRemainder.is_empty())
   {

      PIDLIST_ABSOLUTE pidlFolder = nullptr;

      auto hresult = ::SHGetKnownFolderIDList(*(const GUID *) pentry->m_pguidKnownFolder, 0, nullptr, &pidlFolder);

      if (SUCCEEDED(hresult))
      {

         set(pidlFolder);

      }

      return hresult;

   }

   if (!is_inside_folder(strRemainder))
   {

      return E_INVALIDARG;

   }

   PWSTR pwszFolder = nullptr;

   auto hresult = ::SHGetKnownFolderPath(*(const GUID *) pentry->m_pguidKnownFolder, 0, nullptr, &pwszFolder);

   if (FAILED(hresult))
   {

      ::CoTaskMemFree(pwszFolder);

      return hresult;

   }

   // Joined to the folder's own path and parsed whole: the rest is never read from the desktop.
   std::wstring wstrPath(pwszFolder);

   ::CoTaskMemFree(pwszFolder);

   ::wstring wstrRemainder(strRemainder.c_str());

   wstrPath += L"\\";

   wstrPath += wstrRemainder.c_str();

   std::replace(wstrPath.begin(), wstrPath.end(), L'/', L'\\');

   auto hresultPath = parse_display_name(wstrPath.c_str());

   return FAILED(hresultPath) ? hresultPath : hresult;

}


int itemidlist::item_count() const
{

   int iCount = 0;

   for (auto pidl = (const ITEMIDLIST *) m_pidl; pidl && pidl->mkid.cb; pidl = next_item(pidl))
   {

      iCount++;

   }

   return iCount;

}


::itemidlist itemidlist::parent_list() const
{

   ::itemidlist itemidlistParent;

   if (item_count() <= 0)
   {

      return itemidlistParent;

   }

   itemidlistParent.assign_copy(*this);

   ::ILRemoveLastID((PUIDLIST_RELATIVE) itemidlistParent.m_pidl);

   return itemidlistParent;

}


::itemidlist itemidlist::suffix_list(int n) const
{

   ::itemidlist itemidlistSuffix;

   if (!m_pidl || n < 0 || item_count() < n)
   {

      return itemidlistSuffix;

   }

   auto pidl = (const ITEMIDLIST *) m_pidl;

   for (int i = 0; i < n; i++)
   {

      pidl = next_item(pidl);

   }

   itemidlistSuffix.set(::ILClone((PCUIDLIST_RELATIVE) pidl));

   return itemidlistSuffix;

}


::string itemidlist::strret_to_string(::_STRRET & strret, const void * pitemid)
{

   switch (strret.uType)
   {
   case STRRET_WSTR:
   {
      ::string str;
      if (strret.pOleStr)
      {
         str.assign_from_wide(strret.pOleStr, (long long) ::wcslen(strret.pOleStr));
      }
      void * p = strret.pOleStr;
      co_task_memory_free(p);
      strret.pOleStr = nullptr;
      return str;
   }
   case STRRET_OFFSET:
      return offset_text(strret.uOffset, pitemid);
   case STRRET_CSTR:
      return ::string(strret.cStr);
   default:
      return {};
   }

}


// The item id's size bounds the text: an offset into another item, or an unterminated text,
// reads nothing beyond it.
::string itemidlist::offset_text(unsigned int uOffset, const void * pitemid)
{

   if (!pitemid)
   {

      return {};

   }

   const auto cb = (unsigned int) ((const SHITEMID *) pitemid)->cb;

   if (uOffset >= cb)
   {

      return {};

   }

   auto psz = (const char *) pitemid + uOffset;

   return ::string(psz, (long long) ::strnlen(psz, cb - uOffset));

}


void itemidlist::co_task_memory_free(void * & p)
{

   if (!p)
   {

      return;

   }

   ::CoTaskMemFree(p);

   p = nullptr;

}


::string itemidlist::complete_scheme(const ::scoped_string & scopedstr)
{

   ::string str(scopedstr);

   auto psz = str.c_str();

   auto pszEnd = psz;

   while (*pszEnd && is_scheme_name_character(*pszEnd))
   {

      pszEnd++;

   }

   if (pszEnd == psz)
   {

      return str;

   }

   ::string strRest(pszEnd);

   if (strRest.is_empty())
   {

      return str + "://";

   }

   if (strRest == ":")
   {

      return str + "//";

   }

   if (strRest == ":/")
   {

      return str + "/";

   }

   return str;

}


const ::known_folder_scheme * itemidlist::find_known_folder_scheme(const ::scoped_string & scopedstr)
{

   auto strScheme = complete_scheme(scopedstr);

   for (auto & entry : g_knownfolderschemea)
   {

      if (::string::equals_ci_c_string(strScheme, entry.m_pszScheme))
      {

         return &entry;

      }

   }

   return nullptr;

}


::itemidlist * path_itemidlist(const ::file::path & path)
{

   return dynamic_cast < ::itemidlist * >(path.m_pparticle.m_p);

}
