#include "node_windows/shell/itemidlist.h"

#include "node_windows/shell/shell_export.h"

#include "veru/file/path.h"
#include "veru/string/string.h"

#include <windows.h>
#include <objbase.h>


itemidlist::itemidlist() = default;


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


bool itemidlist::assign_from_path(const ::scoped_string & scopedstrPath)
{

   ::wstring wstrPath(::string(scopedstrPath).c_str());

   set(::GetItemIdListFromPath((const wchar_t *) wstrPath.c_str()));

   return m_pidl != nullptr;

}


::itemidlist * path_itemidlist(const ::file::path & path)
{

   return dynamic_cast < ::itemidlist * >(path.m_pparticle.m_p);

}
