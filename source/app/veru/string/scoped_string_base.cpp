#include "veru/string/scoped_string_base.h"

#include "veru/string/string_base.h"
#include "veru/string/character_functions.h"

#include <cstring>

template < typename ITERATOR >
scoped_string_base < ITERATOR >::scoped_string_base(scoped_string_base && scopedstr) noexcept :
   const_string_range < ITERATOR >(scopedstr.m_begin, scopedstr.m_end, scopedstr.m_erange)
{
   scopedstr.construct_empty();
}

template < typename ITERATOR >
scoped_string_base < ITERATOR >::scoped_string_base(const string_base < ITERATOR > & str) :
   const_string_range < ITERATOR >(str.m_begin, str.m_end, str.m_erange & ~(unsigned int) e_range_owning)
{
}

template < typename ITERATOR >
scoped_string_base < ITERATOR > & scoped_string_base < ITERATOR >::operator = (const scoped_string_base & scopedstr)
{
   if (this != &scopedstr)
   {
      release_data();
      copy(scopedstr);
   }
   return *this;
}

// Ownership moves with the text, so a converted temporary can be kept.
template < typename ITERATOR >
scoped_string_base < ITERATOR > & scoped_string_base < ITERATOR >::operator = (scoped_string_base && scopedstr) noexcept
{
   if (this != &scopedstr)
   {
      release_data();
      this->m_begin = scopedstr.m_begin;
      this->m_end = scopedstr.m_end;
      this->m_erange = scopedstr.m_erange;
      scopedstr.construct_empty();
   }
   return *this;
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::construct_empty()
{
   this->m_begin = nullptr;
   this->m_end = nullptr;
   this->m_erange = e_range_none;
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::construct_from_literal(const CHARACTER * p, long long iArrayCount)
{
   this->refer_to_literal(p, iArrayCount);
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::construct_from_c_string(const CHARACTER * psz)
{
   if (is_null_address(psz))
   {
      construct_empty();
      return;
   }
   this->m_begin = psz;
   this->m_end = psz + character_count_to_nul(psz);
   this->m_erange = e_range_terminated;
}

// The character after the range is not read: it may lie outside the caller's
// buffer. Such a view counts as unterminated, and c_str copies it when asked.
template < typename ITERATOR >
void scoped_string_base < ITERATOR >::construct_from_range(const CHARACTER * p, long long iCount)
{
   if (iCount < 1 || is_null_address(p))
   {
      construct_empty();
      return;
   }
   this->m_begin = p;
   this->m_end = p + iCount;
   this->m_erange = e_range_none;
}

template < typename ITERATOR >
template < typename OTHER >
void scoped_string_base < ITERATOR >::construct_from_other_text(const OTHER * p, long long iCount)
{
   string_base < ITERATOR > str(p, iCount);
   this->m_begin = str.m_begin;
   this->m_end = str.m_end;
   this->m_erange = str.m_erange;
   if (str.has_heap_data())
   {
      this->m_erange |= e_range_owning;
      str.m_begin = nullptr;
      str.m_end = nullptr;
      str.m_erange = e_range_none;
   }
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::copy(const scoped_string_base & scopedstr)
{
   this->m_begin = scopedstr.m_begin;
   this->m_end = scopedstr.m_end;
   this->m_erange = scopedstr.m_erange & ~(unsigned int) e_range_owning;
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::release_data() noexcept
{
   constexpr unsigned int eOwnedBlock = e_range_owning | e_range_heap;
   if ((this->m_erange & eOwnedBlock) == eOwnedBlock && !is_null_address(this->m_begin))
   {
      string_heap_data < CHARACTER >::release(string_base < ITERATOR >::heap_data_of(this->m_begin));
   }
   this->m_erange = e_range_none;
}

// The new copy is made before the old reference goes: the old block may be the source.
template < typename ITERATOR >
void scoped_string_base < ITERATOR >::own_copy()
{
   long long iLength = this->length();
   if (iLength < 1)
   {
      release_data();
      this->m_begin = string_base < ITERATOR >::static_empty_text();
      this->m_end = this->m_begin;
      this->m_erange = e_range_static_empty;
      return;
   }
   auto pheapdata = string_heap_data < CHARACTER >::allocate(iLength + 1);
   CHARACTER * p = pheapdata->data();
   ::memcpy(p, this->m_begin, (std::size_t) iLength * sizeof(CHARACTER));
   p[iLength] = 0;
   release_data();
   this->m_begin = p;
   this->m_end = p + iLength;
   this->m_erange = e_range_heap | e_range_terminated | e_range_owning;
}

template < typename ITERATOR >
const typename scoped_string_base < ITERATOR >::CHARACTER * scoped_string_base < ITERATOR >::c_str()
{
   if (this->length() < 1)
   {
      return string_base < ITERATOR >::static_empty_text();
   }
   if (!(this->m_erange & (e_range_terminated | e_range_heap | e_range_static_empty)))
   {
      own_copy();
   }
   return this->m_begin;
}

template < typename ITERATOR >
void scoped_string_base < ITERATOR >::advance_begin(ITERATOR p)
{
   if ((this->m_erange & e_range_owning) == 0)
   {
      this->m_begin = p;
      this->m_erange &= ~(unsigned int) e_range_heap;
      return;
   }
   scoped_string_base scopedstrRest;
   scopedstrRest.m_begin = p;
   scopedstrRest.m_end = this->m_end;
   scopedstrRest.m_erange = this->m_erange & e_range_terminated;
   scopedstrRest.own_copy();
   *this = static_cast < scoped_string_base && >(scopedstrRest);
}

template < typename ITERATOR >
scoped_string_base < ITERATOR > scoped_string_base < ITERATOR >::view_of(const const_string_range < ITERATOR > & range)
{
   scoped_string_base scopedstr;
   scopedstr.m_begin = range.m_begin;
   scopedstr.m_end = range.m_end;
   scopedstr.m_erange = range.m_erange & ~(unsigned int) e_range_owning;
   return scopedstr;
}

template < typename ITERATOR >
scoped_string_base < ITERATOR > scoped_string_base < ITERATOR >::trim_right_range(const const_string_range < ITERATOR > & range)
{
   auto scopedstr = view_of(range);
   if (scopedstr.is_empty())
   {
      return scopedstr;
   }
   while (scopedstr.m_end > scopedstr.m_begin && is_trim_space((unsigned int) scopedstr.m_end[-1]))
   {
      scopedstr.m_end--;
   }
   if (scopedstr.m_end != range.m_end)
   {
      // No NUL follows the shorter text, so it can be neither used in place nor shared.
      scopedstr.m_erange &= ~(unsigned int) (e_range_terminated | e_range_heap);
   }
   return scopedstr;
}

template < typename ITERATOR >
scoped_string_base < ITERATOR > scoped_string_base < ITERATOR >::trim_left_range(const const_string_range < ITERATOR > & range)
{
   auto scopedstr = view_of(range);
   if (scopedstr.is_empty())
   {
      return scopedstr;
   }
   while (scopedstr.m_begin < scopedstr.m_end && is_trim_space((unsigned int) *scopedstr.m_begin))
   {
      scopedstr.m_begin++;
   }
   if (scopedstr.m_begin != range.m_begin)
   {
      scopedstr.m_erange &= ~(unsigned int) e_range_heap;
   }
   return scopedstr;
}

template < typename ITERATOR >
string_base < ITERATOR > scoped_string_base < ITERATOR >::consume_token(const scoped_string_base & scopedstrSeparators)
{
   auto is_separator = [&scopedstrSeparators](CHARACTER ch)
   {
      for (ITERATOR p = scopedstrSeparators.m_begin; p < scopedstrSeparators.m_end; p++)
      {
         if (*p == ch)
         {
            return true;
         }
      }
      return false;
   };
   if (this->is_empty())
   {
      return {};
   }
   ITERATOR p = this->m_begin;
   while (p < this->m_end && !is_separator(*p))
   {
      p++;
   }
   string_base < ITERATOR > strToken(this->m_begin, p - this->m_begin);
   while (p < this->m_end && is_separator(*p))
   {
      p++;
   }
   advance_begin(p);
   return strToken;
}

template class scoped_string_base < const char * >;
template class scoped_string_base < const wd16_character * >;

template void scoped_string_base < const char * >::construct_from_other_text(const char16_t *, long long);
template void scoped_string_base < const char * >::construct_from_other_text(const char32_t *, long long);
template void scoped_string_base < const char * >::construct_from_other_text(const wchar_t *, long long);
template void scoped_string_base < const wd16_character * >::construct_from_other_text(const char *, long long);
