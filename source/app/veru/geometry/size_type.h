#pragma once


template < typename COORDINATE >
struct size_type
{

   COORDINATE cx = 0;
   COORDINATE cy = 0;

   constexpr bool operator == (const size_type &) const = default;

};


using size_i32 = ::size_type < int >;
