#include "veru/string/string_tokenizer.h"

#include "veru/string/string.h"
#include "veru/string_array/string_array.h"


string_tokenizer::string_tokenizer(const ::scoped_string & scopedstr) :
   m_pszBegin(scopedstr.m_begin),
   m_pszEnd(scopedstr.m_begin + scopedstr.length()),
   m_pszPosition(scopedstr.m_begin)
{

}


bool string_tokenizer::next_token(::string & strToken, const ::string_array & straSeparator)
{

   if (::is_null_address(m_pszPosition) || m_pszPosition >= m_pszEnd)
   {

      return false;

   }

   ::const_string_range < const char * > rangeRest(m_pszPosition, m_pszEnd, 0);

   const char * pszFound = nullptr;

   long long iSeparator = 0;

   for (auto & strSeparator : straSeparator)
   {

      auto psz = rangeRest.find(strSeparator);

      if (psz && strSeparator.length() > 0 && (!pszFound || psz < pszFound))
      {

         pszFound = psz;

         iSeparator = strSeparator.length();

      }

   }

   auto pszTokenEnd = pszFound ? pszFound : m_pszEnd;

   strToken.assign_chars(m_pszPosition, (long long) (pszTokenEnd - m_pszPosition));

   m_pszPosition = pszFound ? pszFound + iSeparator : m_pszEnd;

   return true;

}
