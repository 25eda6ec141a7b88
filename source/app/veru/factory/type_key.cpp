#include "veru/factory/type_key.h"

#include "veru/atom/type_name.h"

#include <cstring>


::string type_name_to_string(const char * pszTypeName)
{

   if (!pszTypeName)
   {

      return {};

   }

   if (::strncmp(pszTypeName, "class ", 6) == 0)
   {

      return ::string(pszTypeName + 6);

   }

   if (::strncmp(pszTypeName, "struct ", 7) == 0)
   {

      return ::string(pszTypeName + 7);

   }

   return ::string(pszTypeName);

}


namespace factory
{


   ::atom type_key(const ::std::type_info & typeinfo)
   {

      return ::atom(::type_name_to_string(::demangled_type_name(typeinfo)));

   }


} // namespace factory
