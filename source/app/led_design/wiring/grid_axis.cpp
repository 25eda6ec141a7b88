#include "led_design/wiring/grid_axis.h"

#include "led_design/screen/boxes_layer.h"


grid_axis grid_axis::columns_of(const ::boxes_layer & layer)
{

   const int iHalf = layer.m_iHalfColumns;

   return { layer.m_iColumns, (float) layer.m_iBoxWidth, (iHalf & e_half_first_column) != 0, (iHalf & e_half_last_column) != 0 };

}


grid_axis grid_axis::rows_of(const ::boxes_layer & layer)
{

   const int iHalf = layer.m_iHalfColumns;

   return { layer.m_iRows, (float) layer.m_iBoxHeight, (iHalf & e_half_first_row) != 0, (iHalf & e_half_last_row) != 0 };

}


float grid_axis::start(int i) const
{

   float fShift = (i > 0 && m_bHalfFirst) ? m_fStep / 2.0f : 0.0f;

   return (float) i * m_fStep - fShift;

}


float grid_axis::size(int i) const
{

   bool bHalf = (i == 0 && m_bHalfFirst) || (i == m_iCount - 1 && m_bHalfLast);

   return bHalf ? m_fStep / 2.0f : m_fStep;

}


template < typename PREDICATE >
int grid_axis::first_index_where(PREDICATE predicate) const
{

   int iLow = 0;

   int iHigh = m_iCount < 0 ? 0 : m_iCount;

   while (iLow < iHigh)
   {

      int iMiddle = iLow + (iHigh - iLow) / 2;

      if (predicate(iMiddle))
      {

         iHigh = iMiddle;

      }
      else
      {

         iLow = iMiddle + 1;

      }

   }

   return iLow;

}


int grid_axis::index_strictly_containing(float f) const
{

   // Cabinets of no or negative size hold no point.
   if (!(m_fStep > 0.0f))
   {

      return -1;

   }

   // Later cabinets start at or after this one's start, so only the first one ending past f
   // can hold it.
   int i = first_index_where([this, f](int i) { return end(i) > f; });

   if (i >= m_iCount || !(start(i) < f))
   {

      return -1;

   }

   return i;

}


void grid_axis::indexes_overlapping(int iStart, int iEnd, int & iFirst, int & iLast) const
{

   // A typed negative size makes the edges fall with the index.
   if (m_fStep < 0.0f)
   {

      iFirst = first_index_where([this, iEnd](int i) { return (int) start(i) < iEnd; });

      iLast = first_index_where([this, iStart](int i) { return !((int) end(i) > iStart); }) - 1;

      return;

   }

   iFirst = first_index_where([this, iStart](int i) { return (int) end(i) > iStart; });

   iLast = first_index_where([this, iEnd](int i) { return !((int) start(i) < iEnd); }) - 1;

}
