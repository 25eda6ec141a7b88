#pragma once

#include "veru/string/range.h"
#include "veru/string/string_character.h"

// Bits of a string's flag word: where the text lives and what may be done with it.
enum enum_range : unsigned int
{
   e_range_none = 0,
   e_range_terminated = 0x1,
   e_range_heap = 0x2,
   e_range_static_empty = 0x4,
   e_range_owning = 0x8000,
   e_range_growth = 0x10000,
};

// Characters before the first NUL among the first iCount.
template < typename CHARACTER >
inline long long bounded_length(const CHARACTER * p, long long iCount)
{
   long long i = 0;
   while (i < iCount && p[i] != 0)
   {
      i++;
   }
   return i;
}

template < typename ITERATOR >
class const_string_range :
   public range < ITERATOR >
{
public:

   using CHARACTER = string_character_t < ITERATOR >;

   constexpr const_string_range() {}
   constexpr const_string_range(ITERATOR begin, ITERATOR end, unsigned int erange) :
      range < ITERATOR >(begin, end, erange) {}

   bool has_valid_pointers() const { return !is_null_address(this->m_begin) && !is_null_address(this->m_end); }

   bool is_empty() const { return !has_valid_pointers() || this->m_begin >= this->m_end || *this->m_begin == 0; }

   // 0 for null-like pointers and for an end before the begin.
   long long length() const
   {
      return (has_valid_pointers() && this->m_end > this->m_begin) ? this->m_end - this->m_begin : 0;
   }
   long long size() const { return length(); }

   bool is_terminated() const { return (this->m_erange & e_range_terminated) != 0; }
   bool has_heap_data() const { return (this->m_erange & e_range_heap) != 0; }

   ITERATOR find(const const_string_range & rangeNeedle) const;

   // The first character not in the set; the end when all are, or when the set is null,
   // empty or begins with NUL; the begin when this text is empty or begins with NUL.
   ITERATOR skip_any_character_in(const const_string_range & rangeSet) const;

protected:

   // A literal array is referred to in place; a last NUL ends the text and marks it terminated.
   void refer_to_literal(ITERATOR p, long long iArrayCount)
   {
      bool bTerminated = iArrayCount > 0 && p[iArrayCount - 1] == 0;
      this->m_begin = p;
      this->m_end = p + (bTerminated ? iArrayCount - 1 : iArrayCount);
      this->m_erange = bTerminated ? e_range_terminated : e_range_none;
   }

};

extern template class const_string_range < const char * >;
extern template class const_string_range < const wd16_character * >;
