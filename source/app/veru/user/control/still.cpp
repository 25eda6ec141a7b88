#include "veru/user/control/still.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/message/key.h"
#include "veru/message/dispatcher.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/style_base.h"
#include "veru/windowing/icon.h"
#include "veru/write_text/font.h"
#include "veru/write_text/text.h"
#include "veru/write_text/text_out_array.h"

#include <cmath>
#include <limits>


namespace user
{


   namespace
   {


      constexpr long long STILL_ID_CLICK = 0x40000006;
      constexpr unsigned long long STILL_USER_ACTION = 0x100000;
      constexpr long long STILL_ELEMENT_TEXT = 0x40000009;
      constexpr long long STILL_ELEMENT_BACKGROUND = 0x40000010;
      constexpr int STILL_METRIC_ALIGN = 8;
      constexpr int STILL_METRIC_14 = 14;
      constexpr unsigned int STILL_DRAW_TEXT_FLAGS = 2;


      // One axis of the alignment rule: the masked bits equal to the centre, near or far bit
      // move the span; anything else leaves it.
      void align_axis(int & iStart, int & iEnd, int iOuterStart, int iOuterEnd, int iBits, int iCentre, int iNear, int iFar)
      {

         const int iLength = iEnd - iStart;

         int iMove = 0;

         if (iBits == iCentre)
         {

            iMove = (iOuterStart + (iOuterEnd - iOuterStart) / 2) - iLength / 2 - iStart;

         }
         else if (iBits == iNear)
         {

            iMove = iOuterStart - iStart;

         }
         else if (iBits == iFar)
         {

            iMove = iOuterEnd - iEnd;

         }

         iStart += iMove;

         iEnd += iMove;

      }


   } // namespace


   ::rectangle_type < double > to_double_rectangle(const ::rectangle_i32 & rectangle)
   {

      return { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

   }


   ::rectangle_i32 align_rectangle(const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleOuter, int ealign)
   {

      auto r = rectangle;

      align_axis(r.left, r.right, rectangleOuter.left, rectangleOuter.right, ealign & 0x29, 0x20, 1, 8);

      align_axis(r.top, r.bottom, rectangleOuter.top, rectangleOuter.bottom, ealign & 0x16, 0x10, 2, 4);

      return r;

   }


   bool send_key_click_topic(::user::interaction * pinteraction, ::message::message * pmessage)
   {

      auto ptopic = ::pointer < ::extended_topic >::initialize_new(pinteraction, new ::extended_topic(::atom(1, STILL_ID_CLICK)));

      ptopic->m_pparticleElement = pinteraction;

      ptopic->m_pparticleB = pmessage;

      ptopic->m_actioncontext.m_uFlags |= STILL_USER_ACTION;

      ptopic->m_iTopicWord |= STILL_USER_ACTION;

      pinteraction->deliver_topic(ptopic, nullptr);

      const bool bHandled = (ptopic->m_iTopicWord & 0xFF) != 0;

      if (bHandled)
      {

         pmessage->m_bHandled = true;

         pmessage->m_lresult = 1;

      }

      return bHandled;

   }


   still::still()
   {

      m_econtroltype = 1;

      m_edrawtext = STILL_DRAW_TEXT_FLAGS;

      m_eflag2 &= ~3ull;

   }


   still::~still() = default;


   void still::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &still::on_message_create));

      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &still::on_message_key_down));

   }


   void still::set_alignment(int ealign)
   {

      m_ealign = ealign;

   }


   void still::set_text_color(unsigned int uColor, long long iState)
   {

      m_iColorText = (int) uColor;

      m_iColorTextStatus = iState;

   }


   void still::set_still_type(int estilltype)
   {

      if (estilltype == m_estilltype)
      {

         return;

      }

      on_exit_still_type(m_estilltype);

      m_estilltype = estilltype;

      on_enter_still_type(estilltype);

   }


   int still::get_still_type()
   {

      return m_estilltype;

   }


   void still::on_enter_still_type(int)
   {

   }


   void still::on_exit_still_type(int)
   {

   }


   ::windowing::icon * still::get_still_icon()
   {

      return m_estilltype == e_still_type_icon ? m_picon.get() : nullptr;

   }


   void still::get_client_rectangle(::rectangle_i32 & rectangle)
   {

      rectangle = ::user::interaction::get_client_rectangle(::user::e_layout_design);

   }


   int still::get_numeric_id()
   {

      return m_id.is_integer() && m_id.m_etype <= 255 ? (int) m_id.m_iId : 0;

   }


   void still::set_image(::image::image * pimage)
   {

      m_pimage = pimage;

   }


   void still::set_text_font(::write_text::font * pfont)
   {

      m_pfont = pfont;

   }


   void still::set_link_text(const ::string & strLink)
   {

      m_strLink = strLink;

   }


   ::pointer < ::write_text::font > still::get_font(::user::style_base * pstyle, ::enum_element eelement, int iState)
   {

      return get_style_font(pstyle, eelement, iState);

   }


   ::pointer < ::write_text::font > still::get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState)
   {

      if (m_pfont)
      {

         return m_pfont;

      }

      return ::user::interaction::get_style_font(pstyle, eelement, iState);

   }


   void still::set_stock_icon(int estockicon)
   {

      m_estockicon = estockicon;

   }


   int still::get_stock_icon()
   {

      return m_estockicon;

   }


   bool still::has_link_text()
   {

      return !m_strLink.is_empty();

   }


   ::string still::element_text()
   {

      ::string strText;

      get_text(strText);

      return strText;

   }


   void still::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      pgraphics->set_text_rendering_hint(::draw2d::e_text_rendering_hint_anti_alias);

      if (m_estilltype == e_still_type_image)
      {

         draw_image(pgraphics);

         return;

      }

      auto pstyle = get_style_for_graphics(pgraphics);

      const auto colorText = get_color(pstyle, STILL_ELEMENT_TEXT, get_drawing_state());

      pgraphics->set_solid_brush(colorText);

      if (m_estockicon != 0)
      {

         ::rectangle_type < double > rectanglePadding;

         get_padding(pstyle, get_padding_element(), rectanglePadding);

         const auto rectangleClient = ::user::interaction::get_client_rectangle(::user::e_layout_design);

         ::rectangle_i32 r{ (int) (rectangleClient.left + rectanglePadding.left), (int) (rectangleClient.top + rectanglePadding.top), (int) (rectangleClient.right - rectanglePadding.right), (int) (rectangleClient.bottom - rectanglePadding.bottom) };

         const int dx = (r.right - r.left) / 4;

         const int dy = (r.bottom - r.top) / 4;

         r = { r.left + dx, r.top + dy, r.right - dx, r.bottom - dy };

         ::pointer < ::draw2d::pen > ppen;

         ::factory::__øconstruct(this, factory_map(), ppen);

         auto pbrush = pgraphics->get_current_brush();

         ppen->create_solid(1.0, pbrush ? pbrush->m_color : colorText);

         pgraphics->set(ppen.get());

         pgraphics->draw_symbol(to_double_rectangle(r), m_estockicon);

         return;

      }

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      // Another thread's layout or fit frees these runs under the same lock.
      ::user::interaction_lock lock(this);

      layout_text(pgraphics);

      if (m_ptextoutarray)
      {

         pgraphics->draw_text_out_array(*m_ptextoutarray);

      }

   }


   ::rectangle_i32 still::image_target(const ::size_i32 & sizeImage, const ::rectangle_i32 & rectangleClient)
   {

      const double sx = (double) rectangleClient.width() / (double) sizeImage.cx;

      const double sy = (double) rectangleClient.height() / (double) sizeImage.cy;

      // The smaller ratio, never below 1: a picture is enlarged to fit, never shrunk.
      const double s = sx - sy > std::numeric_limits < double >::epsilon() ? std::max(1.0, sy) : std::max(1.0, sx);

      const ::rectangle_i32 rectangle{ 0, 0, (int) (sizeImage.cx * s), (int) (sizeImage.cy * s) };

      return align_rectangle(rectangle, rectangleClient, 0x30);

   }


   void still::draw_image(::draw2d::graphics * pgraphics)
   {

      const auto rectangleClient = ::user::interaction::get_client_rectangle(::user::e_layout_design);

      int iState = 0;

      if (!is_enabled_in_tree())
      {

         iState = 4;

      }
      else if (has_valid_hover_item() || is_pressed_element())
      {

         iState = 8;

      }

      pgraphics->fill_rectangle(to_double_rectangle(rectangleClient), get_color(get_style_for_graphics(pgraphics), STILL_ELEMENT_BACKGROUND, iState));

      if (!m_pimage || !m_pimage->is_ok())
      {

         return;

      }

      const auto sizeImage = m_pimage->image_source_size();

      if (sizeImage.cx <= 0 || sizeImage.cy <= 0 || rectangleClient.width() <= 0 || rectangleClient.height() <= 0)
      {

         return;

      }

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = to_double_rectangle(image_target(sizeImage, rectangleClient));

      imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(m_pimage.get());

      pgraphics->draw(imagedrawing);

   }


   void still::layout_text(::draw2d::graphics * pgraphics)
   {

      ::user::interaction_lock lock(this);

      auto pstyle = get_style_for_graphics(pgraphics);

      auto pfont = m_pfont ? m_pfont : get_font(pstyle, ::e_element_none, 0);

      const auto strText = element_text();

      if (strText.is_empty())
      {

         m_ptextoutarray.release();

         return;

      }

      if (pfont)
      {

         pgraphics->set_font(pfont.get());

      }

      const void * pKey = pgraphics->get_font();

      const int iAlign = get_style_int(pstyle, STILL_METRIC_ALIGN, 0, m_ealign);

      const auto rectangleClient = ::user::interaction::get_client_rectangle(::user::e_layout_design);

      if (m_ptextoutarray && m_ptextoutarray->is_for(strText, pKey, rectangleClient, iAlign))
      {

         return;

      }

      get_style_int(pstyle, STILL_METRIC_14, 0, 0);

      if (!m_ptextoutarray)
      {

         m_ptextoutarray = ::pointer < ::write_text::text_out_array >::adopt(new ::write_text::text_out_array());

      }

      m_ptextoutarray->erase_all();

      pgraphics->layout_text(*m_ptextoutarray, strText, rectangleClient, pgraphics->get_font(), (::enum_align) iAlign, m_edrawtext);

      // The runs come relative to the rectangle's corner; hit tests and drawing use the client's.
      for (auto & ptextout : *m_ptextoutarray)
      {

         ptextout->x += rectangleClient.left;

         ptextout->y += rectangleClient.top;

      }

      m_ptextoutarray->m_strText = strText;

      m_ptextoutarray->m_pKey = pKey;

      m_ptextoutarray->m_rectangle = rectangleClient;

      m_ptextoutarray->m_iAlign = iAlign;

   }


   void still::on_layout_content(::draw2d::graphics * pgraphics)
   {

      layout_text(pgraphics);

   }


   ::pointer < ::item > still::hit_test_element(const ::point_i32 & point)
   {

      bool bText;

      {

         // The drawing thread lays the text out again, freeing these runs, under the same lock.
         ::user::interaction_lock lock(this);

         bText = m_ptextoutarray && m_ptextoutarray->hit_test(point) >= 0;

      }

      if (bText)
      {

         return find_or_create_item(::e_element_client);

      }

      return find_or_create_item(::e_element_none);

   }


   void still::size_to_content(::draw2d::graphics * pgraphics)
   {

      if (m_estilltype == e_still_type_image)
      {

         const auto sizeImage = m_pimage ? m_pimage->image_source_size() : ::size_type < int >{};

         set_size(::size_i32{ sizeImage.cx, sizeImage.cy }, ::user::e_layout_sketch, pgraphics);

         return;

      }

      if (m_estilltype == e_still_type_text && ::is_set(pgraphics))
      {

         if (auto pfont = get_font(get_style_for_graphics(pgraphics), ::e_element_none, 0))
         {

            pgraphics->set_font(pfont.get());

         }

         const auto size = pgraphics->get_text_extent(element_text());

         set_size(::size_i32{ (int) size.cx, (int) size.cy }, ::user::e_layout_sketch, pgraphics);

         return;

      }

      ::rectangle_type < double > rectanglePadding;

      get_padding(get_style_for_graphics(pgraphics), get_padding_element(), rectanglePadding);

      ::size_type < double > sizeText;

      calculate_text_size(sizeText, pgraphics);

      set_size(::size_i32{ (int) (rectanglePadding.left + sizeText.cx + rectanglePadding.right), (int) (rectanglePadding.top + sizeText.cy + rectanglePadding.bottom) }, ::user::e_layout_sketch, pgraphics);

   }


   bool still::fit_to_text(::draw2d::graphics * pgraphics)
   {

      if (!m_bResizePending)
      {

         return false;

      }

      ::user::interaction_lock lock(this);

      const auto strText = element_text();

      if (strText.is_empty())
      {

         m_ptextoutarray.release();

         return false;

      }

      if (m_ptextoutarray && ::is_set(pgraphics) && m_ptextoutarray->is_for(strText, pgraphics->get_font()))
      {

         return false;

      }

      ::size_type < double > size;

      calculate_text_size(size, pgraphics);

      set_size(::size_i32{ (int) std::ceil(size.cx), (int) std::ceil(size.cy) }, ::user::e_layout_layout, pgraphics);

      return true;

   }


   void still::on_text_changed()
   {

      if (m_bAutoResize)
      {

         m_bResizePending = true;

      }

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


   void still::pre_translate_hook(::message::message * pmessage)
   {

      ::user::interaction::pre_translate_hook(pmessage);

      pmessage->m_uPreTranslate |= 1;

   }


   void still::on_message_create(::message::message * pmessage)
   {

      pmessage->previous();

      if (m_id.is_text() && m_id.has_text())
      {

         set_text(m_id.as_string());

      }

      if (m_estilltype == e_still_type_none)
      {

         set_still_type(e_still_type_text);

      }

   }


   void still::on_message_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey) || (pkey->m_ekey != ::user::e_key_return && pkey->m_ekey != ::user::e_key_space))
      {

         return;

      }

      send_key_click_topic(this, pmessage);

   }


} // namespace user
