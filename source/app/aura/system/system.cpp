#include "aura/system/system.h"


#include "aura/system/trigonometry.h"
#include "veru/factory/factory.h"
#include "veru/image/icon.h"

#include <string>


namespace aura
{


   namespace
   {


      bool is_ascii_letter_or_digit(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');

      }


      bool is_base64_url_character(char ch)
      {

         return is_ascii_letter_or_digit(ch) || ch == '+' || ch == '-' || ch == '/' || ch == '=' || ch == '_';

      }


      bool equals_base64_without_case(const std::string & str)
      {

         if (str.size() != 6)
         {

            return false;

         }

         const char * pszBase64 = "base64";

         for (size_t i = 0; i < 6; i++)
         {

            char ch = str[i];

            if (ch >= 'A' && ch <= 'Z')
            {

               ch = (char) (ch - 'A' + 'a');

            }

            if (ch != pszBase64[i])
            {

               return false;

            }

         }

         return true;

      }


   } // namespace


   system::system() = default;


   system::~system()
   {

   }


   void system::on_initialize(long long iA, long long iB, long long iC)
   {

      ::aqua::system::on_initialize(iA, iB, iC);

      fill_trigonometric_tables();

      if (m_pfactoryProcess)
      {

         m_pfactoryProcess->add_factory_item < ::image::icon, ::image::icon >();

      }

   }


   ::string system::library_of_factory_type(const ::scoped_string & scopedstrType)
   {

      std::string strLower(scopedstrType.begin(), (size_t) scopedstrType.size());

      for (auto & ch : strLower)
      {

         if (ch >= 'A' && ch <= 'Z')
         {

            ch = (char) (ch - 'A' + 'a');

         }

      }

      if (strLower == "wallpaper_transform")
      {

         return "app/aura/graphics/image/wallpaper_transform";

      }

      return ::aqua::system::library_of_factory_type(scopedstrType);

   }


   void system::pack_data_urls(::pair_map < ::string, ::string > & map, ::string & strText)
   {

      auto iCount = map.get_count();

      std::string str(strText.c_str(), (size_t) strText.length());

      size_t iSearch = 0;

      while (true)
      {

         auto iData = str.find("data:", iSearch);

         if (iData == std::string::npos)
         {

            break;

         }

         if (iData > 0 && is_ascii_letter_or_digit(str[iData - 1]))
         {

            break;

         }

         iSearch = iData + 1;

         auto iSemicolon = str.find(';', iData + 1);

         if (iSemicolon == std::string::npos)
         {

            continue;

         }

         auto iComma = str.find(',', iSemicolon + 1);

         auto iNextSemicolon = str.find(';', iSemicolon + 1);

         auto iEnd = std::min(iComma, iNextSemicolon);

         if (iEnd == std::string::npos || !equals_base64_without_case(str.substr(iSemicolon + 1, iEnd - iSemicolon - 1)))
         {

            continue;

         }

         auto iPayload = iEnd + 1;

         auto iPayloadEnd = iPayload;

         while (iPayloadEnd < str.size() && is_base64_url_character(str[iPayloadEnd]))
         {

            iPayloadEnd++;

         }

         iCount++;

         auto strKey = "%pack" + std::to_string(iCount) + "%";

         auto strPayload = str.substr(iPayload, iPayloadEnd - iPayload);

         map[::string(strKey.c_str(), (long long) strKey.size())] = ::string(strPayload.c_str(), (long long) strPayload.size());

         str = str.substr(0, iPayload) + strKey + str.substr(iPayloadEnd);

      }

      strText = ::string(str.c_str(), (long long) str.size());

   }


} // namespace aura
