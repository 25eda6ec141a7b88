#include "veru/atom/type_name.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <typeinfo>


namespace
{


   // Entries are only ever pushed, so a reader can walk the list without a lock.
   struct type_name_entry
   {

      const ::std::type_info * m_ptypeinfo;
      char * m_pszName;
      type_name_entry * m_pnext;

   };


   type_name_entry * g_ptypenameentryHead = nullptr;


   const char * find_type_name(const ::std::type_info & typeinfo)
   {

      for (auto p = __atomic_load_n(&g_ptypenameentryHead, __ATOMIC_ACQUIRE); p; p = p->m_pnext)
      {

         if (*p->m_ptypeinfo == typeinfo)
         {

            return p->m_pszName;

         }

      }

      return nullptr;

   }


   // The run time's own allocator: type names may be asked for before the heaps exist.
   char * demangle(const char * pszMangled)
   {

      int iStatus = 0;

      char * pszName = ::abi::__cxa_demangle(pszMangled, nullptr, nullptr, &iStatus);

      if (iStatus == 0 && pszName)
      {

         return pszName;

      }

      ::free(pszName);

      return ::strdup(pszMangled);

   }


} // namespace


const char * demangled_type_name(const ::std::type_info & typeinfo)
{

   if (auto pszName = find_type_name(typeinfo))
   {

      return pszName;

   }

   auto pentry = (type_name_entry *) ::malloc(sizeof(type_name_entry));

   if (!pentry)
   {

      return typeinfo.name();

   }

   pentry->m_ptypeinfo = &typeinfo;

   pentry->m_pszName = demangle(typeinfo.name());

   if (!pentry->m_pszName)
   {

      ::free(pentry);

      return typeinfo.name();

   }

   pentry->m_pnext = __atomic_load_n(&g_ptypenameentryHead, __ATOMIC_ACQUIRE);

   while (!__atomic_compare_exchange_n(&g_ptypenameentryHead, &pentry->m_pnext, pentry, true, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
   {

   }

   return pentry->m_pszName;

}
