#include "node_windows/shell/shell_export.h"

#include <shlobj.h>


LPITEMIDLIST GetItemIdListFromPath(const wchar_t * pwszPath)
{

   IShellFolder * pshellfolder = nullptr;

   if (FAILED(::SHGetDesktopFolder(&pshellfolder)))
   {

      return nullptr;

   }

   ULONG ulEaten = 0;

   LPITEMIDLIST pitemidlist = nullptr;

   auto hresult = pshellfolder->ParseDisplayName(nullptr, nullptr, (LPWSTR) pwszPath, &ulEaten, &pitemidlist, nullptr);

   pshellfolder->Release();

   return SUCCEEDED(hresult) ? pitemidlist : nullptr;

}


void shell_notify_assoc_change()
{

   ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);

}


void shell_notify_folder_change(const wchar_t * pwszPath)
{

   auto pitemidlist = GetItemIdListFromPath(pwszPath);

   if (!pitemidlist)
   {

      return;

   }

   ::SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_IDLIST, pitemidlist, nullptr);

   ::CoTaskMemFree(pitemidlist);

}
