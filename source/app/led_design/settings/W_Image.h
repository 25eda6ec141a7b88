#pragma once


#include "led_design/layer/context_image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nanoui/widget.h"


namespace Halvern_VestrelPro
{


   // A picture stretched over a widget of a fixed preferred size; loaded at the first draw
   // that finds it missing, tried again at every draw until it loads.
   template < int t_iWidth, int t_iHeight >
   class W_Image :
      public ::nanoui::Widget
   {
   public:


      ::context_image m_image;


      W_Image(::nanoui::Widget * pwidgetParent, const ::string & strPath) :
         ::nanoui::Widget(pwidgetParent)
      {

         m_image.m_strPath = strPath;

      }


      // The drawing context keeps the image.
      ~W_Image() override
      {

         m_image.reset();

      }


      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override
      {

         return { t_iWidth, t_iHeight };

      }


      void draw(::nano2d::context * pcontext) override
      {

         if (m_image.m_iHandle < 1 && !m_image.m_strPath.is_empty())
         {

            m_image.m_iHandle = pcontext->create_image(m_image.m_strPath);

         }

         float x = (float) m_point.x;

         float y = (float) m_point.y;

         float w = (float) m_size.cx;

         float h = (float) m_size.cy;

         auto paint = pcontext->image_pattern(x, y, w, h, 0.0f, 1.0f, m_image.m_iHandle);

         pcontext->begin_path();

         pcontext->rect(x, y, w, h);

         pcontext->fill_paint(paint);

         pcontext->fill();

      }


   };


} // namespace Halvern_VestrelPro
