#include "apex/application/application.h"

#include "veru/memory/memory.h"


namespace apex
{


   void application::create_theme()
   {

   }


   ::string application::get_data(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrDefault)
   {

      ::memory memory;

      if (!data_get_memory(scopedstrKey, memory))
      {

         return scopedstrDefault;

      }

      return memory.get_string();

   }


   void application::set_data(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrText)
   {

      data_set_text(scopedstrKey, scopedstrText);

   }


} // namespace apex
