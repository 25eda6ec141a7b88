#pragma once


#include "veru/atom/atom.h"

#include <typeinfo>


namespace factory
{


   // The key a factory files a type under: its demangled name without a leading "class " or "struct ".
   ::atom type_key(const ::std::type_info & typeinfo);


   template < typename TYPE >
   inline ::atom key_of()
   {

      return ::factory::type_key(typeid(TYPE));

   }


} // namespace factory


// Drops one leading "class " or "struct " (the keyword and its blank only).
::string type_name_to_string(const char * pszTypeName);
