#include "led_design/screen/boxes_layer.h"
#include "led_design/wiring/box_walk.h"
#include "led_design/wiring/port_palette.h"
#include "led_design/wiring/port_splitter.h"


namespace
{


   // Which cabinets a pattern path leaves out.
   enum enum_exclusion
   {
      e_exclusion_when_skipping,
      e_exclusion_always,
   };


   // The pattern's three flags: lines are columns, lines run from the far side, the first
   // line runs right to left or bottom to top.
   class path_pattern
   {
   public:


      bool m_bByColumns;
      bool m_bReverseOrder;
      bool m_bFirstReverse;


      explicit path_pattern(int iMode) :
         m_bByColumns((iMode & 4) != 0),
         m_bReverseOrder((iMode & (m_bByColumns ? 1 : 2)) != 0),
         m_bFirstReverse((iMode & (m_bByColumns ? 2 : 1)) != 0)
      {
      }


   };


   std::vector < ::box_line > collect_lines(const ::boxes_layer & layer, bool bByColumns, enum_exclusion eexclusion)
   {

      const bool bExclude = eexclusion == e_exclusion_always || layer.m_bSkipBlankBoxes != 0;

      std::vector < ::box_line > lines;

      int iLastKey = -1;

      auto visitor = [&](float fLeft, float fTop, float fRight, float fBottom, unsigned short uColumn, unsigned short uRow, int)
      {

         const int iKey = bByColumns ? uColumn : uRow;

         if (iKey != iLastKey && (lines.empty() || !lines.back().empty()))
         {

            lines.emplace_back();

         }

         iLastKey = iKey;

         if (bExclude && layer.m_setExcludeBoxes.contains(cabinet_key(uColumn, uRow)))
         {

            return false;

         }

         ::datagram::box box;

         box.m_iColumn = uColumn;

         box.m_iRow = uRow;

         box.m_fLeft = fLeft;

         box.m_fTop = fTop;

         box.m_fRight = fRight;

         box.m_fBottom = fBottom;

         lines.back().push_back(box);

         return false;

      };

      for_each_box(visitor, layer, bByColumns);

      return lines;

   }


   template < typename SPLITTER >
   void split_pattern_path(const ::boxes_layer & layer, int iMode, enum_exclusion eexclusion, ::array < ::datagram::box > & boxa, const ::path_costs & costs, long long iLimit)
   {

      const path_pattern pattern(iMode);

      const auto lines = collect_lines(layer, pattern.m_bByColumns, eexclusion);

      SPLITTER splitter(boxa, costs, iLimit, pattern.m_bFirstReverse);

      if (pattern.m_bReverseOrder)
      {

         for (auto it = lines.rbegin(); it != lines.rend(); ++it)
         {

            splitter.add_line(*it);

         }

      }
      else
      {

         for (const auto & line : lines)
         {

            splitter.add_line(line);

         }

      }

      if (boxa.has_element())
      {

         boxa.last().m_bEnd = 1;

         boxa.last().m_bEndSet = 1;

      }

   }


   ::path_costs power_costs(const ::boxes_layer & layer)
   {

      return { false, layer.m_iPowerWatts, (long long) layer.m_iBoxWidth * layer.m_iBoxHeight };

   }


   long long circuit_limit(const ::boxes_layer & layer)
   {

      return (long long) layer.m_iWireAmps * layer.m_iPowerVolts;

   }


   // One side of a custom path's cabinet: a half first cabinet shifts the rest.
   void custom_span(int iIndex, int iSize, int iCount, bool bHalfFirst, bool bHalfLast, float & fStart, float & fEnd)
   {

      const float fShift = (bHalfFirst && iIndex > 0) ? (float) iSize / 2.0f : 0.0f;

      const bool bHalf = (bHalfFirst && iIndex == 0) || (bHalfLast && iIndex == iCount - 1);

      fStart = (float) iSize * (float) iIndex - fShift;

      fEnd = fStart + (bHalf ? (float) iSize / 2.0f : (float) iSize);

   }


   void number_ports(::array < ::datagram::box > & boxa)
   {

      long long n = 1;

      for (auto & box : boxa)
      {

         box.m_iNumber = n;

         if (box.m_bEnd && box.m_bEndSet)
         {

            n++;

         }

      }

   }


} // namespace


void snake_description::generate_path(::snake & snake)
{

   auto & layer = *snake.m_player;

   snake.m_boxa.clear();

   if (m_bCustomPath)
   {

      fill_custom_path(snake, snake.m_boxa);

   }
   else if (snake.m_bPower)
   {

      if (layer.m_iPowerDiagramType != 0)
      {

         _draw_power_snake_organized(snake, snake.m_boxa);

      }
      else
      {

         _draw_power_snake_maximize_power_use(snake, snake.m_boxa);

      }

   }
   else if (layer.m_iDataDiagramType != 0)
   {

      _draw_data_snake_other(snake, snake.m_boxa);

   }
   else
   {

      _draw_data_snake_novastar(snake, snake.m_boxa);

   }

   number_ports(snake.m_boxa);

}


void snake_description::_draw_data_snake_novastar(::snake & snake, ::array < ::datagram::box > & boxa)
{

   split_pattern_path < ::whole_line_splitter >(*snake.m_player, m_iMode, e_exclusion_when_skipping, boxa, {}, m_iLimit);

}


void snake_description::_draw_data_snake_other(::snake & snake, ::array < ::datagram::box > & boxa)
{

   split_pattern_path < ::per_cabinet_splitter >(*snake.m_player, m_iMode, e_exclusion_always, boxa, {}, m_iLimit);

}


void snake_description::_draw_power_snake_organized(::snake & snake, ::array < ::datagram::box > & boxa)
{

   const auto & layer = *snake.m_player;

   split_pattern_path < ::whole_line_splitter >(layer, m_iMode, e_exclusion_when_skipping, boxa, power_costs(layer), circuit_limit(layer));

}


void snake_description::_draw_power_snake_maximize_power_use(::snake & snake, ::array < ::datagram::box > & boxa)
{

   const auto & layer = *snake.m_player;

   split_pattern_path < ::per_cabinet_splitter >(layer, m_iMode, e_exclusion_always, boxa, power_costs(layer), circuit_limit(layer));

}


void snake_description::fill_custom_path(::snake & snake, ::array < ::datagram::box > & boxa)
{

   const auto & layer = *snake.m_player;

   const int iHalf = layer.m_iHalfColumns;

   long long iPort = 1;

   for (const auto & path : m_customPaths)
   {

      for (size_t i = 0; i < path.size(); i++)
      {

         ::datagram::box box;

         box.m_iColumn = (int) (path[i] >> 16);

         box.m_iRow = (int) (path[i] & 0xFFFF);

         custom_span(box.m_iColumn, layer.m_iBoxWidth, layer.m_iColumns, (iHalf & e_half_first_column) != 0, (iHalf & e_half_last_column) != 0, box.m_fLeft, box.m_fRight);

         custom_span(box.m_iRow, layer.m_iBoxHeight, layer.m_iRows, (iHalf & e_half_first_row) != 0, (iHalf & e_half_last_row) != 0, box.m_fTop, box.m_fBottom);

         box.m_bStart = i == 0 ? 1 : 0;

         box.m_bStartSet = 1;

         const bool bEnd = i > 0 && i + 1 == path.size();

         box.m_bEnd = bEnd ? 1 : 0;

         box.m_bEndSet = bEnd ? 1 : 0;

         box.m_iNumber = iPort;

         boxa.add(box);

      }

      iPort++;

   }

}


::color::color snake_description::port_color(long long iPort) const
{

   return m_bRandomColor ? port_palette_color(iPort) : m_color;

}
