#include "veru/string/const_string_range.h"

template < typename ITERATOR >
ITERATOR const_string_range < ITERATOR >::find(const const_string_range & rangeNeedle) const
{
   if (is_empty())
   {
      return nullptr;
   }
   long long iNeedleLength = rangeNeedle.length();
   ITERATOR pLast = this->m_end - iNeedleLength;
   for (ITERATOR p = this->m_begin; p <= pLast; p++)
   {
      long long i = 0;
      while (i < iNeedleLength && p[i] == rangeNeedle.m_begin[i])
      {
         i++;
      }
      if (i == iNeedleLength)
      {
         return p;
      }
   }
   return nullptr;
}

template class const_string_range < const char * >;
template class const_string_range < const wd16_character * >;
