#pragma once


#include "veru/draw2d/pen.h"


namespace Gdiplus { class GpPen; }


namespace draw2d_gdiplus
{


   class pen :
      virtual public ::draw2d::pen
   {
   public:


      // -1 until the context's first line_to centres the native pen.
      int m_iRecordedAlignment = -1;
      ::Gdiplus::GpPen * m_ppen = nullptr;


      pen();
      ~pen() override;


      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override;
      void destroy_os_data() override;


   };


} // namespace draw2d_gdiplus
