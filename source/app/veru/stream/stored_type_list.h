#pragma once


#include "veru/factory/type_key.h"


// The types a stored type name may create: a file never chooses any other class.
namespace stored_type_list
{


   void allow(const ::atom & atomTypeName);
   bool is_allowed(const ::atom & atomTypeName);


   template < typename TYPE >
   void allow() { allow(::factory::key_of < TYPE >()); }


} // namespace stored_type_list
