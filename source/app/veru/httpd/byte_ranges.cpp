#include "veru/httpd/byte_ranges.h"

#include "veru/string/string.h"

#include <climits>
#include <string_view>


namespace
{


   std::vector < std::string_view > split_keeping_empty(std::string_view strv, char chSeparator)
   {

      std::vector < std::string_view > pieces;

      while (true)
      {

         auto i = strv.find(chSeparator);

         pieces.push_back(strv.substr(0, i));

         if (i == std::string_view::npos)
         {

            return pieces;

         }

         strv.remove_prefix(i + 1);

      }

   }


   bool is_range_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   std::string_view range_trimmed(std::string_view strv)
   {

      while (!strv.empty() && is_range_blank(strv.front()))
      {

         strv.remove_prefix(1);

      }

      while (!strv.empty() && is_range_blank(strv.back()))
      {

         strv.remove_suffix(1);

      }

      return strv;

   }


   // Decimal digits after leading blanks, up to the first other character; a number past the
   // 64-bit range reads as the largest position.
   long long range_number(std::string_view strv)
   {

      while (!strv.empty() && is_range_blank(strv.front()))
      {

         strv.remove_prefix(1);

      }

      long long iValue = 0;

      for (char ch : strv)
      {

         if (ch < '0' || ch > '9')
         {

            break;

         }

         if (iValue > (LLONG_MAX - (ch - '0')) / 10)
         {

            return LLONG_MAX;

         }

         iValue = iValue * 10 + (ch - '0');

      }

      return iValue;

   }


} // namespace


namespace httpd
{


   ::sockets::byte_range_array byte_ranges_of(const ::scoped_string & scopedstrHeader, long long iFileSize)
   {

      ::sockets::byte_range_array ranges;

      std::string_view strvHeader(scopedstrHeader.begin(), (size_t) (scopedstrHeader.end() - scopedstrHeader.begin()));

      auto pieces = split_keeping_empty(strvHeader, '=');

      if (pieces.size() != 2)
      {

         return ranges;

      }

      for (auto strvSpec : split_keeping_empty(pieces[1], ','))
      {

         auto parts = split_keeping_empty(strvSpec, '-');

         if (parts.size() != 2)
         {

            continue;

         }

         auto strvLast = range_trimmed(parts[1]);

         // "-count" asks for the last count bytes; read as a start it would send the file's head.
         if (range_trimmed(parts[0]).empty() && !strvLast.empty())
         {

            auto iCount = range_number(strvLast);

            auto iFirst = iCount == 0 ? iFileSize : (iCount >= iFileSize ? 0 : iFileSize - iCount);

            ranges.push_back({ iFirst, iFileSize - 1 });

            continue;

         }

         ranges.push_back({ range_number(parts[0]), strvLast.empty() ? -1 : range_number(strvLast) });

      }

      return ranges;

   }


} // namespace httpd
