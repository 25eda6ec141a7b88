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

   // Requires-clauses name string_character_t: clang 14 does not find this alias in the
   // clause of an out-of-line definition.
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

   // Moves the begin of this cursor to p, inside its text. The heap bit goes (a block's
   // header is found from the block's own begin); an owning cursor takes an owned copy
   // of the rest instead, so that its block is still released.
   void advance_begin(ITERATOR p);

   // The range without its trailing or leading blanks (space, tab, CR, LF), viewing the
   // same characters: no copy is made and the result never owns.
   static scoped_string_base trim_right_range(const const_string_range < ITERATOR > & range);
   static scoped_string_base trim_left_range(const const_string_range < ITERATOR > & range);

   // The text before the first of the separator characters; the cursor moves past the
   // whole run of separators after it. Without a separator: the whole text, cursor empty.
   string_base < ITERATOR > consume_token(const scoped_string_base & scopedstrSeparators);

   // Reads the single- or double-quoted value at this cursor: a backslash makes the
   // next character part of the value and is dropped before a backslash or a double
   // quote. On success the cursor moves past the closing quote. Moving the begin
   // drops the heap bit (the block header is found from a block's own begin).
   bool read_quoted(string_base < ITERATOR > & strValue) requires (sizeof(string_character_t < ITERATOR >) == 1);

   // As read_quoted; throws parsing_exception "Quote character is required here"
   // or "Quote character is required here, premature end". While the thread parses
   // quietly it throws neither: the empty value, the cursor where reading stopped.
   // The text is walked a UTF-8 character at a time (a NUL inside one throws).
   string_base < ITERATOR > consume_quoted_value() requires (sizeof(string_character_t < ITERATOR >) == 1);

   // Moves past the quoted text at this cursor: the quote is a double quote or a backslash,
   // closed by the same character, with no escapes. Throws parsing_exception "Quote
   // character is required here" (", premature end" when unclosed) unless the thread
   // parses quietly, when the cursor stays (or stops where the text ended).
   void consume_quoted() requires (sizeof(string_character_t < ITERATOR >) == 1);

   // The text as a NUL-terminated pointer, making an owning copy first when
   // no NUL is known to follow it. Never null.
   const CHARACTER * c_str();

private:

   // The same characters and flags without ownership.
   static scoped_string_base view_of(const const_string_range < ITERATOR > & range);

};

extern template class scoped_string_base < const char * >;
extern template class scoped_string_base < const wd16_character * >;
