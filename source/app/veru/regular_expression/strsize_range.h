#pragma once


#include "veru/collection/array.h"


// A byte range of a UTF-8 text, end exclusive; (-1, -1) is a group that did not take part.
struct strsize_range
{

   long long m_iStart = -1;
   long long m_iEnd = -1;

};


using strsize_range_array = ::array_non_particle < ::strsize_range >;
