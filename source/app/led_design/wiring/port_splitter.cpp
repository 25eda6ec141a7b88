#include "led_design/wiring/port_splitter.h"

#include "veru/exception/exception.h"

#include <algorithm>
#include <climits>
#include <cmath>


const char * const PATH_LIMIT_ERROR_TEXT = "Some panels consume more pixels then limit used.";


namespace
{


   [[noreturn]] void throw_path_limit_error()
   {

      throw ::exception(::error_failed, PATH_LIMIT_ERROR_TEXT);

   }


   // Rounded up in single precision, then kept within 32 bits unsigned.
   long long box_pixel_count(const ::datagram::box & box)
   {

      float f = std::ceil((box.m_fRight - box.m_fLeft) * (box.m_fBottom - box.m_fTop));

      if (!(f < 2147483648.0f))
      {

         return INT_MAX;

      }

      if (!(f > -2147483648.0f))
      {

         return (long long) (unsigned int) INT_MIN;

      }

      return (long long) (unsigned int) (int) f;

   }


} // namespace


long long path_costs::cabinet_cost(const ::datagram::box & box) const
{

   return m_bPixels ? box_pixel_count(box) : m_iWattsPerCabinet;

}


bool path_costs::area_measure(long long iBoxArea, long long & iMeasure) const
{

   if (m_bPixels)
   {

      iMeasure = iBoxArea;

      return true;

   }

   if (m_iCabinetArea <= 0)
   {

      return false;

   }

   iMeasure = iBoxArea * m_iWattsPerCabinet / m_iCabinetArea;

   return true;

}


void append_line(::array < ::datagram::box > & boxa, const ::box_line & line, bool bReverse)
{

   if (bReverse)
   {

      std::for_each(line.rbegin(), line.rend(), [&boxa](const ::datagram::box & box) { boxa.add(box); });

      return;

   }

   std::for_each(line.begin(), line.end(), [&boxa](const ::datagram::box & box) { boxa.add(box); });

}


whole_line_splitter::whole_line_splitter(::array < ::datagram::box > & boxa, const ::path_costs & costs, long long iLimit, bool bInitialReverse) :
   m_boxa(boxa), m_costs(costs), m_iLimit(iLimit), m_bReverse(bInitialReverse), m_bInitialReverse(bInitialReverse)
{
}


void whole_line_splitter::add_line(const ::box_line & line)
{

   if (line.empty())
   {

      return;

   }

   long long iLineCost = 0;

   float fLeft = line.front().m_fLeft, fTop = line.front().m_fTop, fRight = line.front().m_fRight, fBottom = line.front().m_fBottom;

   for (const auto & box : line)
   {

      iLineCost += m_costs.cabinet_cost(box);

      fLeft = std::min(fLeft, box.m_fLeft);

      fTop = std::min(fTop, box.m_fTop);

      fRight = std::max(fRight, box.m_fRight);

      fBottom = std::max(fBottom, box.m_fBottom);

   }

   if (iLineCost > m_iLimit)
   {

      throw_path_limit_error();

   }

   const long long iLineMinX = (long long) fLeft, iLineMinY = (long long) fTop, iLineMaxX = (long long) fRight, iLineMaxY = (long long) fBottom;

   m_iMinX = std::min(m_iMinX, iLineMinX);

   m_iMinY = std::min(m_iMinY, iLineMinY);

   m_iMaxX = std::max(m_iMaxX, iLineMaxX);

   m_iMaxY = std::max(m_iMaxY, iLineMaxY);

   long long iArea = 0;

   bool bAreaTest = m_costs.area_measure((m_iMaxX - m_iMinX) * (m_iMaxY - m_iMinY), iArea);

   bool bAreaExceeds = bAreaTest && iArea > m_iLimit;

   if (bAreaExceeds && m_iPortArea == 0)
   {

      throw_path_limit_error();

   }

   const bool bNewPort = m_boxa.is_empty() || m_iPortCost + iLineCost > m_iLimit || bAreaExceeds;

   if (bNewPort)
   {

      m_iPortCost = 0;

      m_iPortArea = 0;

      m_bReverse = m_bInitialReverse;

      m_iMinX = iLineMinX;

      m_iMinY = iLineMinY;

      m_iMaxX = iLineMaxX;

      m_iMaxY = iLineMaxY;

      if (m_boxa.has_element())
      {

         m_boxa.last().m_bEnd = 1;

         m_boxa.last().m_bEndSet = 1;

      }

   }

   auto iFirst = m_boxa.get_count();

   append_line(m_boxa, line, m_bReverse);

   if (bNewPort)
   {

      m_boxa.element_at(iFirst).m_bStart = 1;

      m_boxa.element_at(iFirst).m_bStartSet = 1;

   }

   m_bReverse = !m_bReverse;

   m_iPortCost += iLineCost;

   m_iPortArea = iArea;

}


per_cabinet_splitter::per_cabinet_splitter(::array < ::datagram::box > & boxa, const ::path_costs & costs, long long iLimit, bool bInitialReverse) :
   m_boxa(boxa), m_costs(costs), m_iLimit(iLimit), m_bReverse(bInitialReverse), m_bInitialReverse(bInitialReverse)
{
}


// The cabinet that ends a port stops being a port start, also when it began the port alone.
void per_cabinet_splitter::end_port_at(::datagram::box & box)
{

   box.m_bEnd = 1;

   box.m_bEndSet = 1;

   box.m_bStart = 0;

   box.m_bStartSet = 1;

}


void per_cabinet_splitter::add_line(const ::box_line & line)
{

   if (line.empty())
   {

      return;

   }

   if (!m_bPortOpen && m_bNewPortPending)
   {

      m_bReverse = m_bInitialReverse;

   }

   // The line goes onto the path first, so that the marks fall on the path's own boxes.
   const auto iFirst = m_boxa.get_count();

   append_line(m_boxa, line, m_bReverse);

   long long iLineCost = 0;

   for (auto i = iFirst; i < m_boxa.get_count(); i++)
   {

      auto & box = m_boxa.element_at(i);

      const long long iCost = m_costs.cabinet_cost(box);

      if (iCost + m_iPortCost + iLineCost > m_iLimit)
      {

         if (i > 0)
         {

            end_port_at(m_boxa.element_at(i - 1));

         }

         box.m_bStart = 1;

         box.m_bStartSet = 1;

         box.m_bEnd = 0;

         box.m_bEndSet = 1;

         iLineCost = iCost;

         m_iPortCost = 0;

         m_bPortOpen = true;

         m_bNewPortPending = false;

         continue;

      }

      box.m_bStartSet = 1;

      box.m_bEnd = 0;

      box.m_bEndSet = 1;

      // Only the first cabinet of the path, or the first after a port closed at a line end.
      box.m_bStart = m_bPortOpen ? 0 : 1;

      m_bPortOpen = true;

      iLineCost += iCost;

   }

   auto & boxLast = m_boxa.last();

   if (m_costs.cabinet_cost(boxLast) + m_iPortCost + iLineCost > m_iLimit)
   {

      end_port_at(boxLast);

      m_bPortOpen = false;

      m_bNewPortPending = true;

      m_iPortCost = 0;

      iLineCost = 0;

   }

   m_bReverse = !m_bReverse;

   m_iPortCost += iLineCost;

}
