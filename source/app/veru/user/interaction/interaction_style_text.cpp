#include "veru/user/interaction/interaction.h"

#include "veru/exception/exception.h"
#include "veru/payload/payload.h"

#include <algorithm>
#include <string>
#include <vector>


namespace user
{


   namespace
   {


      bool is_style_space(char ch)
      {

         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

      }


      std::string style_trimmed(const std::string & str)
      {

         size_t iBegin = 0;

         size_t iEnd = str.size();

         while (iBegin < iEnd && is_style_space(str[iBegin]))
         {

            iBegin++;

         }

         while (iEnd > iBegin && is_style_space(str[iEnd - 1]))
         {

            iEnd--;

         }

         return str.substr(iBegin, iEnd - iBegin);

      }


      // Every piece, the empty ones included.
      std::vector < std::string > style_pieces(const std::string & str, char chSeparator)
      {

         std::vector < std::string > stra;

         size_t iStart = 0;

         for (;;)
         {

            auto iFound = str.find(chSeparator, iStart);

            if (iFound == std::string::npos)
            {

               stra.push_back(str.substr(iStart));

               return stra;

            }

            stra.push_back(str.substr(iStart, iFound - iStart));

            iStart = iFound + 1;

         }

      }


      std::string style_lowered(std::string str)
      {

         for (auto & ch : str)
         {

            if (ch >= 'A' && ch <= 'Z')
            {

               ch = (char) (ch - 'A' + 'a');

            }

         }

         return str;

      }


      std::string std_text(const ::string & str)
      {

         return std::string(str.c_str(), (size_t) str.length());

      }


   } // namespace


   ::string interaction::get_style_text(const ::string & strKey)
   {

      const auto strKeyText = std_text(strKey);

      if (strKeyText.empty())
      {

         return {};

      }

      if (strKeyText.find(',') != std::string::npos)
      {

         ::string strResult;

         for (auto & strPiece : style_pieces(strKeyText, ','))
         {

            if (strPiece.empty())
            {

               continue;

            }

            strResult += get_style_text(::string(strPiece.c_str(), (long long) strPiece.size()));

            if (!strResult.is_empty())
            {

               strResult += ";";

            }

         }

         return strResult;

      }

      auto puserinteractionParent = get_parent();

      if (::is_null(puserinteractionParent))
      {

         return {};

      }

      const auto strTrimmed = style_trimmed(strKeyText);

      return puserinteractionParent->get_style_text(::string(strTrimmed.c_str(), (long long) strTrimmed.size()));

   }


   void interaction::set_style_text(const ::string & strKey, const ::string & strStyle)
   {

      if (std_text(strKey).find(',') != std::string::npos)
      {

         throw ::exception(::error_failed);

      }

      m_mapStyle.set_at(strKey, strStyle);

   }


   ::string interaction::get_full_style_text()
   {

      auto strResult = get_style_text(m_strStyleKey);

      if (!strResult.is_empty())
      {

         strResult += ";";

      }

      strResult += m_strStyle;

      return strResult;

   }


   void interaction::apply_style()
   {

      parse_style_text(get_full_style_text());

   }


   void interaction::parse_style_text(const ::string & strStyle)
   {

      for (auto & strDeclaration : style_pieces(std_text(strStyle), ';'))
      {

         auto straPart = style_pieces(strDeclaration, ':');

         if (straPart.size() != 2)
         {

            continue;

         }

         const auto strName = style_lowered(style_trimmed(straPart[0]));

         const auto strValue = style_lowered(style_trimmed(straPart[1]));

         auto & property = m_propertysetStyle.get_or_add_property(::atom(::string(strName.c_str(), (long long) strName.size())));

         property = ::payload(::string(strValue.c_str(), (long long) strValue.size()));

      }

   }


} // namespace user
