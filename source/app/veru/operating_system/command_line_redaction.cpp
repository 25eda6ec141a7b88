#include "veru/operating_system/command_line.h"

#include "veru/string/string.h"

#include <string>
#include <string_view>


namespace
{


   constexpr std::string_view g_strvRedacted = "***";


   const std::string_view g_strvaSecretOption[] = { "password", "passwd", "token", "secret", "api-key", "apikey", "auth-token" };


   bool is_redaction_space(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   bool is_authority_end(char ch)
   {

      return is_redaction_space(ch) || ch == '/' || ch == '?' || ch == '#' || ch == '"' || ch == '\'';

   }


   // The user part of every address authority ("scheme://user:password@host") becomes "***".
   std::string without_user_information(std::string_view strv)
   {

      std::string str;

      size_t iPosition = 0;

      while (true)
      {

         auto iScheme = strv.find("://", iPosition);

         if (iScheme == std::string_view::npos)
         {

            str.append(strv.substr(iPosition));

            return str;

         }

         auto iAuthority = iScheme + 3;

         auto iEnd = iAuthority;

         while (iEnd < strv.size() && !is_authority_end(strv[iEnd]))
         {

            iEnd++;

         }

         auto iAt = strv.substr(iAuthority, iEnd - iAuthority).rfind('@');

         str.append(strv.substr(iPosition, iAuthority - iPosition));

         if (iAt != std::string_view::npos)
         {

            str.append(g_strvRedacted);

            str.append(strv.substr(iAuthority + iAt, iEnd - iAuthority - iAt));

         }
         else
         {

            str.append(strv.substr(iAuthority, iEnd - iAuthority));

         }

         iPosition = iEnd;

      }

   }


   // The option's name without its dashes and its leading quote; empty when the word is no
   // option. The value, after "=", is reported through iValue (npos without one).
   std::string_view option_name(std::string_view strvWord, size_t & iValue)
   {

      iValue = std::string_view::npos;

      size_t iStart = 0;

      while (iStart < strvWord.size() && (strvWord[iStart] == '"' || strvWord[iStart] == '\''))
      {

         iStart++;

      }

      auto iDashes = iStart;

      while (iDashes < strvWord.size() && strvWord[iDashes] == '-' && iDashes - iStart < 2)
      {

         iDashes++;

      }

      if (iDashes == iStart)
      {

         return {};

      }

      auto iEqual = strvWord.find('=', iDashes);

      if (iEqual != std::string_view::npos)
      {

         iValue = iEqual + 1;

         return strvWord.substr(iDashes, iEqual - iDashes);

      }

      auto iEnd = strvWord.size();

      while (iEnd > iDashes && (strvWord[iEnd - 1] == '"' || strvWord[iEnd - 1] == '\''))
      {

         iEnd--;

      }

      return strvWord.substr(iDashes, iEnd - iDashes);

   }


   // A word runs to the next blank outside quotes, so a quoted value with blanks is one word.
   size_t word_end(std::string_view strv, size_t i)
   {

      char chQuote = 0;

      for (; i < strv.size(); i++)
      {

         auto ch = strv[i];

         if (chQuote != 0)
         {

            if (ch == chQuote)
            {

               chQuote = 0;

            }

            continue;

         }

         if (ch == '"' || ch == '\'')
         {

            chQuote = ch;

            continue;

         }

         if (is_redaction_space(ch))
         {

            break;

         }

      }

      return i;

   }


   bool is_secret_option(std::string_view strvName)
   {

      for (auto strvSecret : g_strvaSecretOption)
      {

         if (strvName.size() == strvSecret.size() && string_order_ci(strvName.data(), strvSecret.data(), (long long) strvName.size()) == 0)
         {

            return true;

         }

      }

      return false;

   }


   // The value of "--secret=value" (a closing quote kept) or the whole word after "--secret".
   std::string without_secret_options(std::string_view strv)
   {

      std::string str;

      bool bNextIsSecret = false;

      size_t i = 0;

      while (i < strv.size())
      {

         if (is_redaction_space(strv[i]))
         {

            str += strv[i++];

            continue;

         }

         auto iWordEnd = word_end(strv, i);

         auto strvWord = strv.substr(i, iWordEnd - i);

         i = iWordEnd;

         if (bNextIsSecret)
         {

            bNextIsSecret = false;

            str.append(g_strvRedacted);

            continue;

         }

         size_t iValue = std::string_view::npos;

         auto strvName = option_name(strvWord, iValue);

         if (strvName.empty() || !is_secret_option(strvName))
         {

            str.append(strvWord);

            continue;

         }

         if (iValue == std::string_view::npos)
         {

            str.append(strvWord);

            bNextIsSecret = true;

            continue;

         }

         str.append(strvWord.substr(0, iValue));

         str.append(g_strvRedacted);

         if (strvWord.front() == '"' || strvWord.front() == '\'')
         {

            str += strvWord.front();

         }

      }

      return str;

   }


} // namespace


namespace operating_system
{


   ::string redacted_command_text(const ::scoped_string & scopedstr)
   {

      auto str = without_secret_options(without_user_information(std::string_view(scopedstr.m_begin, (size_t) scopedstr.length())));

      return ::string(str.data(), (long long) str.size());

   }


} // namespace operating_system
