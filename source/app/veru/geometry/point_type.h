#pragma once


// A point of two coordinates.
template < typename COORDINATE >
class point_type
{
public:


   COORDINATE x{};
   COORDINATE y{};


   bool operator == (const point_type & point) const = default;


};
