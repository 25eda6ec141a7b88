#pragma once


#include "veru/geometry/rectangle_type.h"


// An ellipse, given by the rectangle that bounds it.
template < typename COORDINATE >
struct ellipse_type :
   public ::rectangle_type < COORDINATE >
{

};
