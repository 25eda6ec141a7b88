#include "node_windows/shell/itemidlist.h"

#include "node_windows/shell/shell_export.h"

#include "veru/file/path.h"
#include "veru/string/string.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <cstring>
#include <cwchar>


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

   auto hresult = parse_known_folder_path(scopedstrPath);

   if (SUCCEEDED(hresult))
   {

      return hresult;

   }

   IShellFolder * pshellfolder = nullptr;

   if (FAILED(::SHGetDesktopFolder(&pshellfolder)) || !pshellfolder)
   {

      return E_FAIL;

   }

   ::wstring wstrPath(::string(scopedstrPath).c_str());

   ULONG ulEaten = 0;

   LPITEMIDLIST pidl = nullptr;

   hresult = pshellfolder->ParseDisplayName(nullptr, nullptr, (LPWSTR) wstrPath.c_str(), &ulEaten, &pidl, nullptr);

   pshellfolder->Release();

   set(SUCCEEDED(hresult) ? pidl : nullptr);

   return hresult;

}


long itemidlist::parse_known_folder_path(const ::scoped_string & scopedstrPath)
{

   ::string strPath(scopedstrPath);

   const ::known_folder_scheme * pentry = nullptr;

   for (auto & entry : g_knownfolderschemea)
   {

      if (begins_folding_letters(strPath, entry.m_pszScheme))
      {

         pentry = &entry;

         break;

      }

   }

   if (!pentry)
   {

      return E_FAIL;

   }

   PIDLIST_ABSOLUTE pidlFolder = nullptr;

   auto hresult = ::SHGetKnownFolderIDList(*(const GUID *) pentry->m_pguidKnownFolder, 0, nullptr, &pidlFolder);

   if (FAILED(hresult))
   {

      return hresult;

   }

   ::string strRemainder(strPath.c_str() + ::strlen(pentry->m_pszScheme));

   if (strRemainder.is_empty())
   {

      set(pidlFolder);

      return hresult;

   }

   ::itemidlist itemidlistRemainder;

   auto hresultRemainder = itemidlistRemainder.parse_path(strRemainder);

   if (FAILED(hresultRemainder) || !itemidlistRemainder.m_pidl)
   {

      ::CoTaskMemFree(pidlFolder);

      return FAILED(hresultRemainder) ? hresultRemainder : E_FAIL;

   }

   set(::ILCombine(pidlFolder, (PCUIDLIST_RELATIVE) itemidlistRemainder.m_pidl));

   ::CoTaskMemFree(pidlFolder);

   return hresult;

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


::string itemidlist::strret_to_string(const ::_STRRET & strret, const void * pitemid)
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
      return str;
   }
   case STRRET_OFFSET:
      return ::string((const char *) pitemid + strret.uOffset);
   case STRRET_CSTR:
      return ::string(strret.cStr);
   default:
      return {};
   }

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
