#include "veru/draw2d/align.h"


namespace draw2d
{


   ::rectangle_type < double > align_rectangle(const ::rectangle_type < double > & rectangle, const ::rectangle_type < double > & rectangleOuter, int iAlign)
   {

      double dx = 0.0;

      switch (iAlign & 0x29)
      {
      case 0x20:
         dx = (rectangleOuter.left + rectangleOuter.right) / 2.0 - (rectangle.left + rectangle.right) / 2.0;
         break;
      case 0x01:
         dx = rectangleOuter.left - rectangle.left;
         break;
      case 0x08:
         dx = rectangleOuter.right - rectangle.right;
         break;
      default:
         break;
      }

      double dy = 0.0;

      switch (iAlign & 0x16)
      {
      case 0x10:
         dy = (rectangleOuter.top + rectangleOuter.bottom) / 2.0 - (rectangle.top + rectangle.bottom) / 2.0;
         break;
      case 0x02:
         dy = rectangleOuter.top - rectangle.top;
         break;
      case 0x04:
         dy = rectangleOuter.bottom - rectangle.bottom;
         break;
      default:
         break;
      }

      return { rectangle.left + dx, rectangle.top + dy, rectangle.right + dx, rectangle.bottom + dy };

   }


} // namespace draw2d
