#include "veru/scan/unicode_class.h"


namespace
{


   struct code_point_range
   {
      unsigned int m_uFirst;
      unsigned int m_uLast;
   };


   constexpr code_point_range LETTER_RANGES[] =
   {
      { 0x41, 0x5A }, { 0x61, 0x7A }, { 0xAA, 0xAA }, { 0xB5, 0xB5 }, { 0xBA, 0xBA },
      { 0xC0, 0xD6 }, { 0xD8, 0xF6 }, { 0xF8, 0x2C1 }, { 0x2C6, 0x2D1 }, { 0x2E0, 0x2E4 },
      { 0x370, 0x374 }, { 0x376, 0x377 }, { 0x37A, 0x37D }, { 0x37F, 0x37F }, { 0x386, 0x386 },
      { 0x388, 0x38A }, { 0x38C, 0x38C }, { 0x38E, 0x3A1 }, { 0x3A3, 0x3F5 }, { 0x3F7, 0x481 },
      { 0x48A, 0x52F }, { 0x531, 0x556 }, { 0x561, 0x587 }, { 0x5D0, 0x5EA }, { 0x620, 0x64A },
      { 0x671, 0x6D3 }, { 0x904, 0x939 }, { 0xE01, 0xE30 }, { 0x10A0, 0x10FF }, { 0x1100, 0x11FF },
      { 0x1E00, 0x1FBC }, { 0x3041, 0x3096 }, { 0x30A1, 0x30FA }, { 0x3400, 0x4DBF }, { 0x4E00, 0x9FFF },
      { 0xAC00, 0xD7A3 }, { 0xF900, 0xFAFF }, { 0xFF21, 0xFF3A }, { 0xFF41, 0xFF5A },
   };


   constexpr code_point_range DIGIT_RANGES[] =
   {
      { 0x30, 0x39 }, { 0x660, 0x669 }, { 0x6F0, 0x6F9 }, { 0x966, 0x96F }, { 0xE50, 0xE59 }, { 0xFF10, 0xFF19 },
   };


   constexpr code_point_range SEPARATOR_RANGES[] =
   {
      { 0x20, 0x20 }, { 0xA0, 0xA0 }, { 0x1680, 0x1680 }, { 0x2000, 0x200A }, { 0x2028, 0x2029 },
      { 0x202F, 0x202F }, { 0x205F, 0x205F }, { 0x3000, 0x3000 },
   };


   // Blocks whose upper-case letters sit a fixed distance below their lower-case ones.
   struct case_offset_range
   {
      unsigned int m_uFirst;
      unsigned int m_uLast;
      unsigned int m_uOffset;
   };


   constexpr case_offset_range CASE_OFFSET_RANGES[] =
   {
      { 0x41, 0x5A, 0x20 }, { 0xC0, 0xD6, 0x20 }, { 0xD8, 0xDE, 0x20 }, { 0x388, 0x38A, 37 },
      { 0x391, 0x3A1, 0x20 }, { 0x3A3, 0x3AB, 0x20 }, { 0x400, 0x40F, 0x50 }, { 0x410, 0x42F, 0x20 },
      { 0x531, 0x556, 0x30 }, { 0xFF21, 0xFF3A, 0x20 },
   };


   // Blocks where each upper-case letter is followed by its lower-case one; the
   // parity tells which of the pair is the upper-case letter.
   struct case_pair_range
   {
      unsigned int m_uFirst;
      unsigned int m_uLast;
   };


   constexpr case_pair_range CASE_PAIR_RANGES[] =
   {
      { 0x100, 0x137 }, { 0x139, 0x148 }, { 0x14A, 0x177 }, { 0x179, 0x17E }, { 0x460, 0x481 },
      { 0x48A, 0x4BF }, { 0x1E00, 0x1E95 }, { 0x1EA0, 0x1EFF },
   };


   template < int N >
   bool is_in(const code_point_range (& ranges)[N], unsigned int uCodePoint)
   {
      for (const auto & range : ranges)
      {
         if (uCodePoint >= range.m_uFirst && uCodePoint <= range.m_uLast)
         {
            return true;
         }
      }
      return false;
   }


} // namespace


bool unicode_is_letter(unsigned int uCodePoint)
{
   return is_in(LETTER_RANGES, uCodePoint);
}


bool unicode_is_digit(unsigned int uCodePoint)
{
   return is_in(DIGIT_RANGES, uCodePoint);
}


bool unicode_is_letter_or_digit(unsigned int uCodePoint)
{
   return unicode_is_letter(uCodePoint) || unicode_is_digit(uCodePoint);
}


bool unicode_is_separator(unsigned int uCodePoint)
{
   return is_in(SEPARATOR_RANGES, uCodePoint);
}


unsigned int unicode_simple_fold(unsigned int uCodePoint)
{
   for (const auto & range : CASE_OFFSET_RANGES)
   {
      if (uCodePoint >= range.m_uFirst && uCodePoint <= range.m_uLast)
      {
         return uCodePoint + range.m_uOffset;
      }
   }
   for (const auto & range : CASE_PAIR_RANGES)
   {
      if (uCodePoint >= range.m_uFirst && uCodePoint <= range.m_uLast)
      {
         return ((uCodePoint - range.m_uFirst) & 1) == 0 ? uCodePoint + 1 : uCodePoint;
      }
   }
   if (uCodePoint == 0x178)
   {
      return 0xFF;
   }
   if (uCodePoint == 0x386)
   {
      return 0x3AC;
   }
   return uCodePoint;
}
