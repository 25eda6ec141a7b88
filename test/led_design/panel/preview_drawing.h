#pragma once


#include "../frame_build_support.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/write_text/write_text.h"


namespace led_design_test
{


   // A vector context drawing through GDI+ over the real back-ends, its "sans" a face of the
   // system: the program's built-in face file is the program's, and the previews take their
   // title's font from the caller's context, as on the screen.
   class preview_drawing
   {
   public:


      ::frame_build_test::fixture m_fixture;
      ::pointer < ::image::image > m_pimageTarget;
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());


      preview_drawing()
      {

         m_pimageTarget = ::picture_codec::create_image(m_fixture.m_pglobal, { 8, 8 });

         m_pcontext->set_graphics(m_pimageTarget->get_graphics());

         auto pwritetext = ::pointer < ::write_text::write_text >::adopt(new ::write_text::write_text());

         pwritetext->initialize(m_fixture.m_psystem.get());

         auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());

         pfontsink->initialize(m_fixture.m_psystem.get());

         pfontsink->m_pwritetext = pwritetext;

         ::write_text::font_key key;

         pwritetext->get_font_key(key, "sans", 14.0f);

         pfontsink->m_mapFont[key.m_strName][(float) key.m_iSize] = pfontsink->get_font("DejaVu Sans", 14.0f);

         m_pcontext->set_font_sink(pfontsink);

      }


   };


} // namespace led_design_test
