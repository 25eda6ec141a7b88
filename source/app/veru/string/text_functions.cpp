#include "veru/string/text_functions.h"

#include "veru/atom/atom.h"
#include "veru/exception/throw_exception.h"

#include <cstdio>


namespace
{


   char ascii_folded(char ch)
   {

      return (ch >= 'A' && ch <= 'Z') ? (char) (ch - 'A' + 'a') : ch;

   }


   // The lead byte of a character of iLength bytes: iLength high bits set, then a clear bit.
   bool is_lead_of_length(unsigned char uch, int iLength)
   {

      auto uMask = (unsigned char) (0xFF00u >> (iLength + 1));

      auto uForm = (unsigned char) (0xFF00u >> iLength);

      return (uch & uMask) == uForm;

   }


} // namespace


bool case_insensitive_ends(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSuffix)
{

   auto iSuffix = scopedstrSuffix.size();

   if (iSuffix <= 0)
   {

      return true;

   }

   auto iText = scopedstr.size();

   if (iText < iSuffix)
   {

      return false;

   }

   auto pText = scopedstr.begin() + (iText - iSuffix);

   auto pSuffix = scopedstrSuffix.begin();

   for (long long i = 0; i < iSuffix; i++)
   {

      if (ascii_folded(pText[i]) != ascii_folded(pSuffix[i]))
      {

         return false;

      }

   }

   return true;

}


const char * utf8_previous_character(const char * psz, const char * pszBound)
{

   if (psz <= pszBound)
   {

      return nullptr;

   }

   if (((unsigned char) psz[-1]) < 0x80)
   {

      return psz - 1;

   }

   for (int iLength = 2; iLength <= 6; iLength++)
   {

      // Nothing before the bound is read: a sequence cut by it counts byte by byte.
      if (psz - iLength < pszBound)
      {

         break;

      }

      if (is_lead_of_length((unsigned char) psz[-iLength], iLength))
      {

         return psz - iLength;

      }

   }

   return psz - 1;

}


int utf8_lead_length(unsigned char uch)
{

   if (uch >= 0xFC) return 6;
   if (uch >= 0xF8) return 5;
   if (uch >= 0xF0) return 4;
   if (uch >= 0xE0) return 3;
   if (uch >= 0xC0) return 2;
   return 1;

}


int format_to_buffer(char * pszBuffer, ::std::size_t uCapacity, const char * pszFormat, va_list arguments)
{

   if (!pszBuffer || uCapacity == 0 || !pszFormat)
   {

      return -1;

   }

   auto iCount = ::std::vsnprintf(pszBuffer, uCapacity, pszFormat, arguments);

   // As the bounded run-time form: a text that does not fit is a failure, not a cut.
   if (iCount < 0 || (::std::size_t) iCount >= uCapacity)
   {

      pszBuffer[0] = '\0';

      return -1;

   }

   return iCount;

}


::string formatf(const char * pszFormat, ...)
{

   if (!pszFormat)
   {

      ::throw_exception(::error_bad_argument);

   }

   va_list arguments;

   va_start(arguments, pszFormat);

   va_list argumentsMeasure;

   va_copy(argumentsMeasure, arguments);

   auto iLength = ::std::vsnprintf(nullptr, 0, pszFormat, argumentsMeasure);

   va_end(argumentsMeasure);

   ::string str;

   if (iLength > 0)
   {

      auto psz = str.get_buffer_for_overwrite(iLength);

      ::std::vsnprintf(psz, (::std::size_t) iLength + 1, pszFormat, arguments);

      str.set_length(iLength);

   }

   va_end(arguments);

   return str;

}


bool is_empty(const ::atom & atom)
{

   if (atom.m_etype == e_atom_null || atom.m_etype == e_atom_empty)
   {

      return true;

   }

   return atom.is_text() && !atom.has_text();

}
