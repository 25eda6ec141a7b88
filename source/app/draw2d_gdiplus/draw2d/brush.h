#pragma once


#include "veru/draw2d/brush.h"


namespace Gdiplus { class GpBrush; }


namespace draw2d_gdiplus
{


   class brush :
      virtual public ::draw2d::brush
   {
   public:


      ::Gdiplus::GpBrush * m_pbrush = nullptr;
      // The pattern stretched to the brush's size, when it has one.
      ::pointer < ::image::image > m_pimagePattern;


      brush();
      ~brush() override;


      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override;
      void destroy_os_data() override;


   protected:


      ::Gdiplus::GpBrush * create_pattern_brush();
      ::Gdiplus::GpBrush * create_box_gradient_brush(::draw2d::graphics * pgraphics);


   };


} // namespace draw2d_gdiplus
