#include "veru/task/thread_attributes/thread_name.h"

#include "veru/string/string.h"
#include "veru/task/thread_attributes/thread_description.h"


namespace
{


   ::thread_name_provider g_pfnThreadNameProvider = nullptr;


} // namespace


void set_thread_name_provider(::thread_name_provider pfnProvider)
{

   __atomic_store_n(&g_pfnThreadNameProvider, pfnProvider, __ATOMIC_RELEASE);

}


::string get_current_thread_name()
{

   auto pfnProvider = __atomic_load_n(&g_pfnThreadNameProvider, __ATOMIC_ACQUIRE);

   if (!pfnProvider)
   {

      return ::get_thread_description(::current_thread_handle());

   }

   ::string strName;

   pfnProvider(strName, ::current_thread_handle());

   return strName;

}
