#include "veru_windows_common/text/expand_tabs.h"

#include "veru/exception/throw_exception.h"


namespace veru_windows_common
{


   namespace
   {


      // The bytes that follow a lead byte.
      int following_byte_count(unsigned char uch)
      {

         return uch < 0xC0 ? 0 : uch < 0xE0 ? 1 : uch < 0xF0 ? 2 : uch < 0xF8 ? 3 : uch < 0xFC ? 4 : 5;

      }


   } // namespace


   void expand_tabs(::string & str, int iTabWidth, ::array_non_particle < long long > * pia, ::array_non_particle < long long * > & ppositiona)
   {

      const char * psz = str.c_str();

      const char * pszRun = psz;

      long long iColumn = 0;

      ::string strOutput;

      while (*psz)
      {

         if (*psz != '\t')
         {

            int iFollowing = following_byte_count((unsigned char) *psz);

            for (int i = 1; i <= iFollowing; i++)
            {

               if (psz[i] == '\0')
               {

                  ::string strMessage;

                  strMessage.format("premature end of utf8 encoded string (%d)", i + 1);

                  ::throw_encoding_exception(strMessage);

               }

            }

            psz += 1 + iFollowing;

            iColumn++;

            continue;

         }

         long long iSpaces = iTabWidth - (iColumn % iTabWidth);

         for (auto & pposition : ppositiona)
         {

            if (*pposition > iColumn)
            {

               *pposition = *pposition - 1 + iSpaces;

            }

         }

         strOutput.append(pszRun, psz - pszRun);

         for (long long i = 0; i < iSpaces; i++)
         {

            strOutput += ' ';

         }

         if (pia)
         {

            pia->add(iSpaces);

         }

         iColumn += iSpaces;

         psz++;

         pszRun = psz;

      }

      strOutput.append(pszRun, psz - pszRun);

      str = strOutput;

   }


   void expand_tabs(::string & str, int iTabWidth, ::array_non_particle < long long * > & ppositiona)
   {

      expand_tabs(str, iTabWidth, nullptr, ppositiona);

   }


} // namespace veru_windows_common
