#pragma once


#include "veru/color/color.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace nano { namespace graphics { class brush; class font; class pen; } }


namespace micro
{


   // The colours, brushes, pens and font with which the built-in interface draws: a light and
   // a dark set of colours and one font, which is made once and kept.
   class theme :
      virtual public ::particle
   {
   public:


      int m_iFontKind = 3;
      ::pointer < ::nano::graphics::brush > m_pbrushBackground;
      ::pointer < ::nano::graphics::brush > m_pbrushText;
      ::pointer < ::nano::graphics::brush > m_pbrushLink;
      ::pointer < ::nano::graphics::brush > m_pbrushPressedLink;
      ::pointer < ::nano::graphics::pen > m_ppenFrame;
      ::pointer < ::nano::graphics::pen > m_ppenFocus;
      ::pointer < ::nano::graphics::pen > m_ppenHover;
      ::pointer < ::nano::graphics::pen > m_ppenFocusAndHover;
      ::pointer < ::nano::graphics::font > m_pfont;
      ::color::color m_colorText{ 0, 0, 0, 0 };
      ::color::color m_colorLink{ 0, 0, 0, 0 };
      ::color::color m_colorPressedLink{ 0, 0, 0, 0 };
      ::color::color m_colorFocus{ 0, 0, 0, 0 };
      ::color::color m_colorHover{ 0, 0, 0, 0 };
      ::color::color m_colorFocusAndHover{ 0, 0, 0, 0 };
      ::color::color m_colorBackground{ 0, 0, 0, 0 };
      int m_iPointSize = 15;
      // Which set the colours are: the system's dark-mode answer they were taken for.
      bool m_bDarkColors = false;


      theme();
      ~theme() override;


      virtual void theme_clear();
      virtual void theme_create_objects();
      virtual void theme_update();

      // Takes the light or the dark colour set.
      void set_colors(bool bDark);

      // Made anew when the system's dark-mode answer is no longer the one the colours were
      // taken for. The drawing asks, on its own thread, so that nothing replaces an object
      // under a drawing that holds it.
      void follow_dark_mode();

      // Appearance and colour-scheme changes make the objects anew.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;


   };


} // namespace micro
