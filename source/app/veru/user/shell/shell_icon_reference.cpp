#include "veru/user/shell/shell_icon_reference.h"


namespace user
{


   namespace
   {


      constexpr char ICON_LINE_PREFIX[] = "icon=";
      constexpr long long ICON_LINE_PREFIX_LENGTH = sizeof(ICON_LINE_PREFIX) - 1;
      constexpr char AURA_PROMPT_MARKER[] = "zv8prompt\r\n";
      constexpr long long AURA_PROMPT_MARKER_LENGTH = sizeof(AURA_PROMPT_MARKER) - 1;


      char ascii_lower(char ch)
      {

         return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;

      }


      bool begins_ascii_ci(const char * psz, long long iLength, const char * pszPrefix, long long iPrefixLength)
      {

         if (iLength < iPrefixLength)
         {

            return false;

         }

         for (long long i = 0; i < iPrefixLength; i++)
         {

            if (ascii_lower(psz[i]) != pszPrefix[i])
            {

               return false;

            }

         }

         return true;

      }


      bool is_ascii_letter(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');

      }


      bool is_separator(char ch)
      {

         return ch == '/' || ch == '\\';

      }


      bool is_theme_name_character(char ch)
      {

         return is_ascii_letter(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.' || ch == '+';

      }


      bool is_plain_theme_name(const char * psz, long long iLength)
      {

         if (iLength <= 0 || psz[0] == '.')
         {

            return false;

         }

         for (long long i = 0; i < iLength; i++)
         {

            if (!is_theme_name_character(psz[i]))
            {

               return false;

            }

         }

         return true;

      }


      // "/x" or "C:\x" / "C:/x".
      bool is_local_absolute_path(const char * psz, long long iLength)
      {

         if (iLength >= 1 && is_separator(psz[0]))
         {

            return true;

         }

         return iLength >= 3 && is_ascii_letter(psz[0]) && psz[1] == ':' && is_separator(psz[2]);

      }


      // Two separators in a row, at the start or inside: a UNC share or device path, the
      // authority of a URL ("://"), or a share that path normalisation may bring to the front.
      bool has_doubled_separator(const char * psz, long long iLength)
      {

         for (long long i = 1; i < iLength; i++)
         {

            if (is_separator(psz[i - 1]) && is_separator(psz[i]))
            {

               return true;

            }

         }

         return false;

      }


      bool has_control_character(const char * psz, long long iLength)
      {

         for (long long i = 0; i < iLength; i++)
         {

            if ((unsigned char) psz[i] < 0x20)
            {

               return true;

            }

         }

         return false;

      }


   } // namespace


   enum_icon_reference icon_reference_kind(const ::string & strReference)
   {

      const char * psz = strReference.c_str();

      const long long iLength = strReference.length();

      // A control character would let the path checked differ from the path opened.
      if (has_control_character(psz, iLength))
      {

         return e_icon_reference_refused;

      }

      if (has_doubled_separator(psz, iLength))
      {

         return e_icon_reference_refused;

      }

      if (is_plain_theme_name(psz, iLength))
      {

         return e_icon_reference_theme_name;

      }

      return is_local_absolute_path(psz, iLength) ? e_icon_reference_local_path : e_icon_reference_refused;

   }


   bool desktop_entry_icon(const ::string & strEntry, ::string & strIcon)
   {

      const char * psz = strEntry.c_str();

      const long long iLength = strEntry.length();

      long long iLine = 0;

      while (iLine <= iLength)
      {

         long long iEnd = iLine;

         while (iEnd < iLength && psz[iEnd] != '\n' && psz[iEnd] != '\r')
         {

            iEnd++;

         }

         if (begins_ascii_ci(psz + iLine, iEnd - iLine, ICON_LINE_PREFIX, ICON_LINE_PREFIX_LENGTH))
         {

            strIcon = ::string(psz + iLine + ICON_LINE_PREFIX_LENGTH, iEnd - iLine - ICON_LINE_PREFIX_LENGTH);

            return true;

         }

         if (iEnd < iLength && psz[iEnd] == '\r' && iEnd + 1 < iLength && psz[iEnd + 1] == '\n')
         {

            iEnd++;

         }

         iLine = iEnd + 1;

      }

      return false;

   }


   ::string aura_file_text(const ::string & strFile)
   {

      ::string str(strFile);

      if (begins_ascii_ci(str.c_str(), str.length(), AURA_PROMPT_MARKER, AURA_PROMPT_MARKER_LENGTH))
      {

         str = ::string(str.c_str() + AURA_PROMPT_MARKER_LENGTH, str.length() - AURA_PROMPT_MARKER_LENGTH);

      }

      str.trim();

      return str;

   }


} // namespace user
