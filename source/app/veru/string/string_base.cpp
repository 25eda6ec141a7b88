#include "veru/string/string_base.h"

#include "veru/string/character_functions.h"
#include "veru/string/string_throw.h"
#include "veru/string/utf_conversion.h"
#include "veru/text/code_page.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"

#include <cstdio>
#include <cstring>

namespace
{

   // Characters are moved over the stated count, so text after an embedded NUL survives.
   template < typename CHARACTER >
   void move_characters(CHARACTER * pDestination, const CHARACTER * pSource, long long iCount)
   {
      if (iCount > 0 && pDestination != pSource)
      {
         ::memmove(pDestination, pSource, (std::size_t) iCount * sizeof(CHARACTER));
      }
   }

   // char16_t and a 2-byte wchar_t hold the same UTF-16 units, char32_t and a
   // 4-byte wchar_t the same UTF-32 ones: each width has one converter.
   template < typename WIDE >
   long long utf8_length_of_wide(const WIDE * p, long long iCount)
   {
      if constexpr (sizeof(WIDE) == sizeof(wd16_character))
      {
         return utf16_to_utf8_length(reinterpret_cast < const wd16_character * >(p), iCount);
      }
      else
      {
         return utf32_to_utf8_length(reinterpret_cast < const char32_t * >(p), iCount);
      }
   }

   template < typename WIDE >
   void wide_to_utf8(char * pszDestination, const WIDE * p, long long iCount)
   {
      if constexpr (sizeof(WIDE) == sizeof(wd16_character))
      {
         utf16_to_utf8(pszDestination, reinterpret_cast < const wd16_character * >(p), iCount);
      }
      else
      {
         utf32_to_utf8(pszDestination, reinterpret_cast < const char32_t * >(p), iCount);
      }
   }

   template < typename CHARACTER >
   int compare_characters(const CHARACTER * p1, const CHARACTER * p2, long long iCount)
   {
      for (long long i = 0; i < iCount; i++)
      {
         if (p1[i] != p2[i])
         {
            return (typename unsigned_character < CHARACTER >::type) p1[i]
               < (typename unsigned_character < CHARACTER >::type) p2[i] ? -1 : 1;
         }
      }
      return 0;
   }

}

template < typename ITERATOR >
string_base < ITERATOR >::string_base(string_base && str) noexcept :
   const_string_range < ITERATOR >(str.m_begin, str.m_end, str.m_erange)
{
   str.m_begin = nullptr;
   str.m_end = nullptr;
   str.m_erange = e_range_none;
}

template < typename ITERATOR >
string_base < ITERATOR >::~string_base()
{
   drop_heap_data();
   this->m_begin = nullptr;
   this->m_end = nullptr;
   this->m_erange = e_range_none;
}

template < typename ITERATOR >
string_base < ITERATOR > & string_base < ITERATOR >::operator = (const SCOPED_STRING & scopedstr)
{
   // The view may be of this string's own block: build first, then replace.
   string_base str(scopedstr);
   move_assign(str);
   return *this;
}

template < typename ITERATOR >
ITERATOR string_base < ITERATOR >::static_empty_text()
{
   return HEAP_DATA::static_empty()->data();
}

template < typename ITERATOR >
void string_base < ITERATOR >::construct_default()
{
   this->m_begin = static_empty_text();
   this->m_end = this->m_begin;
   this->m_erange = e_range_static_empty;
}

template < typename ITERATOR >
void string_base < ITERATOR >::construct_from_literal(const CHARACTER * p, long long iArrayCount)
{
   this->refer_to_literal(p, iArrayCount);
}

template < typename ITERATOR >
void string_base < ITERATOR >::construct_from_c_string(const CHARACTER * psz)
{
   construct_from_range(psz, text_length(psz));
}

template < typename ITERATOR >
void string_base < ITERATOR >::construct_from_range(const CHARACTER * p, long long iCount)
{
   if (iCount < 1 || is_null_address(p))
   {
      construct_default();
      return;
   }
   ::memcpy(construct_heap_text(iCount), p, (std::size_t) iCount * sizeof(CHARACTER));
}

template < typename ITERATOR >
typename string_base < ITERATOR >::CHARACTER * string_base < ITERATOR >::construct_heap_text(long long iLength)
{
   CHARACTER * pText = HEAP_DATA::allocate(iLength + 1)->data();
   pText[iLength] = 0;
   this->m_begin = pText;
   this->m_end = pText + iLength;
   this->m_erange = e_range_heap | e_range_terminated;
   return pText;
}

template < typename ITERATOR >
void string_base < ITERATOR >::construct_from_scoped_string(const SCOPED_STRING & scopedstr)
{
   if (scopedstr.has_heap_data() && !is_null_address(scopedstr.m_begin))
   {
      this->heap_data_of(scopedstr.m_begin)->increment_reference_count();
      this->m_begin = scopedstr.m_begin;
      this->m_end = scopedstr.m_end;
      this->m_erange = scopedstr.m_erange & ~(unsigned int) e_range_owning;
      return;
   }
   if (scopedstr.m_erange & e_range_static_empty)
   {
      this->m_begin = scopedstr.m_begin;
      this->m_end = scopedstr.m_end;
      this->m_erange = scopedstr.m_erange;
      return;
   }
   construct_from_range(scopedstr.m_begin, scopedstr.length());
}

template < typename ITERATOR >
template < typename OTHER >
void string_base < ITERATOR >::construct_from_other_text(const OTHER * p, long long iCount)
{
   if constexpr (sizeof(CHARACTER) == 1)
   {
      construct_from_wide(p, iCount);
   }
   else
   {
      construct_from_utf8(p, iCount);
   }
}

template < typename ITERATOR >
template < typename WIDE >
void string_base < ITERATOR >::construct_from_wide(const WIDE * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   long long iLength = utf8_length_of_wide(p, iCount);
   if (iLength < 1)
   {
      construct_default();
      return;
   }
   wide_to_utf8(construct_heap_text(iLength), p, iCount);
}

template < typename ITERATOR >
template < typename WIDE >
void string_base < ITERATOR >::assign_from_wide(const WIDE * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   string_base str(p, iCount);
   move_assign(str);
}

template < typename ITERATOR >
template < typename WIDE >
void string_base < ITERATOR >::construct_from_wide_c_string(const WIDE * psz) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   construct_from_wide(psz, text_length(psz));
}

template < typename ITERATOR >
template < typename WIDE >
void string_base < ITERATOR >::assign_wide_c_string(const WIDE * psz) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   assign_from_wide(psz, text_length(psz));
}

template < typename ITERATOR >
void string_base < ITERATOR >::drop_heap_data()
{
   if (this->has_heap_data() && !is_null_address(this->m_begin))
   {
      HEAP_DATA::release(heap_data());
   }
}

template < typename ITERATOR >
void string_base < ITERATOR >::assign(const string_base & str)
{
   if (this == &str)
   {
      return;
   }
   HEAP_DATA * pheapdataOld = (this->has_heap_data() && !is_null_address(this->m_begin)) ? heap_data() : nullptr;
   if (pheapdataOld && str.has_heap_data() && !is_null_address(str.m_begin) && this->heap_data_of(str.m_begin) == pheapdataOld)
   {
      // Both already share the block: its count stays as it is.
      this->m_begin = str.m_begin;
      this->m_end = str.m_end;
      this->m_erange = str.m_erange & ~(unsigned int) e_range_owning;
      return;
   }
   string_base strNew(str);
   this->m_begin = strNew.m_begin;
   this->m_end = strNew.m_end;
   this->m_erange = strNew.m_erange;
   strNew.m_begin = nullptr;
   strNew.m_end = nullptr;
   strNew.m_erange = e_range_none;
   if (pheapdataOld)
   {
      HEAP_DATA::release(pheapdataOld);
   }
}

template < typename ITERATOR >
void string_base < ITERATOR >::move_assign(string_base & str) noexcept
{
   if (this == &str)
   {
      return;
   }
   drop_heap_data();
   this->m_begin = str.m_begin;
   this->m_end = str.m_end;
   this->m_erange = str.m_erange;
   str.m_begin = nullptr;
   str.m_end = nullptr;
   str.m_erange = e_range_none;
}

template < typename ITERATOR >
void string_base < ITERATOR >::assign_chars(const CHARACTER * p, long long iCount)
{
   if (iCount < 0)
   {
      iCount = text_length(p) + 1 + iCount;
   }
   if (iCount <= 0 || is_null_address(p))
   {
      clear();
      return;
   }
   CHARACTER * pBuffer = get_buffer_for_overwrite(iCount);
   move_characters(pBuffer, p, iCount);
   this->m_end = pBuffer + iCount;
   pBuffer[iCount] = 0;
}

template < typename ITERATOR >
void string_base < ITERATOR >::assign_c_string(const CHARACTER * psz)
{
   assign_chars(psz, text_length(psz));
}

template < typename ITERATOR >
void string_base < ITERATOR >::clear()
{
   drop_heap_data();
   construct_default();
}

template < typename ITERATOR >
long long string_base < ITERATOR >::growth_request(long long n) const
{
   long long iRequest = n + 1;
   if ((this->m_erange & e_range_growth) && iRequest >= 0x4000)
   {
      iRequest *= 2;
   }
   return iRequest;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::is_sole_owner_with_room(long long n) const
{
   return this->has_heap_data()
      && !is_null_address(this->m_begin)
      && heap_data()->reference_count() < 2
      && n <= heap_data()->character_capacity() - 1;
}

// Allocates before anything is released, so a failure leaves the string as it was.
template < typename ITERATOR >
void string_base < ITERATOR >::take_new_block(long long iCharacterRequest, long long iLength, const CHARACTER * pCopy, long long iCopyCount)
{
   auto pheapdata = HEAP_DATA::allocate(iCharacterRequest);
   CHARACTER * pText = pheapdata->data();
   if (!is_null_address(pCopy))
   {
      move_characters(pText, pCopy, iCopyCount);
   }
   drop_heap_data();
   this->m_begin = pText;
   this->m_end = pText + iLength;
   pText[iLength] = 0;
   this->m_erange = e_range_heap;
}

template < typename ITERATOR >
typename string_base < ITERATOR >::CHARACTER * string_base < ITERATOR >::get_buffer(long long n)
{
   if (n < 0)
   {
      n = 0;
   }
   if (!this->has_heap_data())
   {
      return allocate_buffer(n);
   }
   if (is_sole_owner_with_room(n))
   {
      CHARACTER * pText = (CHARACTER *) this->m_begin;
      this->m_end = pText + n;
      pText[n] = 0;
      return pText;
   }
   long long iLength = this->length();
   take_new_block(growth_request(n), n, this->m_begin, iLength < n ? iLength : n);
   return (CHARACTER *) this->m_begin;
}

template < typename ITERATOR >
typename string_base < ITERATOR >::CHARACTER * string_base < ITERATOR >::allocate_buffer(long long n)
{
   if (n < 0)
   {
      n = 0;
   }
   long long iLength = this->length();
   take_new_block(n + 1, n, this->m_begin, iLength < n ? iLength : n);
   return (CHARACTER *) this->m_begin;
}

template < typename ITERATOR >
typename string_base < ITERATOR >::CHARACTER * string_base < ITERATOR >::get_buffer_for_overwrite(long long n)
{
   if (this->has_heap_data())
   {
      if (is_sole_owner_with_room(n))
      {
         if (n >= 1)
         {
            this->m_end = this->m_begin + n;
         }
         return (CHARACTER *) this->m_begin;
      }
      if (n < 1)
      {
         n = this->length();
      }
      take_new_block(growth_request(n), n, nullptr, 0);
      return (CHARACTER *) this->m_begin;
   }
   if (n < 0)
   {
      n = 0;
   }
   take_new_block(n + 1, n, nullptr, 0);
   return (CHARACTER *) this->m_begin;
}

template < typename ITERATOR >
void string_base < ITERATOR >::set_length(long long n)
{
   CHARACTER * pText = (CHARACTER *) this->m_begin;
   if (n < 0)
   {
      n = character_count_to_nul(pText) + 1 + n;
   }
   this->m_end = pText + n;
   if (this->has_heap_data())
   {
      pText[n] = 0;
   }
}

template < typename ITERATOR >
void string_base < ITERATOR >::append(const CHARACTER * p, long long iCount)
{
   if (iCount < 0)
   {
      iCount = text_length(p) + 1 + iCount;
   }
   if (iCount <= 0 || is_null_address(p))
   {
      return;
   }
   long long iOldLength = this->length();
   long long iNewLength = iOldLength + iCount;
   // Appending part of the string's own text: a new block would free the source.
   bool bOwnText = this->has_heap_data() && p >= this->m_begin && p <= this->m_end;
   long long iOwnOffset = bOwnText ? p - this->m_begin : 0;
   CHARACTER * pText = grow_to(iNewLength);
   move_characters(pText + iOldLength, bOwnText ? pText + iOwnOffset : p, iCount);
   pText[iNewLength] = 0;
}

template < typename ITERATOR >
typename string_base < ITERATOR >::CHARACTER * string_base < ITERATOR >::grow_to(long long iNewLength)
{
   if (is_sole_owner_with_room(iNewLength))
   {
      this->m_end = this->m_begin + iNewLength;
      return (CHARACTER *) this->m_begin;
   }
   if (this->has_heap_data())
   {
      return get_buffer(iNewLength);
   }
   return allocate_buffer(iNewLength);
}

template < typename ITERATOR >
void string_base < ITERATOR >::append(const CHARACTER * psz)
{
   append(psz, text_length(psz));
}

template < typename ITERATOR >
void string_base < ITERATOR >::append(const SCOPED_STRING & scopedstr)
{
   append(scopedstr.m_begin, scopedstr.length());
}

namespace
{

   // -1 when the run time cannot measure the format; a null format is the caller's fault.
   long long measure_format(const char * pszFormat, va_list arguments)
   {
      if (is_null_address(pszFormat))
      {
         string_throw_status(error_bad_argument);
      }
      va_list argumentsCopy;
      va_copy(argumentsCopy, arguments);
      int iLength = ::vsnprintf(nullptr, 0, pszFormat, argumentsCopy);
      va_end(argumentsCopy);
      return iLength;
   }

}

namespace
{
   // The format of format_new comes from the caller, so it cannot be checked here.
   template < typename STRING >
   void format_one(STRING & str, const char * pszFormat, ...)
   {
      va_list arguments;
      va_start(arguments, pszFormat);
      str.format_arguments(pszFormat, arguments);
      va_end(arguments);
   }
}

template < typename ITERATOR >
void string_base < ITERATOR >::truncate_at(ITERATOR position)
{
   if (!this->has_valid_pointers() || position >= this->m_end)
   {
      return;
   }
   if (position <= this->m_begin)
   {
      clear();
      return;
   }
   if (is_sole_owner_with_room(position - this->m_begin))
   {
      this->m_end = position;
      *(CHARACTER *) position = 0;
      return;
   }
   string_base str(this->m_begin, position - this->m_begin);
   move_assign(str);
}

template < typename ITERATOR >
void string_base < ITERATOR >::trim()
{
   if (this->is_empty())
   {
      return;
   }
   ITERATOR pBegin = this->m_begin;
   ITERATOR pEnd = this->m_end;
   while (pEnd > pBegin && is_trim_space((unsigned int) pEnd[-1]))
   {
      pEnd--;
   }
   if (pEnd != this->m_end)
   {
      assign_chars(pBegin, pEnd - pBegin);
   }
   trim_left();
}

template < typename ITERATOR >
void string_base < ITERATOR >::trim_left()
{
   if (this->is_empty())
   {
      return;
   }
   ITERATOR pBegin = this->m_begin;
   ITERATOR pEnd = this->m_end;
   while (pBegin < pEnd && is_trim_space((unsigned int) *pBegin))
   {
      pBegin++;
   }
   if (pBegin == this->m_begin)
   {
      return;
   }
   // A heap text keeps its begin: the block header is found from it.
   assign_chars(pBegin, pEnd - pBegin);
}

template < typename ITERATOR >
void string_base < ITERATOR >::erase(long long iStart, long long iCount)
{
   long long iLength = this->length();
   if (iStart < 0)
   {
      iStart = 0;
   }
   if (iStart > iLength)
   {
      iStart = iLength;
   }
   if (iCount < 0 || iCount > iLength - iStart)
   {
      iCount = iLength - iStart;
   }
   if (iCount <= 0)
   {
      return;
   }
   CHARACTER * pText = grow_to(iLength);
   move_characters(pText + iStart, pText + iStart + iCount, iLength - iStart - iCount);
   set_length(iLength - iCount);
}

template < typename ITERATOR >
void string_base < ITERATOR >::make_lower()
{
   set_ascii_case(false);
}

template < typename ITERATOR >
void string_base < ITERATOR >::make_upper()
{
   set_ascii_case(true);
}

template < typename ITERATOR >
void string_base < ITERATOR >::set_ascii_case(bool bUpper)
{
   if (this->is_empty())
   {
      return;
   }
   long long iLength = this->length();
   CHARACTER * pText = grow_to(iLength);
   for (long long i = 0; i < iLength; i++)
   {
      pText[i] = bUpper ? ascii_upper(pText[i]) : ascii_lower(pText[i]);
   }
}

template < typename ITERATOR >
long long string_base < ITERATOR >::replace(const SCOPED_STRING & scopedstrNew, const SCOPED_STRING & scopedstrOld, long long iStart)
{
   return replace_matches(scopedstrNew, scopedstrOld, iStart, false);
}

template < typename ITERATOR >
long long string_base < ITERATOR >::replace_ci(const SCOPED_STRING & scopedstrNew, const SCOPED_STRING & scopedstrOld, long long iStart)
{
   return replace_matches(scopedstrNew, scopedstrOld, iStart, true);
}

template < typename ITERATOR >
ITERATOR string_base < ITERATOR >::find_match(ITERATOR p, const RANGE & rangeOld, bool bCaseInsensitive) const
{
   if (!bCaseInsensitive)
   {
      return RANGE(p, this->m_end, e_range_none).find(rangeOld);
   }
   long long iOld = rangeOld.length();
   for (; this->m_end - p >= iOld; p++)
   {
      long long i = 0;
      while (i < iOld && ascii_lower(p[i]) == ascii_lower(rangeOld.m_begin[i]))
      {
         i++;
      }
      if (i == iOld)
      {
         return p;
      }
   }
   return nullptr;
}

template < typename ITERATOR >
long long string_base < ITERATOR >::replace_matches(const SCOPED_STRING & scopedstrNew, const SCOPED_STRING & scopedstrOld, long long iStart, bool bCaseInsensitive)
{
   long long iOld = scopedstrOld.length();
   long long iLength = this->length();
   if (iOld <= 0 || iStart < 0 || iStart >= iLength)
   {
      return 0;
   }
   RANGE rangeOld(scopedstrOld.m_begin, scopedstrOld.m_begin + iOld, e_range_none);
   long long iCount = 0;
   for (ITERATOR p = find_match(this->m_begin + iStart, rangeOld, bCaseInsensitive); p;
      p = find_match(p + iOld, rangeOld, bCaseInsensitive))
   {
      iCount++;
   }
   if (iCount == 0)
   {
      return 0;
   }
   long long iNew = scopedstrNew.length();
   string_base str;
   CHARACTER * pTarget = str.allocate_buffer(iLength + iCount * (iNew - iOld));
   ITERATOR pSource = this->m_begin + iStart;
   ::memcpy(pTarget, this->m_begin, (std::size_t) iStart * sizeof(CHARACTER));
   pTarget += iStart;
   for (ITERATOR p = find_match(pSource, rangeOld, bCaseInsensitive); p;
      p = find_match(pSource, rangeOld, bCaseInsensitive))
   {
      ::memcpy(pTarget, pSource, (std::size_t) (p - pSource) * sizeof(CHARACTER));
      pTarget += p - pSource;
      if (iNew > 0)
      {
         ::memcpy(pTarget, scopedstrNew.m_begin, (std::size_t) iNew * sizeof(CHARACTER));
      }
      pTarget += iNew;
      pSource = p + iOld;
   }
   ::memcpy(pTarget, pSource, (std::size_t) (this->m_end - pSource) * sizeof(CHARACTER));
   str.m_erange = e_range_heap | e_range_terminated;
   *this = static_cast < string_base && >(str);
   return iCount;
}

template < typename ITERATOR >
string_base < ITERATOR > string_base < ITERATOR >::concatenate(const SCOPED_STRING & a, const SCOPED_STRING & b)
{
   bool bA = !a.is_empty();
   bool bB = !b.is_empty();
   if (bA && bB)
   {
      long long iLengthA = a.length();
      long long iLengthB = b.length();
      string_base str;
      CHARACTER * pText = str.allocate_buffer(iLengthA + iLengthB);
      ::memcpy(pText, a.m_begin, (std::size_t) iLengthA * sizeof(CHARACTER));
      ::memcpy(pText + iLengthA, b.m_begin, (std::size_t) iLengthB * sizeof(CHARACTER));
      str.m_erange = e_range_heap | e_range_terminated;
      return str;
   }
   if (bA)
   {
      return string_base(a);
   }
   if (bB)
   {
      return string_base(b);
   }
   return string_base();
}

template < typename ITERATOR >
string_base < ITERATOR > string_base < ITERATOR >::concatenate_c_string(const SCOPED_STRING & scopedstr, const CHARACTER * psz)
{
   SCOPED_STRING scopedstrChars;
   if (text_length(psz) > 0)
   {
      scopedstrChars.m_begin = psz;
      scopedstrChars.m_end = psz + text_length(psz);
      scopedstrChars.m_erange = e_range_terminated;
   }
   return concatenate(scopedstr, scopedstrChars);
}

template < typename ITERATOR >
string_base < ITERATOR > string_base < ITERATOR >::concatenate_c_string_left(const CHARACTER * psz, const SCOPED_STRING & scopedstr)
{
   string_base str;
   str.assign_c_string(psz);
   str.append(scopedstr.m_begin, scopedstr.length());
   return str;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::equals(const RANGE & a, const RANGE & b)
{
   long long iLength = a.length();
   if (iLength != b.length())
   {
      return false;
   }
   return iLength == 0 || compare_characters(a.m_begin, b.m_begin, iLength) == 0;
}

// The text is compared one character at a time, so it is never read past its NUL.
template < typename ITERATOR >
bool string_base < ITERATOR >::equals_c_string(const RANGE & range, const CHARACTER * psz)
{
   long long iLength = range.length();
   if (is_null_address(psz))
   {
      return iLength == 0;
   }
   for (long long i = 0; i < iLength; i++)
   {
      if (psz[i] == 0 || psz[i] != range.m_begin[i])
      {
         return false;
      }
   }
   return psz[iLength] == 0;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::equals_ci_c_string(const RANGE & range, const CHARACTER * psz)
{
   bool bTextEmpty = is_null_address(psz) || *psz == 0;
   if (range.is_empty() || bTextEmpty)
   {
      return range.is_empty() && bTextEmpty;
   }
   long long iLength = range.length();
   for (long long i = 0; i < iLength; i++)
   {
      if (psz[i] == 0 || ascii_lower(psz[i]) != ascii_lower(range.m_begin[i]))
      {
         return false;
      }
   }
   return psz[iLength] == 0;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::equals_scoped_string(const string_base & str, SCOPED_STRING scopedstr)
{
   return equals(str, scopedstr);
}

template < typename ITERATOR >
int string_base < ITERATOR >::compare(const RANGE & a, const RANGE & b)
{
   bool bEmptyA = a.is_empty();
   bool bEmptyB = b.is_empty();
   if (bEmptyA || bEmptyB)
   {
      return bEmptyA == bEmptyB ? 0 : (bEmptyA ? -1 : 1);
   }
   long long iLengthA = a.length();
   long long iLengthB = b.length();
   int iOrder = compare_characters(a.m_begin, b.m_begin, iLengthA < iLengthB ? iLengthA : iLengthB);
   if (iOrder != 0)
   {
      return iOrder;
   }
   return iLengthA == iLengthB ? 0 : (iLengthA < iLengthB ? -1 : 1);
}

template < typename ITERATOR >
bool string_base < ITERATOR >::begins_ci(const RANGE & range, const RANGE & rangePrefix)
{
   if (rangePrefix.is_empty())
   {
      return true;
   }
   if (range.is_empty())
   {
      return false;
   }
   long long iPrefixLength = rangePrefix.length();
   if (iPrefixLength > range.length())
   {
      return false;
   }
   for (long long i = 0; i < iPrefixLength; i++)
   {
      if (ascii_lower(range.m_begin[i]) != ascii_lower(rangePrefix.m_begin[i]))
      {
         return false;
      }
   }
   return true;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::begins_ci_eat(string_base & str, const RANGE & rangePrefix)
{
   if (!begins_ci(str, rangePrefix))
   {
      return false;
   }
   long long iPrefixLength = rangePrefix.is_empty() ? 0 : rangePrefix.length();
   str.assign_chars(str.m_begin + iPrefixLength, str.length() - iPrefixLength);
   return true;
}

template < typename ITERATOR >
const typename string_base < ITERATOR >::CHARACTER * string_base < ITERATOR >::c_str() const
{
   return is_null_address(this->m_begin) ? static_empty_text() : this->m_begin;
}

template class string_base < const char * >;
template class string_base < const wd16_character * >;

// Defined after the explicit instantiations of the class, each instantiated for the one
// character width its constraint allows: clang 14 would otherwise instantiate it for both.

// utf8_to_utf16 reports -1 for an encoded surrogate or a value above 0x10FFFF,
// yet it still writes U+FFFD there, unit for unit as the length counted: the
// text is complete, so the -1 is of no concern here.
template < typename ITERATOR >
void string_base < ITERATOR >::construct_from_utf8(const char * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 2)
{
   long long iLength = utf8_to_utf16_length(p, iCount);
   if (iLength < 1)
   {
      construct_default();
      return;
   }
   utf8_to_utf16(construct_heap_text(iLength), p, iCount);
}

template < typename ITERATOR >
bool string_base < ITERATOR >::assign_from_wide(const scoped_string_base < const wd16_character * > & scopedwstr) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   if (scopedwstr.length() < 1)
   {
      clear();
      return true;
   }
   assign_from_wide(scopedwstr.begin(), scopedwstr.length());
   return true;
}

template < typename ITERATOR >
void string_base < ITERATOR >::assign_from_utf8(const char * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 2)
{
   string_base wstr(p, iCount);
   move_assign(wstr);
}

template < typename ITERATOR >
void string_base < ITERATOR >::assign_from_utf8(const scoped_string_base < const char * > & scopedstr) requires (sizeof(string_character_t < ITERATOR >) == 2)
{
   string_base wstr = wstring_from_code_page(e_code_page_utf8, scopedstr);
   move_assign(wstr);
}

template < typename ITERATOR >
bool string_base < ITERATOR >::append_format(const char * pszFormat, ...) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   va_list arguments;
   va_start(arguments, pszFormat);
   bool bOk = append_format_arguments(pszFormat, arguments);
   va_end(arguments);
   return bOk;
}

template < typename ITERATOR >
void string_base < ITERATOR >::append_int(int i) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   append_format("%d", i);
}

template < typename ITERATOR >
void string_base < ITERATOR >::append_int64(long long i) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   append_format("%lld", i);
}

template < typename ITERATOR >
string_base < ITERATOR > string_base < ITERATOR >::format_new(const char * pszFormat, double d) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   string_base str;
   format_one(str, pszFormat, d);
   return str;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::append_format_arguments(const char * pszFormat, va_list arguments) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   long long iLength = measure_format(pszFormat, arguments);
   if (iLength < 0)
   {
      return false;
   }
   if (iLength == 0)
   {
      return true;
   }
   long long iOldLength = this->length();
   long long iNewLength = iOldLength + iLength;
   CHARACTER * pText = grow_to(iNewLength);
   ::vsnprintf(pText + iOldLength, (std::size_t) iLength + 1, pszFormat, arguments);
   pText[iNewLength] = 0;
   return true;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::format(const char * pszFormat, ...) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   va_list arguments;
   va_start(arguments, pszFormat);
   bool bOk = format_arguments(pszFormat, arguments);
   va_end(arguments);
   return bOk;
}

template < typename ITERATOR >
bool string_base < ITERATOR >::format_arguments(const char * pszFormat, va_list arguments) requires (sizeof(string_character_t < ITERATOR >) == 1)
{
   long long iLength = measure_format(pszFormat, arguments);
   if (iLength < 0)
   {
      return false;
   }
   CHARACTER * pBuffer = get_buffer_for_overwrite(iLength);
   ::vsnprintf(pBuffer, (std::size_t) iLength + 1, pszFormat, arguments);
   this->m_end = pBuffer + iLength;
   pBuffer[iLength] = 0;
   return true;
}

template void string_base < const wd16_character * >::construct_from_utf8(const char *, long long);
template bool string_base < const char * >::assign_from_wide(const scoped_string_base < const wd16_character * > &);
template void string_base < const wd16_character * >::assign_from_utf8(const char *, long long);
template void string_base < const wd16_character * >::assign_from_utf8(const scoped_string_base < const char * > &);
template bool string_base < const char * >::append_format(const char *, ...);
template void string_base < const char * >::append_int(int);
template void string_base < const char * >::append_int64(long long);
template string_base < const char * > string_base < const char * >::format_new(const char *, double);
template bool string_base < const char * >::append_format_arguments(const char *, va_list);
template bool string_base < const char * >::format(const char *, ...);
template bool string_base < const char * >::format_arguments(const char *, va_list);

template void string_base < const char * >::construct_from_other_text(const char16_t *, long long);
template void string_base < const char * >::construct_from_other_text(const char32_t *, long long);
template void string_base < const char * >::construct_from_other_text(const wchar_t *, long long);
template void string_base < const char * >::assign_from_wide(const char16_t *, long long);
template void string_base < const char * >::assign_from_wide(const char32_t *, long long);
template void string_base < const char * >::assign_from_wide(const wchar_t *, long long);
template void string_base < const wd16_character * >::construct_from_other_text(const char *, long long);
template void string_base < const char * >::construct_from_wide_c_string(const char16_t *);
template void string_base < const char * >::construct_from_wide_c_string(const char32_t *);
template void string_base < const char * >::construct_from_wide_c_string(const wchar_t *);
template void string_base < const char * >::assign_wide_c_string(const char16_t *);
template void string_base < const char * >::assign_wide_c_string(const char32_t *);
template void string_base < const char * >::assign_wide_c_string(const wchar_t *);

namespace
{

   int reduced(int i)
   {
      return i < 0 ? -1 : (i > 0 ? 1 : 0);
   }

}

int string_order(const char * psz1, const char * psz2, long long iCount)
{
   return iCount <= 0 ? 0 : reduced(::strncmp(psz1, psz2, (std::size_t) iCount));
}

int string_order_ci(const char * psz1, const char * psz2, long long iCount)
{
   for (long long i = 0; i < iCount; i++)
   {
      int i1 = (unsigned char) ascii_lower(psz1[i]);
      int i2 = (unsigned char) ascii_lower(psz2[i]);
      if (i1 != i2)
      {
         return i1 < i2 ? -1 : 1;
      }
      if (i1 == 0)
      {
         return 0;
      }
   }
   return 0;
}
