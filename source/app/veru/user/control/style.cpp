#include "veru/user/control/style.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/geometry/matrix.h"
#include "veru/handler/topic.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/plain_edit/plain_edit_style.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_family.h"
#include "veru/write_text/write_text.h"

#include <cstring>


namespace user
{


   namespace
   {


      constexpr long long SYSTEM_STYLE_ELEMENT_TEXT = 0x40000009;
      constexpr long long SYSTEM_STYLE_ELEMENT_ITEM_TEXT = 0x4000000B;
      constexpr long long SYSTEM_STYLE_ELEMENT_ITEM_BACKGROUND = 0x4000000C;
      constexpr long long SYSTEM_STYLE_ELEMENT_BACKGROUND = 0x40000010;
      constexpr long long SYSTEM_STYLE_ELEMENT_BORDER = 0x40000013;
      constexpr long long SYSTEM_STYLE_ELEMENT_0x12 = 0x40000012;
      constexpr long long SYSTEM_STYLE_ELEMENT_0x1F = 0x4000001F;
      constexpr long long SYSTEM_STYLE_ELEMENT_0x21 = 0x40000021;
      constexpr int SYSTEM_STYLE_CONTROL_TYPE_BUTTON = 5;
      constexpr int SYSTEM_STYLE_CONTROL_TYPE_HIGHLIGHT = 8;
      constexpr int SYSTEM_STYLE_STATE_CURRENT = 1;
      constexpr int SYSTEM_STYLE_STATE_HOVER = 2;
      constexpr int SYSTEM_STYLE_CHECK_CHECKED = 2;
      constexpr int SYSTEM_STYLE_CHECK_TRISTATE = 3;
      constexpr int SYSTEM_STYLE_FONT_FAMILY_USER_INTERFACE = 4;
      constexpr int SYSTEM_STYLE_RING_COUNT = 6;
      constexpr int SYSTEM_STYLE_CACHED_RING_COUNT = 3;


      // 0xAABBGGRR.
      constexpr unsigned int rgba(unsigned int uRgb, unsigned int uAlpha = 255)
      {

         return ((uRgb >> 16) & 0xFF) | (uRgb & 0xFF00) | ((uRgb & 0xFF) << 16) | (uAlpha << 24);

      }


      // A row's band by its current (1) and hover (2) state bits; nothing for neither.
      unsigned int highlight_background(int iState)
      {

         const bool bCurrent = (iState & SYSTEM_STYLE_STATE_CURRENT) != 0;

         const bool bHover = (iState & SYSTEM_STYLE_STATE_HOVER) != 0;

         if (bCurrent)
         {

            return bHover ? rgba(0x4E6C9C, 128) : rgba(0x3264B4, 128);

         }

         return bHover ? rgba(0x787878, 128) : 0;

      }


      unsigned int from_color(const ::color::color & color)
      {

         return (unsigned int) color.m_uchRed | ((unsigned int) color.m_uchGreen << 8) | ((unsigned int) color.m_uchBlue << 16) | ((unsigned int) color.m_uchAlpha << 24);

      }


      // Rings 1 to 6 by column: warning tint, blue with an item, blue without.
      struct ring_color
      {
         unsigned int m_uRgb;
         unsigned int m_uAlpha;
      };


      constexpr ring_color RING_COLOR[3][SYSTEM_STYLE_RING_COUNT] =
      {
         { { 0xFF8278, 195 }, { 0xFF968C, 155 }, { 0xFFAAA0, 135 }, { 0xFFBEB4, 105 }, { 0xFFD2C8, 75 }, { 0xFFE6DC, 45 } },
         { { 0x78BEFF, 220 }, { 0x8CC8FF, 200 }, { 0xA0D2FF, 160 }, { 0xB4DCFF, 120 }, { 0xC8E6FF, 80 }, { 0xDCF0FF, 40 } },
         { { 0x96BEEB, 220 }, { 0x96D2EB, 200 }, { 0xB4DCFF, 160 }, { 0xC8E6EB, 120 }, { 0xDCE7EB, 80 }, { 0xE6EBF0, 40 } },
      };


      ::rectangle_type < double > grown(const ::rectangle_type < double > & rectangle, double d)
      {

         return { rectangle.left - d, rectangle.top - d, rectangle.right + d, rectangle.bottom + d };

      }


      // The drawing system's text department; none when it has none or cannot make one.
      ::write_text::write_text * system_write_text()
      {

         auto pdraw2d = ::draw2d::draw2d::current();

         if (!pdraw2d)
         {

            return nullptr;

         }

         try
         {

            return pdraw2d->get_write_text();

         }
         catch (const ::exception &)
         {

            return nullptr;

         }

      }


      ::pointer < ::draw2d::pen > new_pen(::user::interaction * pinteraction, double dWidth, const ::color::color & color)
      {

         ::pointer < ::draw2d::pen > ppen;

         ::factory::__øconstruct(pinteraction, pinteraction->factory_map(), ppen);

         ppen->create_solid(dWidth, color);

         return ppen;

      }


      ::color::color element_color(::user::interaction * pinteraction, ::user::style_base * pstyle, long long eelement, int iState)
      {

         unsigned int u = 0;

         pinteraction->get_style_color(pstyle, eelement, iState, u);

         return ::user::style_base::color_of(u);

      }


      // Restores the graphics state on every way out, exceptions included.
      class graphics_state_keeper
      {
      public:

         ::draw2d::graphics * m_pgraphics;
         int m_iState;

         explicit graphics_state_keeper(::draw2d::graphics * pgraphics) : m_pgraphics(pgraphics), m_iState(pgraphics->save()) {}
         ~graphics_state_keeper() { m_pgraphics->restore(m_iState); }

         graphics_state_keeper(const graphics_state_keeper &) = delete;
         graphics_state_keeper & operator = (const graphics_state_keeper &) = delete;

      };


   } // namespace


   style::style() = default;


   style::~style() = default;


   void style::initialize(::particle * pparticle)
   {

      ::user::style_base::initialize(pparticle);

      m_iStyleRevision = 0;

      auto psystem = ::platform::current_system();

      if (psystem)
      {

         psystem->dark_mode();

      }

      m_pstyleSelf = this;

      auto pwritetext = system_write_text();

      if (!pwritetext)
      {

         return;

      }

      auto pfamily = ::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(SYSTEM_STYLE_FONT_FAMILY_USER_INTERFACE));

      ::pointer < ::write_text::font > pfont;

      pwritetext->create_font(pfont, pfamily, 12.0, 400);

      if (pfont)
      {

         pfont->m_eunitFontSize = ::write_text::e_unit_point;

      }

      m_pparticleaFont[0] = pfont;

   }


   void style::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      const auto iId = topic_id(ptopic);

      if (iId == e_topic_style_change || iId == e_topic_style_change_2 || iId == e_topic_appearance_change)
      {

         m_iStyleRevision++;

      }

      ::user::style_base::handle_topic(ptopic, phandlercontext);

   }


   long long style::finalize()
   {

      if (m_pcontrolstylemap)
      {

         m_pcontrolstylemap->m_map.clear();

      }

      m_pstyleSelf.release();

      for (auto & p : m_pparticleaFont)
      {

         p.release();

      }

      {

         std::lock_guard lock(m_mutexPen);

         for (auto & p : m_pparticleaPen)
         {

            p.release();

         }

      }

      return ::manager::finalize();

   }


   void style::on_appearance_change()
   {

      m_iStyleRevision++;

   }


   bool style::draw_check_mark(::user::interaction * pinteraction, int echeck, const ::rectangle_i32 & rectangle, ::draw2d::graphics * pgraphics)
   {

      if (echeck != SYSTEM_STYLE_CHECK_CHECKED && echeck != SYSTEM_STYLE_CHECK_TRISTATE)
      {

         return true;

      }

      const int w = rectangle.right - rectangle.left;

      const int h = rectangle.bottom - rectangle.top;

      auto ppen = new_pen(pinteraction, (double) ((w + h) / 30), element_color(pinteraction, this, SYSTEM_STYLE_ELEMENT_TEXT, pinteraction->get_user_state()));

      pgraphics->set(ppen.get());

      const int yaFirst[3] = { 8, 12, 5 };

      for (int iLine = 0; iLine < 2; iLine++)
      {

         pgraphics->move_to((double) (2 * w / 15), (double) ((yaFirst[0] + iLine) * h / 15));
         pgraphics->line_to((double) (6 * w / 15), (double) ((yaFirst[1] + iLine) * h / 15));
         pgraphics->line_to((double) (13 * w / 15), (double) ((yaFirst[2] + iLine) * h / 15));

      }

      return true;

   }


   ::rectangle_i32 style::get_padding(::user::interaction *)
   {

      return { 6, 6, 6, 6 };

   }


   ::pointer < ::draw2d::pen > style::ring_pen(::user::interaction * pinteraction, int iRing, const ::color::color & color)
   {

      if (iRing > SYSTEM_STYLE_CACHED_RING_COUNT)
      {

         return new_pen(pinteraction, 1.0, color);

      }

      std::lock_guard lock(m_mutexPen);

      auto & pparticle = m_pparticleaPen[PEN_RING_FIRST + iRing - 1];

      ::pointer < ::draw2d::pen > ppen = dynamic_cast < ::draw2d::pen * >(pparticle.get());

      if (!ppen)
      {

         ppen = new_pen(pinteraction, 1.0, color);

         pparticle = ppen;

      }

      // A pen kept from an earlier glow takes this glow's colour.
      ppen->create_solid(1.0, color);

      return ppen;

   }


   void style::draw_glow(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics, ::rectangle_type < double > & rectangle, bool bGrow)
   {

      auto phost = pinteraction->get_host();

      const bool bWarning = ::is_set(phost) && phost->has_frame_warning();

      const bool bItem = pinteraction->has_frame_container_item();

      if (!m_pcontext || !pinteraction->has_keyboard_focus())
      {

         return;

      }

      const int iColumn = bWarning ? 0 : (bItem ? 1 : 2);

      auto rectangleRing = rectangle;

      for (int iRing = 1; iRing <= SYSTEM_STYLE_RING_COUNT; iRing++)
      {

         const auto & ringcolor = RING_COLOR[iColumn][iRing - 1];

         auto ppen = ring_pen(pinteraction, iRing, ::user::style_base::color_of(rgba(ringcolor.m_uRgb, ringcolor.m_uAlpha)));

         if (iRing > 1)
         {

            pgraphics->set(ppen.get());

         }

         rectangleRing = bGrow ? grown(rectangleRing, 1.0) : grown(rectangle, (double) iRing);

         pgraphics->draw_rectangle(rectangleRing, ppen.get());

      }

      if (bGrow)
      {

         rectangle = rectangleRing;

      }

   }


   bool style::draw_frame(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics)
   {

      graphics_state_keeper keeper(pgraphics);

      auto rectangleInt = pinteraction->get_rectangle(::user::e_layout_design);

      ::rectangle_type < double > rectangle{ (double) rectangleInt.left, (double) rectangleInt.top, (double) rectangleInt.right - 1.0, (double) rectangleInt.bottom - 1.0 };

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      draw_glow(pinteraction, pgraphics, rectangle, false);

      auto ppen = new_pen(pinteraction, 1.0, element_color(pinteraction, this, SYSTEM_STYLE_ELEMENT_BORDER, 0));

      pgraphics->draw_rectangle(rectangle, ppen.get());

      return true;

   }


   bool style::draw_rotated_frame(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics)
   {

      graphics_state_keeper keeper(pgraphics);

      auto rectangleInt = pinteraction->get_rectangle(::user::e_layout_design);

      const double dAngle = pinteraction->get_angle();

      if (dAngle != 0.0)
      {

         const int xCenter = (rectangleInt.left + rectangleInt.right) / 2;

         const int yCenter = (rectangleInt.top + rectangleInt.bottom) / 2;

         pgraphics->set(::geometry2d::matrix(::geometry2d::matrix::rotation(dAngle), ::geometry2d::matrix::translation((double) xCenter, (double) yCenter)));

         rectangleInt.left -= xCenter;
         rectangleInt.right -= xCenter;
         rectangleInt.top -= yCenter;
         rectangleInt.bottom -= yCenter;

      }

      ::rectangle_type < double > rectangle{ (double) rectangleInt.left, (double) rectangleInt.top, (double) rectangleInt.right, (double) rectangleInt.bottom };

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      draw_glow(pinteraction, pgraphics, rectangle, true);

      auto ppen = new_pen(pinteraction, 1.0, element_color(pinteraction, this, SYSTEM_STYLE_ELEMENT_BORDER, 0));

      pgraphics->draw_rectangle(rectangle, ppen.get());

      return true;

   }


   unsigned int style::get_color(::user::interaction * pinteraction, long long eelement, int iState)
   {

      if (::is_set(pinteraction))
      {

         if (std::strstr(pinteraction->get_id_text().c_str(), "form"))
         {

            trace_information_format("form");

         }

         const int iControlType = pinteraction->get_control_type();

         const bool bHover = (iState & SYSTEM_STYLE_STATE_HOVER) != 0;

         // Elements without a control type (the font list's host) mark their current and hovered
         // rows the same way; the system background would make those rows look like the others.
         const bool bPlainHighlight = iControlType == 0 && (iState & (SYSTEM_STYLE_STATE_CURRENT | SYSTEM_STYLE_STATE_HOVER)) != 0;

         if ((iControlType == SYSTEM_STYLE_CONTROL_TYPE_HIGHLIGHT || bPlainHighlight) && eelement == SYSTEM_STYLE_ELEMENT_BACKGROUND)
         {

            return highlight_background(iState);

         }

         if (iControlType == SYSTEM_STYLE_CONTROL_TYPE_BUTTON && eelement == SYSTEM_STYLE_ELEMENT_BORDER)
         {

            return bHover ? (is_dark() ? rgba(0xC0C0C0) : rgba(0x787878)) : (is_dark() ? rgba(0x808080) : rgba(0x646464));

         }

         if (iControlType == SYSTEM_STYLE_CONTROL_TYPE_BUTTON && eelement == SYSTEM_STYLE_ELEMENT_BACKGROUND)
         {

            return bHover ? (is_dark() ? rgba(0x787878) : rgba(0xF0F0F0)) : (is_dark() ? rgba(0x505050) : rgba(0xDCDCDC));

         }

      }

      const bool bDark = is_dark();

      switch (eelement)
      {
      // A list's rows: without these they drew invisible text and no highlight.
      case SYSTEM_STYLE_ELEMENT_ITEM_BACKGROUND:
         return highlight_background(iState);
      case SYSTEM_STYLE_ELEMENT_TEXT:
      case SYSTEM_STYLE_ELEMENT_ITEM_TEXT:
      case SYSTEM_STYLE_ELEMENT_BORDER:
         return bDark ? rgba(0xFFFFFF) : rgba(0x31322A);
      case SYSTEM_STYLE_ELEMENT_BACKGROUND:
      {
         auto psystem = ::platform::current_system();
         return psystem ? from_color(psystem->background_color()) : 0;
      }
      case SYSTEM_STYLE_ELEMENT_0x12:
         return bDark ? rgba(0x7F7F7F) : rgba(0xC0C0C0);
      case SYSTEM_STYLE_ELEMENT_0x1F:
         return bDark ? rgba(0x404040) : rgba(0xFFFFFF);
      case SYSTEM_STYLE_ELEMENT_0x21:
         return bDark ? rgba(0x808080) : rgba(0xCDCDCD);
      default:
         return 0;
      }

   }


   bool style::get_int(::user::interaction *, int iMetric, int, int & i)
   {

      if (iMetric != e_style_metric_scroll_bar_thickness)
      {

         return false;

      }

      i = 16;

      return true;

   }


   unsigned int style::kind_color(int iKind)
   {

      switch (iKind)
      {
      case 0: case 1: case 7: return rgba(0x74A0DC);
      case 2: case 8: return rgba(0x74DCA0);
      case 3: return rgba(0xFFAA88);
      case 4: return rgba(0xA52020);
      case 6: return rgba(0xFFD264);
      case 9: return rgba(0xBEB8B1);
      case 10: return rgba(0xEFE6DB);
      case 11: return rgba(0x22364B);
      default: return rgba(0xC864DC);
      }

   }


   void style::set_companion(void * p)
   {

      m_pCompanion = p;

   }


   void * style::companion()
   {

      return m_pCompanion;

   }


   ::user::style * style::self()
   {

      return m_pstyleSelf.get();

   }


   ::write_text::font * style::default_font()
   {

      return dynamic_cast < ::write_text::font * >(m_pparticleaFont[0].get());

   }


   ::pointer < ::user::plain_edit_style > style::control_style_for(::user::interaction * pinteraction)
   {

      ::pointer < ::user::plain_edit_style > pplaineditstyle;

      get_plain_edit_style(pplaineditstyle, nullptr, pinteraction);

      return pplaineditstyle;

   }


} // namespace user
