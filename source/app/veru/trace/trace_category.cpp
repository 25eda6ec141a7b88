#include "veru/trace/trace_category.h"

#include "veru/collection/pointer_array.h"


namespace
{


   const char * const g_pszaTraceCategory[::trace_category_count] =
   {
      "general", "com", "qi", "registrar", "refcount", "windowing", "controls", "hosting",
      "dbclient", "dbprovider", "snapin", "notimpl", "allocation", "exception", "time", "cache",
      "stencil", "string", "map", "util", "security", "synchronization", "isapi", "user",
      "user2", "user3", "user4", "appmsg", "winmsg", "cmdrouting", "ole", "database",
      "internet", "dumpcontext", "memory", "html", "socket", "colorertake5", "prodevian",
   };


   ::pointer_array < ::trace_category > * g_ptracecategorya = nullptr;


} // namespace


trace_category::trace_category(int iIndex, const ::scoped_string & scopedstrName) :
   m_iIndex(iIndex),
   m_strName(scopedstrName)
{

}


trace_category::~trace_category()
{

}


void create_trace_categories(::particle * pparticleOwner)
{

   destroy_trace_categories();

   auto ptracecategorya = new ::pointer_array < ::trace_category >();

   for (int i = 0; i < ::trace_category_count; i++)
   {

      auto ptracecategory = ::pointer < ::trace_category >::adopt(new ::trace_category(i, g_pszaTraceCategory[i]));

      ptracecategory->initialize(pparticleOwner);

      ptracecategorya->add(ptracecategory);

   }

   g_ptracecategorya = ptracecategorya;

}


void destroy_trace_categories()
{

   auto ptracecategorya = g_ptracecategorya;

   if (!ptracecategorya)
   {

      return;

   }

   g_ptracecategorya = nullptr;

   try
   {

      delete ptracecategorya;

   }
   catch (...)
   {

   }

}


::pointer_array < ::trace_category > * trace_categories()
{

   return g_ptracecategorya;

}
