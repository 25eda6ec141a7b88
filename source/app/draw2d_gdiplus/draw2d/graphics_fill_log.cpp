#include "draw2d_gdiplus/draw2d/graphics.h"
#include "veru/property/property.h"
#include "veru/trace/tracer.h"

#include <algorithm>


namespace draw2d_gdiplus
{


   void graphics::consult_fill_rectangle_log_switch(const ::rectangle_type < double > & rectangle)
   {

      if (!find_or_add_property("log_fill_rectangle").is_true())
      {

         return;

      }

      if (std::min(rectangle.width(), rectangle.height()) <= 24.0)
      {

         return;

      }

      // Statements that find no tracer of a task or a system go to the process-wide one.
      auto ptracer = tracer();

      if (!ptracer)
      {

         ptracer = ::tracer::default_tracer();

      }

      ptracer->m_uchLevel1 = 4;

      ptracer->m_uchLevel2 = 0;

   }


} // namespace draw2d_gdiplus
