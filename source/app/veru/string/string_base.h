#pragma once

#include "veru/string/natural_pointer.h"
#include "veru/string/scoped_string_base.h"
#include "veru/string/string_heap_data.h"

#include <cstdarg>

class payload;

// The framework's copy-on-write text value: {begin, end, flags}. Heap texts live
// in a shared, counted block that writers copy before writing; literals are
// referred to in place; every empty string points at one static empty text.
template < typename ITERATOR >
class string_base :
   public const_string_range < ITERATOR >,
   public natural_pointer < string_heap_data < string_character_t < ITERATOR > >, 4 >
{
public:

   // Requires-clauses name string_character_t: clang 14 does not find this alias in the
   // clause of an out-of-line definition.
   using CHARACTER = string_character_t < ITERATOR >;
   using HEAP_DATA = string_heap_data < CHARACTER >;
   using SCOPED_STRING = scoped_string_base < ITERATOR >;
   using RANGE = const_string_range < ITERATOR >;

   string_base() { construct_default(); }
   string_base(const string_base & str) : const_string_range < ITERATOR >() { construct_from_scoped_string(str); }
   string_base(string_base && str) noexcept;

   template < std::size_t N >
   string_base(const CHARACTER (& a)[N]) { construct_from_literal(a, (long long) N); }

   // A writable array is a buffer, not a literal: its text up to the first NUL is copied.
   template < std::size_t N >
   string_base(CHARACTER (& a)[N]) { construct_from_range(a, bounded_length(a, (long long) N)); }

   template < typename POINTER >
      requires is_character_pointer < POINTER, CHARACTER >
   string_base(POINTER psz) { construct_from_c_string(psz); }

   string_base(const CHARACTER * p, long long iCount) { construct_from_range(p, iCount); }

   string_base(const SCOPED_STRING & scopedstr) { construct_from_scoped_string(scopedstr); }

   // UTF-16 or UTF-32 into a UTF-8 string, UTF-8 into a wide string; a
   // negative count reads up to the NUL.
   template < typename OTHER >
      requires is_convertible_text_character < OTHER, CHARACTER >
   string_base(const OTHER * p, long long iCount = -1) { construct_from_other_text(p, iCount); }

   ~string_base();

   string_base & operator = (const string_base & str) { assign(str); return *this; }
   string_base & operator = (string_base && str) noexcept { move_assign(str); return *this; }
   string_base & operator = (const SCOPED_STRING & scopedstr);
   string_base & operator = (const CHARACTER * psz) { assign_c_string(psz); return *this; }

   string_base & operator += (const SCOPED_STRING & scopedstr) { append(scopedstr); return *this; }
   string_base & operator += (CHARACTER ch) { append(&ch, 1); return *this; }

   // Construction.
   void construct_default();
   void construct_from_literal(const CHARACTER * p, long long iArrayCount);
   void construct_from_c_string(const CHARACTER * psz);
   void construct_from_range(const CHARACTER * p, long long iCount);
   void construct_from_scoped_string(const SCOPED_STRING & scopedstr);

   template < typename OTHER >
   void construct_from_other_text(const OTHER * p, long long iCount);

   template < typename WIDE >
   void construct_from_wide(const WIDE * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 1);
   void construct_from_utf8(const char * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 2);

   template < typename WIDE >
   void construct_from_wide_c_string(const WIDE * psz) requires (sizeof(string_character_t < ITERATOR >) == 1);

   template < typename WIDE >
   void assign_from_wide(const WIDE * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 1);
   template < typename WIDE >
   void assign_wide_c_string(const WIDE * psz) requires (sizeof(string_character_t < ITERATOR >) == 1);
   // A range shorter than one unit clears the string.
   bool assign_from_wide(const scoped_string_base < const wd16_character * > & scopedwstr) requires (sizeof(string_character_t < ITERATOR >) == 1);
   void assign_from_utf8(const char * p, long long iCount) requires (sizeof(string_character_t < ITERATOR >) == 2);
   // Through the platform's UTF-8 code page; the empty string when it cannot convert.
   void assign_from_utf8(const scoped_string_base < const char * > & scopedstr) requires (sizeof(string_character_t < ITERATOR >) == 2);

   // Assignment and clearing.
   void assign(const string_base & str);
   void move_assign(string_base & str) noexcept;
   void assign_chars(const CHARACTER * p, long long iCount);
   void assign_c_string(const CHARACTER * psz);
   void clear();

   // Buffers: the only way to write characters; each makes the block private first.
   CHARACTER * get_buffer(long long n);
   CHARACTER * allocate_buffer(long long n);
   CHARACTER * get_buffer_for_overwrite(long long n);
   void set_length(long long n);

   // Appending and formatting. A format that cannot be measured leaves the
   // string unchanged and returns false.
   void append(const CHARACTER * p, long long iCount);
   void append(const CHARACTER * psz);
   void append(const SCOPED_STRING & scopedstr);
   bool append_format(const char * pszFormat, ...) requires (sizeof(string_character_t < ITERATOR >) == 1) __attribute__((format(gnu_printf, 2, 3)));
   bool append_format_arguments(const char * pszFormat, va_list arguments) requires (sizeof(string_character_t < ITERATOR >) == 1);
   bool format(const char * pszFormat, ...) requires (sizeof(string_character_t < ITERATOR >) == 1) __attribute__((format(gnu_printf, 2, 3)));
   bool format_arguments(const char * pszFormat, va_list arguments) requires (sizeof(string_character_t < ITERATOR >) == 1);
   void append_int(int i) requires (sizeof(string_character_t < ITERATOR >) == 1);
   void append_int64(long long i) requires (sizeof(string_character_t < ITERATOR >) == 1);
   static string_base format_new(const char * pszFormat, double d) requires (sizeof(string_character_t < ITERATOR >) == 1);

   // The payload's text (payload::get_string); defined with the payload.
   void assign_payload(const ::payload & payload) requires (sizeof(string_character_t < ITERATOR >) == 1);
   void append_payload(const ::payload & payload) requires (sizeof(string_character_t < ITERATOR >) == 1);

   // Cutting.
   void truncate_at(ITERATOR position);
   void trim();
   void trim_left();
   // Removes iCount characters at iStart (below 0: 0; a negative count: to the end; both
   // clamped to the length); the text is made private first.
   void erase(long long iStart, long long iCount = -1);
   // Every occurrence of the old text at or after iStart, left to right and without
   // overlap, becomes the new text; answers the count (0 and unchanged for an empty old text).
   long long replace(const SCOPED_STRING & scopedstrNew, const SCOPED_STRING & scopedstrOld, long long iStart = 0);
   // The same with ASCII letters compared without case (other bytes exactly).
   long long replace_ci(const SCOPED_STRING & scopedstrNew, const SCOPED_STRING & scopedstrOld, long long iStart = 0);

   // ASCII letters only, in place on a private text: the same result in every locale
   // and no multi-byte character is ever split.
   void make_lower();
   void make_upper();

   // Concatenation.
   static string_base concatenate(const SCOPED_STRING & a, const SCOPED_STRING & b);
   static string_base concatenate_c_string(const SCOPED_STRING & scopedstr, const CHARACTER * psz);
   static string_base concatenate_c_string_left(const CHARACTER * psz, const SCOPED_STRING & scopedstr);

   // Comparison and search; none changes its operands.
   static bool equals(const RANGE & a, const RANGE & b);
   static bool equals_c_string(const RANGE & range, const CHARACTER * psz);
   static bool equals_ci_c_string(const RANGE & range, const CHARACTER * psz);
   static bool equals_scoped_string(const string_base & str, SCOPED_STRING scopedstr);
   static int compare(const RANGE & a, const RANGE & b);
   static bool begins_ci(const RANGE & range, const RANGE & rangePrefix);
   static bool begins_ci_eat(string_base & str, const RANGE & rangePrefix);

   // Block references.
   HEAP_DATA * heap_data() const { return this->heap_data_of(this->m_begin); }

   // The character twin of scoped_string_base::own_copy.
   static void detach_buffer(SCOPED_STRING & scopedstr) { scopedstr.own_copy(); }

   static ITERATOR static_empty_text();

   const CHARACTER * c_str() const;
   CHARACTER operator [](long long i) const { return this->m_begin[i]; }

   friend bool operator == (const string_base & a, const SCOPED_STRING & b) { return equals(a, b); }
   friend bool operator < (const string_base & a, const string_base & b) { return compare(a, b) < 0; }

   friend string_base operator + (const string_base & a, const string_base & b) { return concatenate(a, b); }
   friend string_base operator + (const string_base & a, const SCOPED_STRING & b) { return concatenate(a, b); }
   friend string_base operator + (const SCOPED_STRING & a, const string_base & b) { return concatenate(a, b); }

   template < std::size_t N >
   friend string_base operator + (const CHARACTER (& a)[N], const string_base & b) { return concatenate(SCOPED_STRING(a), b); }
   template < std::size_t N >
   friend string_base operator + (const string_base & a, const CHARACTER (& b)[N]) { return concatenate(a, SCOPED_STRING(b)); }

   template < typename POINTER >
      requires is_character_pointer < POINTER, CHARACTER >
   friend string_base operator + (POINTER a, const string_base & b) { return concatenate(SCOPED_STRING(a), b); }
   template < typename POINTER >
      requires is_character_pointer < POINTER, CHARACTER >
   friend string_base operator + (const string_base & a, POINTER b) { return concatenate(a, SCOPED_STRING(b)); }

private:

   void drop_heap_data();
   void set_ascii_case(bool bUpper);
   long long replace_matches(const SCOPED_STRING & scopedstrNew, const SCOPED_STRING & scopedstrOld, long long iStart, bool bCaseInsensitive);
   // The first match of the old text at or after p; null when none.
   ITERATOR find_match(ITERATOR p, const RANGE & rangeOld, bool bCaseInsensitive) const;
   // A new block for iLength characters, NUL-terminated, flags 3; returns its text.
   CHARACTER * construct_heap_text(long long iLength);
   // Makes room for iNewLength characters keeping the text, in place when the block allows.
   CHARACTER * grow_to(long long iNewLength);
   void take_new_block(long long iCharacterRequest, long long iLength, const CHARACTER * pCopy, long long iCopyCount);
   long long growth_request(long long n) const;
   bool is_sole_owner_with_room(long long n) const;

};

extern template class string_base < const char * >;
extern template class string_base < const wd16_character * >;

// Three-way orders over count characters, reduced to -1, 0 or +1.
int string_order(const char * psz1, const char * psz2, long long iCount);
int string_order_ci(const char * psz1, const char * psz2, long long iCount);
