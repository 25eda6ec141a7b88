#pragma once

#include "veru/string/const_string_range.h"

#include <cstddef>

// A light view of text, the argument type of text-taking operations. It owns
// its block only when a conversion or an owning copy made the text for it.
template < typename ITERATOR >
class scoped_string_base :
   public const_string_range < ITERATOR >
{
public:

   using CHARACTER = string_character_t < ITERATOR >;

   scoped_string_base() { construct_empty(); }
   scoped_string_base(const scoped_string_base & scopedstr) : const_string_range < ITERATOR >() { copy(scopedstr); }
   scoped_string_base(scoped_string_base && scopedstr) noexcept;

   template < std::size_t N >
   scoped_string_base(const CHARACTER (& a)[N]) { construct_from_literal(a, (long long) N); }

   // A writable array is a buffer, not a literal: its text runs up to the first NUL.
   template < std::size_t N >
   scoped_string_base(CHARACTER (& a)[N]) { construct_from_range(a, bounded_length(a, (long long) N)); }

   template < typename POINTER >
      requires is_character_pointer < POINTER, CHARACTER >
   scoped_string_base(POINTER psz) { construct_from_c_string(psz); }

   scoped_string_base(const CHARACTER * p, long long iCount) { construct_from_range(p, iCount); }

   scoped_string_base(const string_base < ITERATOR > & str);

   // Text of another width is converted; the scoped string owns the result.
   template < typename OTHER >
      requires is_convertible_text_character < OTHER, CHARACTER >
   scoped_string_base(const OTHER * p, long long iCount = -1) { construct_from_other_text(p, iCount); }

   ~scoped_string_base() { release_data(); }

   scoped_string_base & operator = (const scoped_string_base & scopedstr);
   scoped_string_base & operator = (scoped_string_base && scopedstr) noexcept;

   void construct_empty();
   void construct_from_literal(const CHARACTER * p, long long iArrayCount);
   void construct_from_c_string(const CHARACTER * psz);
   void construct_from_range(const CHARACTER * p, long long iCount);

   template < typename OTHER >
   void construct_from_other_text(const OTHER * p, long long iCount);

   // Copies the three fields without touching any count; the copy never owns.
   void copy(const scoped_string_base & scopedstr);

   // Drops the owned reference (owning and heap bits both set), then clears the flags.
   void release_data() noexcept;

   // Replaces the text by a private NUL-terminated copy that this scoped string owns.
   void own_copy();

   // Reads the single- or double-quoted value at this cursor: a backslash makes the
   // next character part of the value and is dropped before a backslash or a double
   // quote. On success the cursor moves past the closing quote. Moving the begin
   // drops the heap bit (the block header is found from a block's own begin).
   bool read_quoted(string_base < ITERATOR > & strValue) requires (sizeof(CHARACTER) == 1);

   // As read_quoted; throws parsing_exception "Quote character is required here"
   // or "Quote character is required here, premature end".
   string_base < ITERATOR > consume_quoted_value() requires (sizeof(CHARACTER) == 1);

   // The text as a NUL-terminated pointer, making an owning copy first when
   // no NUL is known to follow it. Never null.
   const CHARACTER * c_str();

};

extern template class scoped_string_base < const char * >;
extern template class scoped_string_base < const wd16_character * >;
