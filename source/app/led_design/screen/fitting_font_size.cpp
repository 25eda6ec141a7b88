#include "led_design/screen/fitting_font_size.h"

#include "veru/nano2d/context.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <cmath>


int fitting_font_size(::nano2d::context * pcontext, const ::scoped_string & scopedstrFace, int iSize, const ::string_array & stra, int iWidth, int iHeight)
{

   if (stra.get_count() == 0)
   {

      return iSize;

   }

   pcontext->font_face(scopedstrFace);

   pcontext->font_size((float) iSize);

   double dScale = 1.0;

   for (auto & str : stra)
   {

      float fa[4] = {};

      pcontext->text_bounds(0.0f, 0.0f, str, fa);

      const double dWidth = (double) fa[2] - (double) fa[0];

      const double dHeight = (double) fa[3] - (double) fa[1];

      if (dWidth > (double) iWidth)
      {

         dScale = std::min(dScale, (double) iWidth / dWidth);

      }

      if (dHeight > (double) iHeight)
      {

         dScale = std::min(dScale, (double) iHeight / dHeight);

      }

   }

   return std::max(1, (int) std::floor((double) iSize * dScale));

}
