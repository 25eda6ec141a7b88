#include "draw2d_gdiplus/draw2d/path.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"


namespace draw2d_gdiplus
{


   path::path() = default;


   path::~path()
   {

      destroy_os_data();

   }


   void path::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

      GdipCreatePath(FillModeAlternate, &m_ppath);

      m_osdata[0] = m_ppath;

   }


   void path::destroy_os_data()
   {

      if (m_ppath)
      {

         GdipDeletePath(m_ppath);

         m_ppath = nullptr;

      }

      clear_os_data();

   }


} // namespace draw2d_gdiplus
