#include "veru/user/control/progress.h"
#include "veru/color/color.h"
#include "veru/draw2d/graphics.h"

#include <algorithm>
#include <cmath>


namespace user
{


   namespace
   {


      const ::color::color PROGRESS_BACKGROUND_COLOR{ 0xEB, 0xEB, 0xEB, 255 };
      const ::color::color PROGRESS_FRAME_COLOR{ 0x80, 0x80, 0x80, 255 };
      const ::color::color PROGRESS_BAR_COLOR{ 0x64, 0xDC, 0xB4, 255 };


      ::rectangle_type < double > progress_double(const ::rectangle_i32 & rectangle)
      {

         return { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

      }


   } // namespace


   progress::progress() = default;


   progress::~progress() = default;


   ::rectangle_i32 progress::bar_rectangle(const ::rectangle_i32 & rectangle, double dRate)
   {

      // A rate outside 0..1 would draw the bar past its frame; NaN passes a clamp, so it
      // counts as no progress.
      const double dKept = std::isnan(dRate) ? 0.0 : std::clamp(dRate, 0.0, 1.0);

      const int iLeft = rectangle.left + 1;

      const int iRight = (int) ((double) (rectangle.right - rectangle.left - 2) * dKept + (double) iLeft);

      // In a control of 0 or 1 pixel the bar's right edge would lie left of its left one.
      return { iLeft, rectangle.top + 1, std::max(iRight, iLeft), rectangle.bottom - 1 };

   }


   void progress::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      m_dRate = m_scalar.get_value(0.0);

      auto rectangle = get_client_rectangle(::user::e_layout_design);

      pgraphics->fill_rectangle(progress_double(rectangle), PROGRESS_BACKGROUND_COLOR);

      pgraphics->draw_inset_border(progress_double(rectangle), PROGRESS_FRAME_COLOR, 1.0, 15);

      pgraphics->fill_rectangle(progress_double(bar_rectangle(rectangle, m_dRate)), PROGRESS_BAR_COLOR);

   }


} // namespace user
