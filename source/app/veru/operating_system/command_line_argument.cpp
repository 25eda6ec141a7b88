#include "veru/operating_system/command_line_argument.h"

#include "veru/string/string.h"

#include <cstring>


namespace
{


   bool is_argument_blank(char ch)
   {

      return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ';

   }


   // The first occurrence of the needle at the start of the text or right after a blank.
   const char * find_at_word_start(const char * pszBegin, const char * pszEnd, const ::string & strNeedle)
   {

      auto iNeedle = strNeedle.length();

      for (auto psz = pszBegin; pszEnd - psz >= iNeedle; psz++)
      {

         if ((psz == pszBegin || is_argument_blank(psz[-1])) && ::memcmp(psz, strNeedle.c_str(), (size_t) iNeedle) == 0)
         {

            return psz;

         }

      }

      return nullptr;

   }


   bool is_argument_quote(char ch)
   {

      return ch == '\'' || ch == '"';

   }


   ::string without_surrounding_quotes(const char * psz, const char * pszEnd)
   {

      while (pszEnd - psz >= 2 && is_argument_quote(*psz) && pszEnd[-1] == *psz)
      {

         psz++;

         pszEnd--;

      }

      return ::string(psz, (long long) (pszEnd - psz));

   }


   const char * value_end(const char * pszValue, const char * pszEnd)
   {

      if (pszValue < pszEnd && is_argument_quote(*pszValue))
      {

         auto pszClose = (const char *) ::memchr(pszValue + 1, *pszValue, (size_t) (pszEnd - pszValue - 1));

         return pszClose ? pszClose + 1 : pszEnd;

      }

      auto pszSpace = (const char *) ::memchr(pszValue, ' ', (size_t) (pszEnd - pszValue));

      return pszSpace ? pszSpace : pszEnd;

   }


   bool is_true_word(const ::string & str)
   {

      return ::string::equals_ci_c_string(str, "true") || ::string::equals_ci_c_string(str, "yes") || ::string::equals_ci_c_string(str, "y");

   }


   long long argument_leading_number(const ::string & str)
   {

      auto psz = str.c_str();

      while (is_argument_blank(*psz))
      {

         psz++;

      }

      bool bNegative = *psz == '-';

      if (*psz == '-' || *psz == '+')
      {

         psz++;

      }

      long long i = 0;

      while (*psz >= '0' && *psz <= '9' && i < 1000000000000LL)
      {

         i = i * 10 + (*psz++ - '0');

      }

      return bNegative ? -i : i;

   }


} // namespace


::string command_line_token(const ::scoped_string & scopedstr, const char ** ppszNext)
{

   auto psz = scopedstr.m_begin;

   auto pszEnd = psz + scopedstr.length();

   if (psz >= pszEnd || *psz == '\0')
   {

      return {};

   }

   while (psz < pszEnd && is_argument_blank(*psz))
   {

      psz++;

   }

   const bool bQuoted = psz < pszEnd && *psz == '"';

   if (bQuoted)
   {

      psz++;

   }

   auto pszToken = psz;

   while (psz < pszEnd && (bQuoted ? *psz != '"' : !is_argument_blank(*psz)))
   {

      psz++;

   }

   ::string strToken(pszToken, (long long) (psz - pszToken));

   if (ppszNext)
   {

      *ppszNext = psz < pszEnd ? psz + 1 : pszEnd;

   }

   return strToken;

}


bool command_line_value(::string & str, const ::scoped_string & scopedstrCommandLine, const ::scoped_string & scopedstrKey)
{

   auto pszBegin = scopedstrCommandLine.m_begin;

   auto pszEnd = pszBegin + scopedstrCommandLine.length();

   ::string strKey(scopedstrKey);

   if (auto psz = find_at_word_start(pszBegin, pszEnd, strKey + "="))
   {

      auto pszValue = psz + strKey.length() + 1;

      str = without_surrounding_quotes(pszValue, value_end(pszValue, pszEnd));

      return true;

   }

   if (find_at_word_start(pszBegin, pszEnd, strKey + " "))
   {

      str.clear();

      return true;

   }

   auto iKey = strKey.length();

   if (iKey > 0 && pszEnd - pszBegin >= iKey && ::memcmp(pszEnd - iKey, strKey.c_str(), (size_t) iKey) == 0
      && (pszEnd - iKey == pszBegin || is_argument_blank(pszEnd[-iKey - 1])))
   {

      str.clear();

      return true;

   }

   return false;

}


bool command_line_flag(const ::scoped_string & scopedstrCommandLine, const ::scoped_string & scopedstrKey)
{

   ::string strValue;

   if (!command_line_value(strValue, scopedstrCommandLine, scopedstrKey))
   {

      return false;

   }

   return strValue.is_empty() || is_true_word(strValue) || argument_leading_number(strValue) >= 1;

}
