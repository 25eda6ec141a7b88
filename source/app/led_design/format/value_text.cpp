#include "led_design/format/value_text.h"

#include "led_design/screen/cabinet_key_set.h"
#include "veru/memory/hex.h"
#include "veru/string/number_text.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>


namespace
{


   bool is_hex_prefix(const char * p, const char * pEnd)
   {

      return pEnd - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');

   }


   // One "%02x" conversion as the standard scan reads it: white space, then a field of at
   // most two characters holding an optional sign, an optional "0x" and hexadecimal digits
   // (a field of just "0x" reads as 0); a negative value keeps its low 8 bits.
   bool scan_hex_byte(const char * & p, const char * pEnd, unsigned char & uch)
   {

      p = skip_white_space(p, pEnd);

      const char * pFieldEnd = pEnd - p > 2 ? p + 2 : pEnd;

      bool bNegative = false;

      if (p < pFieldEnd && (*p == '+' || *p == '-'))
      {

         bNegative = *p == '-';

         p++;

      }

      bool bDigits = false;

      if (is_hex_prefix(p, pFieldEnd))
      {

         p += 2;

         bDigits = true;

      }

      unsigned int uValue = 0;

      while (p < pFieldEnd && ::hex::digit_value(*p) != 0xFF)
      {

         uValue = uValue * 16 + ::hex::digit_value(*p);

         p++;

         bDigits = true;

      }

      if (!bDigits)
      {

         return false;

      }

      uch = (unsigned char) (bNegative ? 0u - uValue : uValue);

      return true;

   }


   // Whether a number out of range is too small rather than too large: the place of its
   // first significant digit (in bits for hexadecimal) plus its exponent is below zero.
   bool scan_underflows(const char * p, const char * pEnd, bool bHex)
   {

      const char chExponent = bHex ? 'p' : 'e';

      long long iPlace = 0;

      bool bSignificant = false;

      bool bFraction = false;

      for (; p < pEnd && (*p | 0x20) != chExponent; p++)
      {

         if (*p == '.')
         {

            bFraction = true;

            continue;

         }

         bSignificant = bSignificant || *p != '0';

         if (!bFraction && bSignificant)
         {

            iPlace++;

         }
         else if (bFraction && !bSignificant)
         {

            iPlace--;

         }

      }

      long long iExponent = 0;

      bool bNegativeExponent = false;

      if (p < pEnd)
      {

         p++;

         if (p < pEnd && (*p == '+' || *p == '-'))
         {

            bNegativeExponent = *p == '-';

            p++;

         }

         for (; p < pEnd && *p >= '0' && *p <= '9' && iExponent < 1'000'000'000; p++)
         {

            iExponent = iExponent * 10 + (*p - '0');

         }

      }

      return (bHex ? iPlace * 4 : iPlace) + (bNegativeExponent ? -iExponent : iExponent) < 0;

   }


   // One "%f" conversion as the standard scan reads it: white space, an optional sign, then
   // the longest decimal or "0x" hexadecimal number; too small a number reads as 0.
   bool scan_float(const char * & p, const char * pEnd, double & d)
   {

      p = skip_white_space(p, pEnd);

      const char * pNumber = p;

      bool bNegative = false;

      if (pNumber < pEnd && (*pNumber == '+' || *pNumber == '-'))
      {

         bNegative = *pNumber == '-';

         pNumber++;

      }

      // The number reader takes a '-' of its own: a second sign is no number.
      if (pNumber < pEnd && (*pNumber == '+' || *pNumber == '-'))
      {

         return false;

      }

      const bool bHex = is_hex_prefix(pNumber, pEnd);

      const char * pDigits = bHex ? pNumber + 2 : pNumber;

      auto result = std::from_chars(pDigits, pEnd, d, bHex ? std::chars_format::hex : std::chars_format::general);

      if (result.ec == std::errc::result_out_of_range)
      {

         d = scan_underflows(pDigits, result.ptr, bHex) ? 0.0 : HUGE_VAL;

      }
      else if (result.ec != std::errc())
      {

         return false;

      }

      if (bNegative)
      {

         d = -d;

      }

      p = result.ptr;

      return true;

   }


   // The low 8 bits of trunc(x × 255 + 0.001): the small addend gives back every byte that
   // color_to_text wrote, which a plain truncation of the six-decimal text loses.
   unsigned char color_component(float f)
   {

      float fScaled = f * 255.0f + 0.001f;

      if (!std::isfinite(fScaled))
      {

         return 255;

      }

      double dLow = std::fmod(std::trunc((double) fScaled), 256.0);

      if (dLow < 0.0)
      {

         dLow += 256.0;

      }

      return (unsigned char) dLow;

   }


   // Changed when a component did not read.
   enum_color_reading color_from_hex(const ::scoped_string & scopedstr, int iComponents, ::color::color & color)
   {

      unsigned char uch[4] = { 255, 255, 255, 255 };

      const char * p = scopedstr.m_begin;

      const char * pEnd = p + scopedstr.length();

      bool bRead = true;

      // A component that does not read ends the scan; it and the rest stay 255.
      for (int i = 0; i < iComponents; i++)
      {

         if (!scan_hex_byte(p, pEnd, uch[i]))
         {

            bRead = false;

            break;

         }

      }

      color = { uch[0], uch[1], uch[2], uch[3] };

      return bRead ? e_color_reading_exact : e_color_reading_changed;

   }


   // Changed when a component is missing or lies outside 0 to 1; four numbers followed by
   // more than blanks are a whole colour with text after it, as a list written with blanks
   // instead of "|" between its colours is.
   enum_color_reading color_from_numbers(const ::scoped_string & scopedstr, ::color::color & color)
   {

      float fa[4] = { 1.0f, 1.0f, 1.0f, 1.0f };

      const char * p = scopedstr.m_begin;

      const char * pEnd = p + scopedstr.length();

      double d = 0.0;

      int iRead = 0;

      bool bInRange = true;

      for (; iRead < 4 && scan_float(p, pEnd, d); iRead++)
      {

         fa[iRead] = std::fabs(d) <= FLT_MAX ? (float) d : 1.0f;

         bInRange = bInRange && d >= 0.0 && d <= 1.0;

      }

      color = { color_component(fa[0]), color_component(fa[1]), color_component(fa[2]), color_component(fa[3]) };

      if (iRead < 4 || !bInRange)
      {

         return e_color_reading_changed;

      }

      return skip_white_space(p, pEnd) == pEnd ? e_color_reading_exact : e_color_reading_text_after;

   }


   // Gathered where appending grows by doubling: a layer's excluded cabinets may be millions of
   // keys, and a block copied whole at each key is quadratic.
   template < typename ITEM, typename TO_TEXT >
   ::string join_texts(const ITEM & items, const ::scoped_string & scopedstrSeparator, TO_TEXT to_text)
   {

      std::string str;

      for (const auto & item : items)
      {

         if (!str.empty())
         {

            str.append(scopedstrSeparator.m_begin, (size_t) scopedstrSeparator.length());

         }

         const ::string strItem = to_text(item);

         str.append(strItem.c_str(), (size_t) strItem.length());

      }

      return ::string(str.c_str(), (long long) str.length());

   }


   // The digits of every number from iFirst to iLast, 0 <= iFirst <= iLast.
   long long digits_in_range(long long iFirst, long long iLast)
   {

      long long iDigits = 0;

      long long iPower = 1;

      for (int iWidth = 1; (iWidth == 1 ? 0 : iPower) <= iLast; iWidth++, iPower *= 10)
      {

         const long long iLow = std::max(iFirst, iWidth == 1 ? 0 : iPower);

         const long long iHigh = std::min(iLast, iPower * 10 - 1);

         if (iLow <= iHigh)
         {

            iDigits += (iHigh - iLow + 1) * iWidth;

         }

      }

      return iDigits;

   }


} // namespace


::string single_line(const ::scoped_string & scopedstr)
{

   ::string str(scopedstr);

   str.replace(" ", "\r\n");

   str.replace(" ", "\r");

   str.replace(" ", "\n");

   return str;

}


::string color_to_text(const ::color::color & color)
{

   auto component = [](unsigned char uch) { return ::number_text((double) ((float) uch / 255.0f)); };

   return component(color.m_uchRed) + " " + component(color.m_uchGreen) + " " + component(color.m_uchBlue) + " " + component(color.m_uchAlpha);

}


::color::color color_from_text(const ::scoped_string & scopedstr)
{

   ::color::color color;

   read_color(scopedstr, color);

   return color;

}


enum_color_reading read_color(const ::scoped_string & scopedstr, ::color::color & color)
{

   auto iLength = scopedstr.length();

   if (iLength == 6 || iLength == 8)
   {

      return color_from_hex(scopedstr, iLength == 6 ? 3 : 4, color);

   }

   return color_from_numbers(scopedstr, color);

}


::string colors_to_text(const ::color_array & colora, const ::scoped_string & scopedstrSeparator)
{

   return join_texts(colora, scopedstrSeparator, [](const ::color::color & color) { return color_to_text(color); });

}


enum_color_reading colors_from_text(::color_array & colora, const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator)
{

   auto ereading = e_color_reading_exact;

   for_each_separated_piece(scopedstr, scopedstrSeparator, [&colora, &ereading](const ::scoped_string & scopedstrPiece)
   {

      ::color::color color;

      ereading = std::max(ereading, read_color(scopedstrPiece, color));

      colora.add(color);

   });

   return ereading;

}


long long consume_integer(const ::scoped_string & scopedstr)
{

   const char * p = scopedstr.m_begin;

   const char * pEnd = p + scopedstr.length();

   bool bNegative = p < pEnd && *p == '-';

   if (bNegative)
   {

      p++;

   }

   long long iValue = 0;

   for (; p < pEnd; p++)
   {

      if (*p < '0' || *p > '9')
      {

         throw CONSUME_INTEGER_FAILURE;

      }

      iValue = std::min(iValue * 10 + (*p - '0'), INTEGER_SATURATION);

   }

   return bNegative ? -iValue : iValue;

}


long long flag_from_text(const ::scoped_string & scopedstr)
{

   for (auto psz : { "FALSE", "OFF", "NO" })
   {

      if (::string::equals_ci_c_string(scopedstr, psz))
      {

         return 0;

      }

   }

   for (auto psz : { "TRUE", "ON", "YES" })
   {

      if (::string::equals_ci_c_string(scopedstr, psz))
      {

         return 1;

      }

   }

   return consume_integer(scopedstr);

}


bool is_white_space(char ch)
{

   return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';

}


const char * skip_white_space(const char * p, const char * pEnd)
{

   while (p < pEnd && is_white_space(*p))
   {

      p++;

   }

   return p;

}


bool scan_integer(const char * & p, const char * pEnd, long long & iValue)
{

   p = skip_white_space(p, pEnd);

   bool bNegative = p < pEnd && *p == '-';

   if (p < pEnd && (*p == '-' || *p == '+'))
   {

      p++;

   }

   if (p >= pEnd || *p < '0' || *p > '9')
   {

      return false;

   }

   long long i = 0;

   for (; p < pEnd && *p >= '0' && *p <= '9'; p++)
   {

      i = std::min(i * 10 + (*p - '0'), INTEGER_SATURATION);

   }

   iValue = bNegative ? -i : i;

   return true;

}


int leading_integer(const ::scoped_string & scopedstr)
{

   const char * p = scopedstr.m_begin;

   long long iValue = 0;

   scan_integer(p, p + scopedstr.length(), iValue);

   return (int) std::clamp(iValue, (long long) INT_MIN, (long long) INT_MAX);

}


::scoped_string leading_integer_text(const ::scoped_string & scopedstr)
{

   const char * pEnd = scopedstr.m_begin + scopedstr.length();

   const char * pNumber = skip_white_space(scopedstr.m_begin, pEnd);

   const char * p = pNumber;

   long long iValue = 0;

   if (!scan_integer(p, pEnd, iValue))
   {

      return ::scoped_string(pNumber, 0);

   }

   return ::scoped_string(pNumber, p - pNumber);

}


bool custom_path_key_from_text(const ::scoped_string & scopedstr, unsigned int & uKey)
{

   const char * p = scopedstr.m_begin;

   long long iValue = 0;

   scan_integer(p, p + scopedstr.length(), iValue);

   if (iValue < INT_MIN || iValue > INT_MAX)
   {

      return false;

   }

   uKey = (unsigned int) (int) iValue;

   return true;

}


// The shortest text that reads back as the same float: six decimals turned a stored
// rotation into another angle. Where the float's own shortest form would round twice
// through the double reading, the double's shortest form of its exact value is written.
::string float_to_text(float f)
{

   char sz[64];

   auto result = std::to_chars(sz, sz + sizeof(sz), f);

   ::string str(sz, (long long) (result.ptr - sz));

   if (float_from_text(str) == f)
   {

      return str;

   }

   result = std::to_chars(sz, sz + sizeof(sz), (double) f);

   return ::string(sz, (long long) (result.ptr - sz));

}


float float_from_text(const ::scoped_string & scopedstr)
{

   float f = 0.0f;

   read_float(scopedstr, f);

   return f;

}


bool read_float(const ::scoped_string & scopedstr, float & f)
{

   const char * p = scopedstr.m_begin;

   double d = 0.0;

   if (!scan_float(p, p + scopedstr.length(), d) || !std::isfinite(d) || std::fabs(d) > FLT_MAX)
   {

      f = 0.0f;

      return false;

   }

   f = (float) d;

   return true;

}


::string keys_to_text(const ::cabinet_key_set & set, const ::scoped_string & scopedstrSeparator)
{

   return join_texts(set, scopedstrSeparator, [](unsigned int uKey) { return ::number_text((int) uKey); });

}


long long grid_keys_text_length(int iColumns, int iRows, long long iBound)
{

   if (iColumns <= 0 || iRows <= 0)
   {

      return 0;

   }

   // Between keys.
   long long iLength = (long long) iColumns * iRows - 1;

   constexpr long long KEY_RANGE = 1LL << 32;

   for (long long iColumn = 0; iColumn < iColumns && iLength <= iBound; iColumn++)
   {

      const long long iFirst = iColumn << 16;

      const long long iLast = iFirst + iRows - 1;

      // Keys from column 32768 on are written as negative numbers: a sign and the magnitude.
      iLength += iFirst < KEY_RANGE / 2 ? digits_in_range(iFirst, iLast) : iRows + digits_in_range(KEY_RANGE - iLast, KEY_RANGE - iFirst);

   }

   return iLength;

}


long long keys_from_text(::cabinet_key_set & set, const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSeparator)
{

   long long iLeftOut = 0;

   for_each_separated_piece(scopedstr, scopedstrSeparator, [&set, &iLeftOut](const ::scoped_string & scopedstrPiece)
   {

      // Keys are written as signed 32-bit numbers; unsigned ones are taken too.
      const long long iKey = flag_from_text(scopedstrPiece);

      if (iKey < INT_MIN || iKey > (long long) UINT_MAX)
      {

         iLeftOut++;

         return;

      }

      set.add((unsigned int) iKey);

   });

   return iLeftOut;

}


::string half_columns_to_text(int iHalfColumns)
{

   ::string str;

   for (int iBit : { 8, 4, 2, 1 })
   {

      str += (iHalfColumns & iBit) ? '1' : '0';

   }

   return str;

}


int half_columns_from_text(const ::scoped_string & scopedstr)
{

   auto iLength = scopedstr.length();

   for (long long i = 0; i < iLength; i++)
   {

      if (scopedstr.m_begin[i] != '0' && scopedstr.m_begin[i] != '1')
      {

         throw BITSET_FAILURE;

      }

   }

   int iBits = 0;

   auto iUsed = std::min(iLength, 4LL);

   for (long long i = 0; i < iUsed; i++)
   {

      if (scopedstr.m_begin[iUsed - 1 - i] == '1')
      {

         iBits |= 1 << i;

      }

   }

   return iBits;

}


::string quote_name(const ::scoped_string & scopedstr)
{

   ::string str(scopedstr);

   str.replace("\\\\", "\\");

   str.replace("\\\"", "\"");

   return "\"" + str + "\"";

}


::string names_to_text(const ::string_array & stra, const ::scoped_string & scopedstrSeparator)
{

   return join_texts(stra, scopedstrSeparator, [](const ::string & str) { return quote_name(single_line(str)); });

}


void names_from_text(::string_array & stra, const ::scoped_string & scopedstr)
{

   // A private, terminated copy: the quoted reader walks UTF-8 up to a NUL.
   ::string strText(scopedstr);

   ::scoped_string scopedstrCursor(strText.c_str(), strText.length());

   try
   {

      while (true)
      {

         while (scopedstrCursor.length() > 0 && *scopedstrCursor.m_begin == ' ')
         {

            scopedstrCursor.advance_begin(scopedstrCursor.m_begin + 1);

         }

         ::string strName;

         if (!scopedstrCursor.read_quoted(strName))
         {

            return;

         }

         stra.add(strName);

      }

   }
   catch (...)
   {

      // A character cut short ends the list, as an unclosed quote does.

   }

}
