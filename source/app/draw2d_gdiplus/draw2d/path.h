#pragma once


#include "veru/draw2d/path.h"


namespace Gdiplus { class GpPath; }


namespace draw2d_gdiplus
{


   // A GDI+ path; its geometry items come with the drawing path.
   class path :
      virtual public ::draw2d::path
   {
   public:


      ::Gdiplus::GpPath * m_ppath = nullptr;


      path();
      ~path() override;


      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override;
      void destroy_os_data() override;


   };


} // namespace draw2d_gdiplus
