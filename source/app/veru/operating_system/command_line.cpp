#include "veru/operating_system/command_line.h"

#include "veru/operating_system/command_line_argument.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstring>


namespace operating_system
{


   namespace
   {


      bool needs_windows_quotes(const ::scoped_string & scopedstr)
      {

         if (scopedstr.length() <= 0)
         {

            return true;

         }

         for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
         {

            if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '"')
            {

               return true;

            }

         }

         return false;

      }


      void append_backslashes(::string & str, ::collection::count c)
      {

         for (::collection::count i = 0; i < c; i++)
         {

            str.append("\\", 1);

         }

      }


   } // namespace


   void split_command_line(::string & strProgram, ::string & strParameters, const ::scoped_string & scopedstrCommandLine)
   {

      const char * pszNext = scopedstrCommandLine.m_begin + scopedstrCommandLine.length();

      strProgram = ::command_line_token(scopedstrCommandLine, &pszNext);

      strParameters.assign_chars(pszNext, (long long) (scopedstrCommandLine.m_begin + scopedstrCommandLine.length() - pszNext));

   }


   ::string quoted_windows_argument(const ::scoped_string & scopedstrArgument)
   {

      if (!needs_windows_quotes(scopedstrArgument))
      {

         return scopedstrArgument;

      }

      ::string str("\"");

      ::collection::count cBackslash = 0;

      for (auto p = scopedstrArgument.m_begin; p < scopedstrArgument.m_end; p++)
      {

         if (*p == '\\')
         {

            cBackslash++;

            continue;

         }

         if (*p == '"')
         {

            append_backslashes(str, cBackslash * 2 + 1);

         }
         else
         {

            append_backslashes(str, cBackslash);

         }

         cBackslash = 0;

         str.append(p, 1);

      }

      append_backslashes(str, cBackslash * 2);

      str.append("\"", 1);

      return str;

   }


   ::string windows_command_line(const ::string_array & straArguments)
   {

      ::string str;

      for (auto & strArgument : straArguments)
      {

         if (!str.is_empty())
         {

            str.append(" ", 1);

         }

         str += quoted_windows_argument(strArgument);

      }

      return str;

   }


   ::string command_interpreter_escaped(const ::scoped_string & scopedstr)
   {

      ::string str;

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         if (*p && ::strchr("()%!^\"<>&|", *p))
         {

            str.append("^", 1);

         }

         str.append(p, 1);

      }

      return str;

   }


   ::string posix_shell_word(const ::scoped_string & scopedstr)
   {

      ::string str("'");

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         if (*p == '\'')
         {

            str.append("'\\''", 4);

            continue;

         }

         str.append(p, 1);

      }

      str.append("'", 1);

      return str;

   }


} // namespace operating_system
