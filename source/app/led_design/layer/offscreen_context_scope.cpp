#include "led_design/layer/offscreen_context_scope.h"

#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/nano2d/draw2d_context.h"


offscreen_context_scope::offscreen_context_scope(::nano2d::context *& rpcontext, ::image::image * pimageOffscreen) :
   m_rpcontext(rpcontext),
   m_pcontextCaller(rpcontext)
{

   m_pcontextOffscreen = ::pointer < ::nano2d::draw2d_context >::initialize_new(pimageOffscreen, new ::nano2d::draw2d_context());

   m_pcontextOffscreen->set_graphics(pimageOffscreen->get_graphics());

   if (auto pcontextCaller = dynamic_cast < ::nano2d::draw2d_context * >(m_pcontextCaller))
   {

      m_pcontextOffscreen->set_font_sink(pcontextCaller->m_pfontsink);

   }

   m_rpcontext = m_pcontextOffscreen.get();

}


offscreen_context_scope::~offscreen_context_scope()
{

   m_rpcontext = m_pcontextCaller;

   // The offscreen's pixels are read right after the draw.
   if (m_pcontextOffscreen->m_pgraphics)
   {

      m_pcontextOffscreen->m_pgraphics->sync();

   }

}
