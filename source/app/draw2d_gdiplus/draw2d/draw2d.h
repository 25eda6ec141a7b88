#pragma once


#include "veru/draw2d/draw2d.h"


namespace draw2d_gdiplus
{


   // The GDI+ drawing department: keeps GDI+ running while it lives.
   class draw2d :
      virtual public ::draw2d::draw2d
   {
   public:


      draw2d();
      ~draw2d() override;


      void initialize(::particle * pparticle) override;
      ::string write_text_default_implementation() override;
      void adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle) override;


   };


} // namespace draw2d_gdiplus
