#include "led_design/wiring/box_walk.h"

#include "led_design/screen/boxes_layer.h"


namespace
{


   // One axis of the cabinet grid: a half first or last cabinet shifts or shortens the rest.
   class grid_axis
   {
   public:


      int m_iCount;
      float m_fStep;
      bool m_bHalfFirst;
      bool m_bHalfLast;


      float start(int i) const
      {

         float fShift = (i > 0 && m_bHalfFirst) ? m_fStep / 2.0f : 0.0f;

         return (float) i * m_fStep - fShift;

      }


      float size(int i) const
      {

         bool bHalf = (i == 0 && m_bHalfFirst) || (i == m_iCount - 1 && m_bHalfLast);

         return bHalf ? m_fStep / 2.0f : m_fStep;

      }


   };


} // namespace


void for_each_box(const ::box_visitor & visitor, const ::boxes_layer & layer, bool bByColumns)
{

   const int iHalf = layer.m_iHalfColumns;

   const grid_axis axisX{ layer.m_iColumns, (float) layer.m_iBoxWidth, (iHalf & e_half_first_column) != 0, (iHalf & e_half_last_column) != 0 };

   const grid_axis axisY{ layer.m_iRows, (float) layer.m_iBoxHeight, (iHalf & e_half_first_row) != 0, (iHalf & e_half_last_row) != 0 };

   const grid_axis & axisOuter = bByColumns ? axisX : axisY;

   const grid_axis & axisInner = bByColumns ? axisY : axisX;

   for (int iOuter = 0; iOuter < axisOuter.m_iCount; iOuter++)
   {

      for (int iInner = 0; iInner < axisInner.m_iCount; iInner++)
      {

         int iColumn = bByColumns ? iOuter : iInner;

         int iRow = bByColumns ? iInner : iOuter;

         float fLeft = axisX.start(iColumn);

         float fTop = axisY.start(iRow);

         if (visitor(fLeft, fTop, fLeft + axisX.size(iColumn), fTop + axisY.size(iRow), (unsigned short) iColumn, (unsigned short) iRow, -1))
         {

            return;

         }

      }

   }

}
