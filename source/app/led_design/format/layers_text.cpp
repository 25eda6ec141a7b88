#include "led_design/format/layers_text.h"

#include "led_design/format/line_reader.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/value_text.h"
#include "led_design/layer/app_layer.h"
#include "led_design/project/project.h"
#include "veru/string/text_functions.h"

#include <algorithm>
#include <climits>
#include <cstdio>


namespace
{


   // The pattern's literal characters in order, each blank in it matching any run of
   // white space (none too), as a scan format would.
   bool match_literal(const char * & p, const char * pEnd, const ::scoped_string & scopedstrPattern)
   {

      const char * pPattern = scopedstrPattern.m_begin;

      const char * pPatternEnd = pPattern + scopedstrPattern.length();

      for (; pPattern < pPatternEnd; pPattern++)
      {

         if (is_white_space(*pPattern))
         {

            p = skip_white_space(p, pEnd);

            continue;

         }

         if (p >= pEnd || *p != *pPattern)
         {

            return false;

         }

         p++;

      }

      return true;

   }


   // "<pattern> %d": the layer count of a header line, and its digits as the line has them.
   bool scan_header(const ::scoped_string & scopedstrLine, const ::scoped_string & scopedstrPattern, long long & iCount, ::scoped_string * pscopedstrCount = nullptr)
   {

      const char * p = scopedstrLine.m_begin;

      const char * pEnd = p + scopedstrLine.length();

      if (!match_literal(p, pEnd, scopedstrPattern))
      {

         return false;

      }

      const char * pCount = p = skip_white_space(p, pEnd);

      if (!scan_integer(p, pEnd, iCount))
      {

         return false;

      }

      if (pscopedstrCount)
      {

         *pscopedstrCount = ::scoped_string(pCount, p - pCount);

      }

      return true;

   }


   // "<prefix>%d", 0 when the line does not match; bounded above to a raster side.
   int scan_size_line(::project * pproject, const ::scoped_string & scopedstrLine, const char * pszPrefix, const char * pszWhat)
   {

      const char * p = scopedstrLine.m_begin;

      const char * pEnd = p + scopedstrLine.length();

      long long iValue = 0;

      if (!match_literal(p, pEnd, pszPrefix))
      {

         return 0;

      }

      const ::scoped_string scopedstrNumber(p, pEnd - p);

      if (!scan_integer(p, pEnd, iValue))
      {

         return 0;

      }

      if (iValue < 0 || iValue > MAXIMUM_RASTER_PIXELS)
      {

         std::printf("create_layers_from_string::raster size out of range [%lld]\n", iValue);

      }

      // A side below 1 is not used, which the opening project tells with the size it keeps.
      if (iValue < 0)
      {

         return (int) std::max(iValue, (long long) INT_MIN);

      }

      return bounded_value(&pproject->m_straReadFindings, pszWhat, scopedstrNumber, 0, MAXIMUM_RASTER_PIXELS);

   }


   bool contains_width(const ::scoped_string & scopedstrLine)
   {

      const char * p = scopedstrLine.m_begin;

      const char * pEnd = p + scopedstrLine.length();

      const char szWidth[] = "Width";

      return std::search(p, pEnd, szWidth, szWidth + 5) != pEnd;

   }


   // The block up to its first zero byte; what that leaves out is told.
   ::scoped_string up_to_zero(::project * pproject, const ::scoped_string & scopedstr)
   {

      const char * p = scopedstr.m_begin;

      const char * pEnd = p + scopedstr.length();

      const char * pZero = std::find(p, pEnd, '\0');

      if (pZero != pEnd)
      {

         ::string strFinding;

         strFinding.format("its text ends at a zero byte; the %lld bytes after it were not read.", (long long) (pEnd - pZero - 1));

         pproject->m_straReadFindings.add(strFinding);

      }

      return ::scoped_string(p, pZero - p);

   }


   bool is_presets_pattern(const ::scoped_string & scopedstrHeaderPattern)
   {

      return ::string::equals_c_string(scopedstrHeaderPattern, PRESETS_HEADER_PATTERN);

   }


   // The findings from iFirst on are told with the place they belong to.
   void place_findings(::project * pproject, ::collection::index iFirst, const ::string & strWhere)
   {

      auto & straFindings = pproject->m_straReadFindings;

      for (auto i = iFirst; i < straFindings.get_count(); i++)
      {

         straFindings[i] = strWhere + straFindings[i];

      }

   }


   ::string layer_place(const ::scoped_string & scopedstrHeaderPattern, long long iLayer, ::app_layer * player)
   {

      ::string str;

      str.format(is_presets_pattern(scopedstrHeaderPattern) ? "Preset %lld " : "Layer %lld ", iLayer);

      return str + quoted_value(player->get_display_name()) + ": ";

   }


   // A row by its place in the text: the header's layers first, then a project's raster label.
   ::string row_name(const ::scoped_string & scopedstrHeaderPattern, long long iRow, long long iCount)
   {

      if (is_presets_pattern(scopedstrHeaderPattern))
      {

         return ::formatf("preset %lld", iRow + 1);

      }

      return iRow == iCount ? ::string("the raster label") : ::formatf("layer %lld", iRow + 1);

   }


   // The text ended where a row was due: a preset library has none after its presets.
   void stop_at_end(::project * pproject, const ::scoped_string & scopedstrHeaderPattern, long long iRow, long long iCount)
   {

      if (iRow < iCount || !is_presets_pattern(scopedstrHeaderPattern))
      {

         pproject->m_strReadStop = "it ends before " + row_name(scopedstrHeaderPattern, iRow, iCount);

      }

   }


   // Text after the rows the header counts is left unread, which the user is told.
   void tell_rows_past_count(::project * pproject, ::line_reader & reader, long long iCount)
   {

      ::scoped_string scopedstrLine;

      while (reader.next_line(scopedstrLine))
      {

         if (skip_white_space(scopedstrLine.m_begin, scopedstrLine.m_begin + scopedstrLine.length()) != scopedstrLine.m_begin + scopedstrLine.length())
         {

            ::string strFinding;

            strFinding.format("The file holds more than the %lld layers its first line counts; what follows them was not read.", iCount);

            pproject->m_straReadFindings.add(strFinding);

            return;

         }

      }

   }


} // namespace


::pointer_array < ::app_layer > create_layers_from_string(::project * pproject, ::size_i32 & size, const ::scoped_string & scopedstrText, const ::scoped_string & scopedstrHeaderPattern)
{

   ::pointer_array < ::app_layer > layera;

   ::line_reader reader(scopedstrText);

   ::scoped_string scopedstrLine;

   pproject->m_straReadFindings.clear();

   pproject->m_strReadStop.clear();

   pproject->m_bReadLabels = false;

   if (!reader.next_line(scopedstrLine))
   {

      std::printf("create_layers_from_string::header no line\n");

      return layera;

   }

   long long iCount = 0;

   if (!scan_header(scopedstrLine, scopedstrHeaderPattern, iCount))
   {

      std::printf("create_layers_from_string::header check err\n");

      return layera;

   }

   if (iCount < 0 || iCount > MAXIMUM_LAYER_COUNT)
   {

      std::printf("layers_count can't be <0 or >1024\n");

      return layera;

   }

   long long iRow = 0;

   for (; iRow <= iCount; iRow++)
   {

      if (!reader.next_line(scopedstrLine))
      {

         stop_at_end(pproject, scopedstrHeaderPattern, iRow, iCount);

         break;

      }

      if (contains_width(scopedstrLine))
      {

         size.cx = scan_size_line(pproject, scopedstrLine, "Width:", "The raster width");

         ::scoped_string scopedstrHeight;

         size.cy = reader.next_line(scopedstrHeight) ? scan_size_line(pproject, scopedstrHeight, "Height:", "The raster height") : 0;

         if (!reader.next_line(scopedstrLine))
         {

            stop_at_end(pproject, scopedstrHeaderPattern, iRow, iCount);

            break;

         }

      }

      const auto strRow = row_name(scopedstrHeaderPattern, iRow, iCount);

      const char * p = scopedstrLine.m_begin;

      const char * pEnd = p + scopedstrLine.length();

      long long iType = 0;

      long long iLength = 0;

      bool bRead = scan_integer(p, pEnd, iType);

      // Where the length's digits begin, for the message that quotes them.
      const char * pLength = p = skip_white_space(p, pEnd);

      if (!bRead || !scan_integer(p, pEnd, iLength))
      {

         std::printf("create_layers_from_string::HDR::step2 error [std:%.*s]\n", (int) scopedstrLine.length(), scopedstrLine.m_begin);

         pproject->m_strReadStop = "the first line of " + strRow + ", " + quoted_value(scopedstrLine) + ", cannot be read";

         break;

      }

      if (iLength < 1 || iLength > MAXIMUM_BLOCK_LENGTH)
      {

         const ::scoped_string scopedstrLength(pLength, p - pLength);

         std::printf("create_layers_from_string::data len too large [%.*s]\n", (int) scopedstrLength.length(), scopedstrLength.m_begin);

         pproject->m_strReadStop = "the length of " + strRow + ", " + number_as_read(scopedstrLength) + " bytes, is out of range";

         break;

      }

      auto scopedstrBytes = reader.next_bytes(iLength);

      // A cut block is no layer: one made of what is there and the defaults would be
      // taken for the saved one.
      if (scopedstrBytes.length() < iLength)
      {

         std::printf("create_layers_from_string::data ends early [%lld of %lld]\n", (long long) scopedstrBytes.length(), iLength);

         pproject->m_strReadStop = strRow + ::formatf(" ends early (%lld of %lld bytes)", (long long) scopedstrBytes.length(), iLength);

         break;

      }

      const auto iFirstFinding = pproject->m_straReadFindings.get_count();

      auto scopedstrBlock = up_to_zero(pproject, scopedstrBytes);

      if (iType == e_layer_type_screen || iType == e_layer_type_picture)
      {

         auto player = pproject->create_layer((int) iType);

         if (!player)
         {

            std::printf("create_layers_from_string::create_layer_from_parameters::RETURN_NULL\n");

            pproject->m_strReadStop = strRow + " cannot be made";

            break;

         }

         player->set_defaults();

         player->load_text(scopedstrBlock);

         layera.add(player);

         place_findings(pproject, iFirstFinding, layer_place(scopedstrHeaderPattern, layera.get_count(), player));

         continue;

      }

      if (iType == e_layer_type_labels)
      {

         place_findings(pproject, iFirstFinding, "The raster label: ");

         pproject->read_labels_text(scopedstrBlock);

         pproject->m_bReadLabels = true;

         continue;

      }

      std::printf("create_layers_from_string::ROW layer type incorrect [%lld]\n", iType);

      pproject->m_strReadStop = strRow + ::formatf(" is of the unknown type %lld", iType);

      break;

   }

   if (iRow > iCount)
   {

      tell_rows_past_count(pproject, reader, iCount);

   }

   return layera;

}


long long layers_header_count(const ::scoped_string & scopedstrText, const ::scoped_string & scopedstrHeaderPattern)
{

   ::line_reader reader(scopedstrText);

   ::scoped_string scopedstrLine;

   long long iCount = 0;

   if (!reader.next_line(scopedstrLine) || !scan_header(scopedstrLine, scopedstrHeaderPattern, iCount))
   {

      return -1;

   }

   return iCount < 0 || iCount > MAXIMUM_LAYER_COUNT ? -1 : iCount;

}


::string project_header_refusal(const ::scoped_string & scopedstrText)
{

   ::line_reader reader(scopedstrText);

   ::scoped_string scopedstrLine;

   long long iCount = 0;

   ::scoped_string scopedstrCount;

   if (!reader.next_line(scopedstrLine) || !scan_header(scopedstrLine, PROJECT_HEADER_PATTERN, iCount, &scopedstrCount))
   {

      return "it is not a project file";

   }

   const auto strCounts = "its first line counts " + number_as_read(scopedstrCount) + " layers";

   if (iCount < 0)
   {

      return strCounts + ", and a count cannot be below 0";

   }

   if (iCount > MAXIMUM_LAYER_COUNT)
   {

      return strCounts + ::formatf(", more than the %d a project can hold", MAXIMUM_LAYER_COUNT);

   }

   return {};

}
