#include "led_design/wiring/box_walk.h"

#include "led_design/screen/boxes_layer.h"
#include "led_design/wiring/grid_axis.h"


void for_each_box(const ::box_visitor & visitor, const ::boxes_layer & layer, bool bByColumns)
{

   const auto axisX = grid_axis::columns_of(layer);

   const auto axisY = grid_axis::rows_of(layer);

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
