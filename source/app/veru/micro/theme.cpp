#include "veru/micro/theme.h"

#include "veru/factory/construct.h"
#include "veru/handler/topic.h"
#include "veru/nano/graphics/brush.h"
#include "veru/nano/graphics/font.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/nano/graphics/pen.h"
#include "veru/nano/nano.h"
#include "veru/platform/system.h"
#include "veru/write_text/windows_font_family.h"


namespace
{


   struct theme_color_set
   {

      ::color::color m_colorText;
      ::color::color m_colorLink;
      ::color::color m_colorPressedLink;
      ::color::color m_colorFocus;
      ::color::color m_colorHover;
      ::color::color m_colorFocusAndHover;
      ::color::color m_colorBackground;

   };


   constexpr theme_color_set theme_light_set
   {
      { 0, 0, 0, 255 }, { 50, 100, 185, 255 }, { 100, 180, 225, 255 }, { 2, 58, 235, 255 },
      { 2, 38, 235, 255 }, { 2, 108, 255, 255 }, { 255, 255, 255, 255 }
   };


   constexpr theme_color_set theme_dark_set
   {
      { 255, 255, 255, 255 }, { 40, 90, 245, 255 }, { 70, 180, 255, 255 }, { 2, 128, 255, 255 },
      { 2, 108, 235, 255 }, { 62, 188, 255, 255 }, { 0, 0, 0, 255 }
   };


   // Made aside first, so that a failure leaves the object that was held.
   void theme_make_brush(::particle * pparticle, ::pointer < ::nano::graphics::brush > & pbrush, const ::color::color & color)
   {

      ::pointer < ::nano::graphics::brush > pbrushNew;

      ::factory::__øconstruct(pparticle, pparticle->factory_map(), pbrushNew);

      pbrushNew->m_color = color;

      pbrush = pbrushNew;

   }


   void theme_make_pen(::particle * pparticle, ::pointer < ::nano::graphics::pen > & ppen, const ::color::color & color)
   {

      ::pointer < ::nano::graphics::pen > ppenNew;

      ::factory::__øconstruct(pparticle, pparticle->factory_map(), ppenNew);

      ppenNew->m_color = color;

      ppenNew->m_iWidth = 2;

      ppen = ppenNew;

   }


   bool theme_system_dark_mode()
   {

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      return ::is_set(psystem) && psystem->dark_mode();

   }


} // namespace


namespace micro
{


   theme::theme() = default;


   theme::~theme() = default;


   void theme::theme_clear()
   {

      m_pbrushBackground.release();

      m_ppenFrame.release();

   }


   void theme::theme_create_objects()
   {

      if (!m_pfont)
      {

         ::pointer < ::nano::graphics::font > pfont;

         ::factory::__øconstruct(this, factory_map(), pfont);

         pfont->m_iPointSize = m_iPointSize;

         pfont->m_strFaceName = ::write_text::windows_font_family_name(m_iFontKind);

         m_pfont = pfont;

      }

      set_colors(theme_system_dark_mode());

      theme_make_brush(this, m_pbrushBackground, m_colorBackground);
      theme_make_brush(this, m_pbrushText, m_colorText);
      theme_make_brush(this, m_pbrushLink, m_colorLink);
      theme_make_brush(this, m_pbrushPressedLink, m_colorPressedLink);

      theme_make_pen(this, m_ppenFrame, m_colorText);
      theme_make_pen(this, m_ppenFocus, m_colorFocus);
      theme_make_pen(this, m_ppenHover, m_colorHover);
      theme_make_pen(this, m_ppenFocusAndHover, m_colorFocusAndHover);

   }


   void theme::theme_update()
   {

      theme_clear();

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      if (::is_set(psystem))
      {

         psystem->nano()->graphics(this);

      }

      theme_create_objects();

   }


   void theme::set_colors(bool bDark)
   {

      m_bDarkColors = bDark;

      auto & colorset = bDark ? theme_dark_set : theme_light_set;

      m_colorText = colorset.m_colorText;
      m_colorLink = colorset.m_colorLink;
      m_colorPressedLink = colorset.m_colorPressedLink;
      m_colorFocus = colorset.m_colorFocus;
      m_colorHover = colorset.m_colorHover;
      m_colorFocusAndHover = colorset.m_colorFocusAndHover;
      m_colorBackground = colorset.m_colorBackground;

   }


   void theme::follow_dark_mode()
   {

      auto bDark = theme_system_dark_mode();

      if (bDark == m_bDarkColors)
      {

         return;

      }

      // Once for each switch, also when the objects cannot be made: a failure is not repeated
      // at every request.
      m_bDarkColors = bDark;

      theme_update();

   }


   void theme::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (::is_null(ptopic) || !ptopic->m_atom.is_integer())
      {

         return;

      }

      auto iTopic = ptopic->m_atom.m_iId;

      if (iTopic == 0x10008C || iTopic == 0x100097 || iTopic == 0x100098)
      {

         theme_update();

      }

   }


} // namespace micro
