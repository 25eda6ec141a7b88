#include "veru/file/path.h"

#include "veru/exception/exception.h"
#include "veru/string_array/string_array.h"

#include <string>


namespace
{


   char path_extension_lower(char ch)
   {

      return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;

   }


   // The name ends with "." and the extension, ASCII letters in either case.
   bool path_ends_with_extension(const std::string & strName, const ::string & strExtension)
   {

      const std::string strSuffix = std::string(".") + strExtension.c_str();

      if (strSuffix.size() > strName.size())
      {

         return false;

      }

      const auto iStart = strName.size() - strSuffix.size();

      for (size_t i = 0; i < strSuffix.size(); i++)
      {

         if (path_extension_lower(strName[iStart + i]) != path_extension_lower(strSuffix[i]))
         {

            return false;

         }

      }

      return true;

   }


   // Removes the first entry found at the end; the removed extension, without its dot, in
   // the case it stood in the name.
   bool path_remove_one_extension(std::string & strName, const ::string_array & stra, std::string & strRemoved)
   {

      for (auto & strExtension : stra)
      {

         if (path_ends_with_extension(strName, strExtension))
         {

            const auto iLength = (size_t) strExtension.length() + 1;

            strRemoved = strName.substr(strName.size() - iLength + 1);

            strName.resize(strName.size() - iLength);

            return true;

         }

      }

      return false;

   }


} // namespace


namespace file
{


   void path::ensure_extension(::file::path & path, const ::string_array & straAllowed, const ::string_array & straKnown)
   {

      if (straAllowed.is_empty())
      {

         throw ::exception(::error_bad_argument, "ensure_extension: no allowed extension");

      }

      std::string strName = path.c_str();

      std::string strFound;

      std::string strRemoved;

      while (true)
      {

         if (path_remove_one_extension(strName, straAllowed, strRemoved))
         {

            if (strFound.empty())
            {

               strFound = strRemoved;

            }

            continue;

         }

         if (!path_remove_one_extension(strName, straKnown, strRemoved))
         {

            break;

         }

      }

      strName += "." + (strFound.empty() ? std::string(straAllowed.first().c_str()) : strFound);

      path = ::scoped_string(strName.c_str());

   }


} // namespace file
