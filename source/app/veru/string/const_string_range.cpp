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

template < typename ITERATOR >
ITERATOR const_string_range < ITERATOR >::skip_any_character_in(const const_string_range & rangeSet) const
{
   if (is_empty())
   {
      return this->m_begin;
   }
   if (rangeSet.is_empty())
   {
      return this->m_end;
   }
   ITERATOR p = this->m_begin;
   while (p < this->m_end)
   {
      ITERATOR pSet = rangeSet.m_begin;
      while (pSet < rangeSet.m_end && *pSet != *p)
      {
         pSet++;
      }
      if (pSet == rangeSet.m_end)
      {
         return p;
      }
      p++;
   }
   return p;
}

template class const_string_range < const char * >;
template class const_string_range < const wd16_character * >;
