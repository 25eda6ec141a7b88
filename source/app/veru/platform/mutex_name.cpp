#include "veru/platform/mutex_name.h"


namespace platform
{


   namespace
   {


      ::string mutex_name_of(const char * pszScope, const ::scoped_string & scopedstrBase, const ::scoped_string * pscopedstrIdentifier)
      {

         ::string str(pszScope);

         str += "\\";

         str += mutex_name_text(scopedstrBase);

         if (pscopedstrIdentifier)
         {

            str += ", atom:";

            str += ::string(*pscopedstrIdentifier);

         }

         return str;

      }


   } // namespace


   ::string mutex_name_text(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      str.replace("_", "/");

      str.replace("_", "-");

      str.replace("_", ".");

      return str;

   }


   ::string local_mutex_name(const ::scoped_string & scopedstrBase)
   {

      return mutex_name_of("Local", scopedstrBase, nullptr);

   }


   ::string local_id_mutex_name(const ::scoped_string & scopedstrBase, const ::scoped_string & scopedstrIdentifier)
   {

      return mutex_name_of("Local", scopedstrBase, &scopedstrIdentifier);

   }


   ::string global_mutex_name(const ::scoped_string & scopedstrBase)
   {

      return mutex_name_of("Global", scopedstrBase, nullptr);

   }


   ::string global_id_mutex_name(const ::scoped_string & scopedstrBase, const ::scoped_string & scopedstrIdentifier)
   {

      return mutex_name_of("Global", scopedstrBase, &scopedstrIdentifier);

   }


} // namespace platform
