#include "veru/text/utf8_validity.h"

#include "veru/string/range.h"
#include "veru/string/string.h"
#include "veru/text/code_page.h"
#include "veru/text/utf8_sequence.h"

#include <cstring>


bool is_valid_utf8(const char * p, long long iCount)
{

   if (is_null_address(p))
   {

      return true;

   }

   if (iCount < 0)
   {

      iCount = (long long) ::strlen(p);

   }

   while (iCount > 0)
   {

      if ((unsigned char) *p < 0x80)
      {

         p++;

         iCount--;

         continue;

      }

      utf8_sequence sequence = decode_utf8_sequence(p, iCount);

      if (sequence.m_esequence != e_utf8_sequence_character)
      {

         return false;

      }

      p += sequence.m_iLength;

      iCount -= sequence.m_iLength;

   }

   return true;

}


bool is_valid_utf8(const ::scoped_string & scopedstr)
{

   return is_valid_utf8(scopedstr.begin(), scopedstr.length());

}


::string ensure_utf8(::string str)
{

   if (str.is_empty() || is_valid_utf8(str))
   {

      return str;

   }

   ::wstring wstr = wstring_from_code_page(e_code_page_windows_western, str);

   ::string strConverted(wstr.begin(), wstr.length());

   if (!is_valid_utf8(strConverted))
   {

      return {};

   }

   return strConverted;

}
