#include "folder_zip/member_name.h"

#include <cstring>
#include <string>
#include <vector>


namespace
{


   char lower_ascii(char ch)
   {
      return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;
   }


   bool is_separator(char ch)
   {
      return ch == '/' || ch == '\\';
   }


   bool equal_bytes_ci(const char * pA, const char * pB, size_t iCount)
   {
      for (size_t i = 0; i < iCount; i++)
      {
         if (lower_ascii(pA[i]) != lower_ascii(pB[i]))
         {
            return false;
         }
      }
      return true;
   }


   std::string slashes_forward(std::string str)
   {
      for (auto & ch : str)
      {
         if (ch == '\\')
         {
            ch = '/';
         }
      }
      return str;
   }


} // namespace


namespace folder_zip
{


   ::string member_file_name(const ::scoped_string & scopedstrPath)
   {

      std::string str(scopedstrPath.m_begin, (size_t) scopedstrPath.length());

      auto iColon = str.find(':');

      if (iColon != std::string::npos)
      {

         str.resize(iColon);

      }

      auto iStart = str.find_first_not_of("\\/");

      str.erase(0, iStart == std::string::npos ? str.size() : iStart);

      str = slashes_forward(str);

      return ::string(str.data(), (long long) str.size());

   }


   ::string member_folder_name(const ::scoped_string & scopedstrPath)
   {

      std::string str(scopedstrPath.m_begin, (size_t) scopedstrPath.length());

      while (!str.empty() && is_separator(str.back()))
      {

         str.pop_back();

      }

      auto iStart = str.find_first_not_of("\\/");

      str.erase(0, iStart == std::string::npos ? str.size() : iStart);

      if (str.empty())
      {

         return {};

      }

      str = slashes_forward(str + "/");

      return ::string(str.data(), (long long) str.size());

   }


   std::string member_name_key(const char * pszName)
   {

      std::string strKey(pszName);

      for (auto & ch : strKey)
      {

         ch = lower_ascii(ch);

      }

      return strKey;

   }


   bool member_name_begins(const char * pszName, const ::string & strPrefix)
   {

      auto iLength = (size_t) strPrefix.length();

      return std::strlen(pszName) >= iLength && equal_bytes_ci(pszName, strPrefix.m_begin, iLength);

   }


   bool member_name_ends(const ::string & str, const ::string & strEnding)
   {

      if (strEnding.length() > str.length())
      {

         return false;

      }

      return equal_bytes_ci(str.m_begin + str.length() - strEnding.length(), strEnding.m_begin, (size_t) strEnding.length());

   }


   bool safe_relative_name(const ::scoped_string & scopedstrName, ::string & strRelative)
   {

      std::string str(scopedstrName.m_begin, (size_t) scopedstrName.length());

      if (str.empty() || is_separator(str.front()) || str.find(':') != std::string::npos || str.find('\0') != std::string::npos)
      {

         return false;

      }

      std::vector < std::string > straComponent;

      std::string strComponent;

      for (size_t i = 0; i <= str.size(); i++)
      {

         if (i < str.size() && !is_separator(str[i]))
         {

            strComponent += str[i];

            continue;

         }

         if (strComponent == "..")
         {

            return false;

         }

         if (!strComponent.empty() && strComponent != ".")
         {

            straComponent.push_back(strComponent);

         }

         strComponent.clear();

      }

      if (straComponent.empty())
      {

         return false;

      }

      std::string strJoined;

      for (auto & strPart : straComponent)
      {

         strJoined += strJoined.empty() ? strPart : "/" + strPart;

      }

      strRelative = ::string(strJoined.data(), (long long) strJoined.size());

      return true;

   }


} // namespace folder_zip
