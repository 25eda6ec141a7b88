#include "veru/scan/word_find.h"

#include "veru/scan/code_point_walk.h"
#include "veru/scan/unicode_class.h"
#include "veru/string/string.h"


namespace
{


   bool is_word_character_at(const char * p, const char * pEnd)
   {
      return p < pEnd && unicode_is_letter_or_digit(step_utf8_code_point(p, pEnd).m_uCodePoint);
   }


   bool bytes_match_at(const char * p, const char * pEnd, const ::scoped_string & scopedstrWord)
   {
      long long iLength = scopedstrWord.length();
      if (pEnd - p < iLength)
      {
         return false;
      }
      for (long long i = 0; i < iLength; i++)
      {
         if (p[i] != scopedstrWord.m_begin[i])
         {
            return false;
         }
      }
      return true;
   }


   // The name follows at p when every character matches after simple case folding.
   bool folded_prefix_at(const char * p, const char * pEnd, const ::scoped_string & scopedstrName)
   {
      const char * pName = scopedstrName.m_begin;
      const char * pNameEnd = pName + scopedstrName.length();
      while (pName < pNameEnd)
      {
         if (p >= pEnd)
         {
            return false;
         }
         code_point_step step = step_utf8_code_point(p, pEnd);
         code_point_step stepName = step_utf8_code_point(pName, pNameEnd);
         if (unicode_simple_fold(step.m_uCodePoint) != unicode_simple_fold(stepName.m_uCodePoint))
         {
            return false;
         }
         p += step.m_iUnits;
         pName += stepName.m_iUnits;
      }
      return true;
   }


} // namespace


long long find_word(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrWord)
{
   const char * pBegin = scopedstr.m_begin;
   const char * pEnd = pBegin + scopedstr.length();
   long long iWordLength = scopedstrWord.length();
   if (pBegin >= pEnd || iWordLength <= 0)
   {
      return -1;
   }
   bool bAfterWordCharacter = false;
   for (const char * p = pBegin; p < pEnd;)
   {
      bool bWordCharacter = is_word_character_at(p, pEnd);
      bool bCandidate = !bAfterWordCharacter || !bWordCharacter;
      if (bCandidate && bytes_match_at(p, pEnd, scopedstrWord) && !is_word_character_at(p + iWordLength, pEnd))
      {
         return p - pBegin;
      }
      bAfterWordCharacter = bWordCharacter;
      p += step_utf8_code_point(p, pEnd).m_iUnits;
   }
   return -1;
}


long long find_dotted_name(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstr)
{
   if (scopedstrName.length() <= 0)
   {
      return -1;
   }
   const char * pBegin = scopedstr.m_begin;
   const char * pEnd = pBegin + scopedstr.length();
   for (const char * p = pBegin; p + 1 < pEnd; p++)
   {
      if (*p == '.' && folded_prefix_at(p + 1, pEnd, scopedstrName))
      {
         return p - pBegin;
      }
   }
   return -1;
}


character_classes scan_character_classes(const ::scoped_string & scopedstr)
{
   character_classes classes;
   const char * pEnd = scopedstr.m_begin + scopedstr.length();
   for (const char * p = scopedstr.m_begin; p < pEnd && *p != 0;)
   {
      code_point_step step = step_utf8_code_point(p, pEnd);
      if (unicode_is_separator(step.m_uCodePoint))
      {
         classes.m_bSeparator = true;
         break;
      }
      classes.m_bLetter = classes.m_bLetter || unicode_is_letter(step.m_uCodePoint);
      classes.m_bDigit = classes.m_bDigit || unicode_is_digit(step.m_uCodePoint);
      p += step.m_iUnits;
   }
   return classes;
}


bool is_all_separators(const char * psz)
{
   ::string str(psz);
   str.trim();
   const char * pEnd = str.m_begin + str.length();
   for (const char * p = str.m_begin; p < pEnd;)
   {
      code_point_step step = step_utf8_code_point(p, pEnd);
      if (!unicode_is_separator(step.m_uCodePoint))
      {
         return false;
      }
      p += step.m_iUnits;
   }
   return true;
}
