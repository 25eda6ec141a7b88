#pragma once


// Member definitions of string_array_base; included only by the files that instantiate it.
#include "veru/exception/throw_exception.h"
#include "veru/string_array/string_array_base.h"

#include <cstddef>
#include <cstring>


namespace string_array_text
{


   using text_range = ::const_string_range < const char * >;


   inline int sign_of(int i)
   {

      return i < 0 ? -1 : (i > 0 ? 1 : 0);

   }


   // An empty text equals only an empty text; otherwise same length and same bytes.
   template < typename ORDER >
   bool equal_texts(const text_range & a, const text_range & b, ORDER order)
   {

      bool bEmptyA = a.is_empty();

      bool bEmptyB = b.is_empty();

      if (bEmptyA || bEmptyB)
      {

         return bEmptyA == bEmptyB;

      }

      auto iLength = a.length();

      return iLength == b.length() && order(a.m_begin, b.m_begin, iLength) == 0;

   }


   inline int compare_texts_ci(const text_range & a, const text_range & b)
   {

      bool bEmptyA = a.is_empty();

      bool bEmptyB = b.is_empty();

      if (bEmptyA || bEmptyB)
      {

         return bEmptyA == bEmptyB ? 0 : (bEmptyA ? -1 : 1);

      }

      auto iLengthA = a.length();

      auto iLengthB = b.length();

      int iOrder = ::string_order_ci(a.m_begin, b.m_begin, iLengthA < iLengthB ? iLengthA : iLengthB);

      if (iOrder != 0)
      {

         return iOrder;

      }

      return iLengthA == iLengthB ? 0 : (iLengthA < iLengthB ? -1 : 1);

   }


   // Element by element, the first difference decides, then the shorter one first; an empty
   // sequence orders after every non-empty one.
   template < typename ELEMENT, typename COMPARE >
   int compare_sequences(const ELEMENT * pA, long long cA, const ELEMENT * pB, long long cB, COMPARE compare)
   {

      if (cA == 0 || cB == 0)
      {

         return cA == cB ? 0 : (cA == 0 ? 1 : -1);

      }

      for (long long i = 0; i < cA && i < cB; i++)
      {

         int iOrder = compare(pA[i], pB[i]);

         if (iOrder != 0)
         {

            return iOrder;

         }

      }

      return cA == cB ? 0 : (cA < cB ? -1 : 1);

   }


   // Byte-exact search; null when the needle is not in [p, pEnd).
   inline const char * find_bytes(const char * p, const char * pEnd, const char * pNeedle, long long iNeedleLength)
   {

      if (pEnd - p < iNeedleLength)
      {

         return nullptr;

      }

      for (const char * pLast = pEnd - iNeedleLength; p <= pLast; p++)
      {

         if (std::memcmp(p, pNeedle, (std::size_t) iNeedleLength) == 0)
         {

            return p;

         }

      }

      return nullptr;

   }


   inline const char * find_line_ending(const char * p, const char * pEnd)
   {

      while (p < pEnd && *p != '\r' && *p != '\n')
      {

         p++;

      }

      return p;

   }


} // namespace string_array_text


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::add_unique(const ::scoped_string & scopedstr)
{

   if (find_first(scopedstr) >= 0)
   {

      return -1;

   }

   return this->add(TYPE(scopedstr));

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::add_unique_ci(const ::scoped_string & scopedstr)
{

   if (case_insensitive_find_first(scopedstr) >= 0)
   {

      return -1;

   }

   return this->add(TYPE(scopedstr));

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::count string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::merge_unique(const string_array_base & a)
{

   ::collection::count cAdded = 0;

   // Merging an array into itself adds nothing, so the source never moves under the loop.
   for (::collection::index i = 0; i < a.get_count(); i++)
   {

      if (add_unique(a.m_begin[i]) >= 0)
      {

         cAdded++;

      }

   }

   return cAdded;

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::insert_at(::collection::index iIndex, const ::scoped_string & scopedstr)
{

   // Below zero there is no slot to move up from.
   if (iIndex < 0)
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   // The text may view one of the elements that are about to move.
   TYPE t(scopedstr);

   auto c = this->get_count();

   if (iIndex >= c)
   {

      this->set_size(iIndex + 1);

      this->m_begin[iIndex] = static_cast < TYPE && >(t);

      return;

   }

   this->set_size(c + 1);

   for (::collection::index i = c; i > iIndex; i--)
   {

      this->m_begin[i] = static_cast < TYPE && >(this->m_begin[i - 1]);

   }

   this->m_begin[iIndex] = static_cast < TYPE && >(t);

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::resolved_start(::collection::index iStart) const
{

   if (iStart >= 0)
   {

      return iStart;

   }

   iStart += this->get_count();

   if (iStart < 0)
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   return iStart;

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
template < typename EQUALS >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::find_first_equal(const ::scoped_string & scopedstr, ::collection::index iStart, EQUALS equals) const
{

   auto c = this->get_count();

   for (::collection::index i = iStart; i < c; i++)
   {

      if (equals(this->m_begin[i], scopedstr))
      {

         return i;

      }

   }

   return -1;

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::find_first(const ::scoped_string & scopedstr, ::collection::index iStart) const
{

   return find_first_equal(scopedstr, resolved_start(iStart), [](const auto & a, const auto & b)
   {

      return ::string_array_text::equal_texts(a, b, ::string_order);

   });

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::case_insensitive_find_first(const ::scoped_string & scopedstr, ::collection::index iStart) const
{

   auto iFirst = resolved_start(iStart);

   // Unlike find_first, a start past the last element is refused; an empty array searched
   // from 0 simply has nothing to find.
   if (iFirst > 0 && iFirst >= this->get_count())
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   return find_first_equal(scopedstr, iFirst, [](const auto & a, const auto & b)
   {

      return ::string_array_text::equal_texts(a, b, ::string_order_ci);

   });

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::index string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::find_first_beginning(const ::scoped_string & scopedstr) const
{

   auto c = this->get_count();

   if (scopedstr.is_empty())
   {

      return c > 0 ? 0 : -1;

   }

   auto iPrefixLength = scopedstr.length();

   for (::collection::index i = 0; i < c; i++)
   {

      const TYPE & t = this->m_begin[i];

      if (!t.is_empty() && t.length() >= iPrefixLength && std::memcmp(t.m_begin, scopedstr.m_begin, (std::size_t) iPrefixLength) == 0)
      {

         return i;

      }

   }

   return -1;

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::collection::count string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::remove_empty()
{

   ::collection::count cRemoved = 0;

   for (::collection::index i = 0; i < this->get_count();)
   {

      if (!this->m_begin[i].is_empty())
      {

         i++;

         continue;

      }

      this->erase(i, 1);

      cRemoved++;

   }

   return cRemoved;

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::add_piece(const char * p, ::collection::count c, bool bAddEmpty)
{

   if (c <= 0 && !bAddEmpty)
   {

      return;

   }

   this->add(TYPE(::string(p, c)));

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::explode(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator, bool bAddEmpty)
{

   // Own copies: either text may view an element of this array, which may move as it grows.
   const ::string strText(scopedstr);

   const ::string strSeparator(scopedstrSeparator);

   const char * p = strText.m_begin;

   const char * pEnd = p + strText.length();

   auto iSeparatorLength = strSeparator.length();

   // An empty separator occurs everywhere and would never advance: the whole text is the one piece.
   if (iSeparatorLength <= 0)
   {

      if (p < pEnd)
      {

         add_piece(p, pEnd - p, bAddEmpty);

      }

      return;

   }

   while (p < pEnd)
   {

      auto pFound = ::string_array_text::find_bytes(p, pEnd, strSeparator.m_begin, iSeparatorLength);

      if (!pFound)
      {

         add_piece(p, pEnd - p, bAddEmpty);

         return;

      }

      add_piece(p, pFound - p, bAddEmpty);

      p = pFound + iSeparatorLength;

   }

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::assign_explode(const ::scoped_string & scopedstrSeparator, const ::scoped_string & scopedstr, bool bAddEmpty)
{

   // Clearing may release the very element a text views.
   const ::string strText(scopedstr);

   const ::string strSeparator(scopedstrSeparator);

   this->clear();

   explode(strText, strSeparator, bAddEmpty);

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::add_lines(const ::scoped_string & scopedstr, bool bKeepEndings)
{

   add_lines(scopedstr, true, bKeepEndings);

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::add_lines_split(const ::scoped_string & scopedstr, bool bPath, bool bKeepEndings)
{

   add_lines(scopedstr, bPath, bKeepEndings);

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::erase_two(::collection::index iIndex)
{

   // Erasing clamps and counts negative indices from the end: either would drop the wrong pair.
   if (iIndex < 0 || iIndex + 1 >= this->get_count())
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   this->erase(iIndex + 1);

   this->erase(iIndex);

}


// A text with only LF or only CR has no CR LF pair, so one scan serves every ending style:
// a line ends at CR or LF, and CR LF together is one ending.
template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::add_lines(const ::scoped_string & scopedstr, bool bKeepEmpty, bool bKeepEndings)
{

   const ::string strText(scopedstr);

   const char * p = strText.m_begin;

   const char * pEnd = p + strText.length();

   while (true)
   {

      auto pEnding = ::string_array_text::find_line_ending(p, pEnd);

      if (pEnding >= pEnd)
      {

         break;

      }

      ::collection::count cEnding = (pEnding[0] == '\r' && pEnding + 1 < pEnd && pEnding[1] == '\n') ? 2 : 1;

      add_piece(p, (pEnding - p) + (bKeepEndings ? cEnding : 0), bKeepEmpty);

      p = pEnding + cEnding;

   }

   add_piece(p, pEnd - p, bKeepEmpty);

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
::string string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::join(const ::scoped_string & scopedstrSeparator, ::collection::index iStart, ::collection::count iCount) const
{

   auto c = this->get_count();

   if (iStart < 0)
   {

      iStart += c;

   }

   ::collection::index iFirst = iStart < 0 ? 0 : iStart;

   // A count beyond the elements runs past the end in any case; capping it keeps the sum in range.
   if (iCount > c + 1)
   {

      iCount = c + 1;

   }

   ::collection::index iLast = iCount < 0 ? iCount + c : iFirst + iCount - 1;

   if (iLast < iFirst)
   {

      return {};

   }

   if (iFirst >= c || iLast >= c)
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   ::string str(this->m_begin[iFirst]);

   for (::collection::index i = iFirst + 1; i <= iLast; i++)
   {

      str.append(scopedstrSeparator);

      str.append(::scoped_string(this->m_begin[i]));

   }

   return str;

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::append_quoted_list(::string & str, bool bOnePerLine) const
{

   str.append("[");

   for (::collection::index i = 0; i < this->get_count(); i++)
   {

      if (i > 0)
      {

         str.append(bOnePerLine ? ", \r\n" : ", ");

      }

      str.append("\"");

      str.append(::scoped_string(this->m_begin[i]));

      str.append("\"");

   }

   if (bOnePerLine)
   {

      str.append("\r\n");

   }

   str.append("]");

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
int string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::compare(const string_array_base & a) const
{

   return ::string_array_text::compare_sequences(this->m_begin, this->get_count(), a.m_begin, a.get_count(), [](const auto & a, const auto & b)
   {

      return ::string_array_text::sign_of(::string::compare(a, b));

   });

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
int string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::case_insensitive_compare(const ::range < TYPE * > & range) const
{

   bool bValid = !::is_null_address(range.m_begin) && range.m_end > range.m_begin;

   ::collection::count cOther = bValid ? range.m_end - range.m_begin : 0;

   return ::string_array_text::compare_sequences(this->m_begin, this->get_count(), range.m_begin, cOther, [](const auto & a, const auto & b)
   {

      return ::string_array_text::compare_texts_ci(a, b);

   });

}


template < typename TYPE, typename RAW_TYPE, int t_iTypeFlags >
void string_array_base < TYPE, RAW_TYPE, t_iTypeFlags >::assign(const string_array_base & a)
{

   if (&a == this)
   {

      return;

   }

   auto c = a.get_count();

   this->set_size(c);

   for (::collection::index i = 0; i < c; i++)
   {

      this->m_begin[i] = a.m_begin[i];

   }

}
