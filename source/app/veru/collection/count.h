#pragma once


#include <type_traits>


namespace collection
{


   // Counts and indices of every container are signed 64-bit; negative ones count from the end.
   using count = long long;
   using index = long long;


   // How elements are passed in: scalars and raw pointers by value, everything else by reference.
   template < typename TYPE >
   using argument_of = std::conditional_t < std::is_scalar_v < TYPE >, TYPE, const TYPE & >;


   enum enum_construct
   {
      e_construct,
      e_no_construct,
   };


} // namespace collection
