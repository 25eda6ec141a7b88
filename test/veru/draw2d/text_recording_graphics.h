#pragma once


#include "recording_graphics.h"
#include "veru/write_text/font.h"

#include <vector>


namespace draw2d_test
{


   // Measures 10 pixels per character (12 in a bold font) and 20 per line, and records every
   // text drawn with its position and the weight of the font it was drawn in.
   class text_recording_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      struct text_call
      {
         double x;
         double y;
         ::string m_strText;
         int m_iWeight;
      };


      std::vector < text_call > m_textcalla;
      int m_iMetricsCount = 0;
      int m_iExtentCount = 0;


      static int character_count(const ::string & str)
      {
         int c = 0;
         for (const char * p = str.c_str(); *p; p++)
         {
            c += ((unsigned char) *p & 0xC0) != 0x80;
         }
         return c;
      }


      ::size_type < double > get_text_extent(const ::string & strText) override
      {
         m_iExtentCount++;
         double dPerCharacter = m_pfont && m_pfont->m_iFontWeight2 >= 700 ? 12.0 : 10.0;
         return { dPerCharacter * character_count(strText), 20.0 };
      }

      using ::draw2d::graphics::get_text_extent;

      void get_text_metrics_into(::write_text::text_metric & textmetric) override
      {
         m_iMetricsCount++;
         textmetric.m_dHeight = 20.0;
         textmetric.m_dAscent = 15.0;
         textmetric.m_dDescent = 5.0;
      }

      void text_out(double x, double y, const ::string & strText) override
      {
         m_textcalla.push_back({ x, y, strText, m_pfont ? m_pfont->m_iFontWeight2 : 0 });
      }


   };


   // The text double with a font selected, in a system whose factory makes plain fonts.
   class text_fixture :
      public ::draw2d_test::fixture
   {
   public:


      ::pointer < text_recording_graphics > m_ptext = ::pointer < text_recording_graphics >::adopt(new text_recording_graphics());
      ::pointer < ::write_text::font > m_pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());


      text_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::font, ::write_text::font >();
         m_ptext->initialize(m_psystem.get());
         m_ptext->set_font(m_pfont);
      }


      std::vector < ::string > texts() const
      {
         std::vector < ::string > stra;
         for (auto & call : m_ptext->m_textcalla)
         {
            stra.push_back(call.m_strText);
         }
         return stra;
      }


   };


} // namespace draw2d_test
