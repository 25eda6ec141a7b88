#pragma once


#include "veru/collection/array.h"
#include "veru/color/color.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


class cabinet_key_set;


// The failure texts of the value readers; they travel as bare texts, as the
// framework's own integer scan throws them.
constexpr const char * CONSUME_INTEGER_FAILURE = "_string parsing error _consume";
constexpr const char * BITSET_FAILURE = "invalid bitset char";


using color_array = ::array < ::color::color >;


// Line breaks written into a key line would end it and start another: every carriage
// return and line feed becomes a blank.
::string single_line(const ::scoped_string & scopedstr);

// How a colour text was read, from the best to the worst.
enum enum_color_reading : int
{
   // Every component as the text gives it.
   e_color_reading_exact,
   // A whole colour, and text after it that was not read.
   e_color_reading_text_after,
   // A component missing or unreadable, or a number outside 0 to 1 that was taken to a
   // byte another way.
   e_color_reading_changed,
};


::string color_to_text(const ::color::color & color);
::color::color color_from_text(const ::scoped_string & scopedstr);
enum_color_reading read_color(const ::scoped_string & scopedstr, ::color::color & color);
::string colors_to_text(const ::color_array & colora, const ::scoped_string & scopedstrSeparator);
// The worst reading among the list's colours.
enum_color_reading colors_from_text(::color_array & colora, const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator);

// Values that integer scans saturate at, far beyond 32 bits, so that a bound still sees them.
constexpr long long INTEGER_SATURATION = 1LL << 40;

// An optional '-', then decimal digits only; throws CONSUME_INTEGER_FAILURE. A number too
// long for 32 bits saturates, never wraps: its field's bound reports it.
long long consume_integer(const ::scoped_string & scopedstr);
// The yes and no words in any letter case, else consume_integer.
long long flag_from_text(const ::scoped_string & scopedstr);

bool is_white_space(char ch);
const char * skip_white_space(const char * p, const char * pEnd);
// One "%d" conversion without a run-time format: white space, a sign, at least one digit;
// false (nothing stored) without a digit.
bool scan_integer(const char * & p, const char * pEnd, long long & iValue);
// A decimal integer after leading blanks and a sign, reading up to the first other
// character; no digit gives 0 and values beyond 32 bits saturate.
int leading_integer(const ::scoped_string & scopedstr);
// The sign and digits that leading_integer reads, as the text has them; empty without a digit.
::scoped_string leading_integer_text(const ::scoped_string & scopedstr);
// A cabinet key of a custom path, read as leading_integer reads it; false, and the key left
// alone, when the number does not fit the signed 32 bits the keys are written in.
bool custom_path_key_from_text(const ::scoped_string & scopedstr, unsigned int & uKey);

::string float_to_text(float f);
// The longest leading decimal number after white space; none, or one that does not fit a
// float, gives 0.
float float_from_text(const ::scoped_string & scopedstr);
// The same; false when it gave 0 for want of a finite number.
bool read_float(const ::scoped_string & scopedstr, float & f);

::string keys_to_text(const ::cabinet_key_set & set, const ::scoped_string & scopedstrSeparator);
// The length keys_to_text gives every cabinet of a grid with a one-character separator,
// counted without making the keys; counting stops once the length is over iBound.
long long grid_keys_text_length(int iColumns, int iRows, long long iBound);
// Returns how many keys were left out: numbers beyond what a key holds.
long long keys_from_text(::cabinet_key_set & set, const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator);

::string half_columns_to_text(int iHalfColumns);
// Throws BITSET_FAILURE for a character other than 0 or 1.
int half_columns_from_text(const ::scoped_string & scopedstr);

::string quote_name(const ::scoped_string & scopedstr);
::string names_to_text(const ::string_array & stra, const ::scoped_string & scopedstrSeparator);
void names_from_text(::string_array & stra, const ::scoped_string & scopedstr);


// Calls the function with each piece of the text between separators: an empty piece
// before or between separators counts, nothing after a last one, none in an empty text.
template < typename FUNCTION >
void for_each_separated_piece(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator, FUNCTION function)
{

   const char * p = scopedstr.m_begin;

   const char * pEnd = p + scopedstr.length();

   auto iSeparator = scopedstrSeparator.length();

   while (p < pEnd)
   {

      const char * pFound = pEnd;

      for (const char * q = p; iSeparator > 0 && q + iSeparator <= pEnd; q++)
      {

         if (::string_order(q, scopedstrSeparator.m_begin, iSeparator) == 0)
         {

            pFound = q;

            break;

         }

      }

      function(::scoped_string(p, pFound - p));

      if (pFound == pEnd)
      {

         return;

      }

      p = pFound + iSeparator;

   }

}
