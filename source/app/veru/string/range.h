#pragma once

// Throughout the framework an address below 0x10000 counts as null.
inline bool is_null_address(const void * p)
{
   return (unsigned long long) p < 0x10000ull;
}

// {begin, end} and a 32-bit flag word; strings give the flags meaning
// (enum_range), other ranges keep them 0.
template < typename ITERATOR >
class range
{
public:

   ITERATOR m_begin;
   ITERATOR m_end;
   unsigned int m_erange;

   constexpr range() : m_begin(nullptr), m_end(nullptr), m_erange(0) {}
   constexpr range(ITERATOR begin, ITERATOR end, unsigned int erange = 0) : m_begin(begin), m_end(end), m_erange(erange) {}

   ITERATOR begin() const { return m_begin; }
   ITERATOR end() const { return m_end; }

};
