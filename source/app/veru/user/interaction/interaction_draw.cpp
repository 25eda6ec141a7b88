#include "veru/user/interaction/interaction.h"

#include "veru/user/control/control_box_glyph.h"
#include "veru/appearance/appearance.h"
#include "veru/collection/pointer_array.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/graphics_call.h"
#include "veru/draw2d/save_context.h"
#include "veru/exception/exception.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/redraw.h"
#include "veru/user/control/style.h"
#include "veru/windowing/window.h"
#include "veru/windowing/window_registry.h"
#include "veru/windowing/windowing_service.h"

#include <algorithm>
#include <cstring>


namespace user
{


   namespace
   {


      constexpr long long DRAW_ELEMENT_BACKGROUND = 0x40000010;


      // The frame buttons that have a drawing routine of their own.
      constexpr long long FRAME_ITEM_KINDS[] = { 0x4000002D, 0x4000002E, 0x40000037, 0x40000038, 0x4000003B, 0x4000003C, 0x4000003D, 0x4000003E };


      // Keeps the graphics' current element for the scope.
      class current_element_scope
      {
      public:


         ::draw2d::graphics * m_pgraphics;
         ::user::interaction * m_puserinteractionSaved;


         current_element_scope(::draw2d::graphics * pgraphics, ::user::interaction * puserinteraction) :
            m_pgraphics(pgraphics),
            m_puserinteractionSaved(pgraphics->m_puserinteractionDraw)
         {

            if (puserinteraction)
            {

               pgraphics->m_puserinteractionDraw = puserinteraction;

            }

         }


         ~current_element_scope() { m_pgraphics->m_puserinteractionDraw = m_puserinteractionSaved; }


         current_element_scope(const current_element_scope &) = delete;
         current_element_scope & operator = (const current_element_scope &) = delete;


      };


      ::rectangle_type < double > as_doubles(const ::rectangle_i32 & rectangle)
      {

         return { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

      }



      // The integer property, added at 0 when missing.
      ::property & counter_of(::property_set & propertyset, const char * pszName)
      {

         auto & property = propertyset.get_or_add_property(::atom(pszName));

         if (!property.holds_value())
         {

            property = (long long) 0;

         }

         return property;

      }


      ::color::color argb_color(unsigned int uColor)
      {

         return { (unsigned char) (uColor >> 16), (unsigned char) (uColor >> 8), (unsigned char) uColor, (unsigned char) (uColor >> 24) };

      }


      bool is_font_list(const char * pszTypeName)
      {

         ::string str(pszTypeName);

         str.make_lower();

         return ::strstr(str.c_str(), "font_list") != nullptr;

      }


   } // namespace


   void interaction::_000CallOnDraw(::draw2d::graphics * pgraphics)
   {

      current_element_scope scope(pgraphics, nullptr);

      if (m_layout.design().m_edisplay == ::e_display_iconic)
      {

         trace_information_format("_000CallOnDraw exit on is_iconic");

         return;

      }

      try
      {

         if (!draw_with_custom_drawer(pgraphics))
         {

            _000OnDraw(pgraphics);

         }

      }
      catch (...)
      {

      }

      m_bDrawnA = true;

      m_bDrawnB = true;

   }


   bool interaction::draw_with_custom_drawer(::draw2d::graphics *)
   {

      return false;

   }


   void interaction::_000OnDraw(::draw2d::graphics * pgraphics)
   {

      const bool bSubtreeSaved = pgraphics->m_bDrawSubtree;

      if (!(pgraphics->m_uPassFlags & ::draw2d::e_pass_flag_draw) || !is_created_and_shown(::user::e_layout_design) || !pgraphics->m_bDraw || !touches_redraw_region(pgraphics))
      {

         pgraphics->m_bDrawSubtree = false;

      }

      if (pgraphics->m_bDrawSubtree && may_draw())
      {

         pgraphics->m_dOpacity = 1.0;

         ::draw2d::save_context savecontext(pgraphics);

         set_origin(pgraphics);

         if (m_bBackgroundSwitch)
         {

            if (m_pwindow)
            {

               clip_to_redraw_region(pgraphics);

            }

            before_content_hook(pgraphics);

            ::draw2d::save_context savecontextContent(pgraphics);

            _001DrawThis(pgraphics);

         }

         draw_children(pgraphics);

         if (pgraphics->m_bDrawSubtree && may_draw())
         {

            if (m_bTimeForeground)
            {

               auto timeStart = ::veru::time::now();

               draw_foreground(pgraphics);

               auto timeEnd = ::veru::time::now();

               m_timeForeground = { timeEnd.m_iSecond - timeStart.m_iSecond, timeEnd.m_iNanosecond - timeStart.m_iNanosecond };

            }
            else
            {

               draw_foreground(pgraphics);

            }

            if (m_bBackgroundSwitch)
            {

               after_content_hook(pgraphics);

            }

         }

      }

      pgraphics->m_bDrawSubtree = bSubtreeSaved;

   }


   bool interaction::may_draw()
   {

      return true;

   }


   bool interaction::skip_drawing()
   {

      return false;

   }


   void interaction::on_update(::draw2d::graphics *)
   {

   }


   void interaction::set_origin(::draw2d::graphics * pgraphics)
   {

      ::point_i32 point;

      if (::is_set(get_parent()))
      {

         point = m_layout.layout().m_point;

      }

      double dx = 0.0;

      double dy = 0.0;

      get_scroll_offset(::user::e_layout_design, dx, dy);

      pgraphics->offset_origin(point.x - (int) dx, point.y - (int) dy);

   }


   bool interaction::touches_redraw_region(::draw2d::graphics * pgraphics)
   {

      if (!is_created_and_shown(::user::e_layout_design))
      {

         return false;

      }

      auto predraw = pgraphics->m_predraw.m_p;

      if (::is_null(predraw) || predraw->m_rectanglea.empty())
      {

         return true;

      }

      // The whole element in host coordinates: its client rectangle moved by its offset.
      const auto rectangleHost = m_layout.design().client_rectangle().moved_by(client_to_host_offset(::user::e_layout_design));

      return std::any_of(predraw->m_rectanglea.begin(), predraw->m_rectanglea.end(), [&rectangleHost](const ::rectangle_i32 & rectangle) { return rectangleHost.meets(rectangle); });

   }


   void interaction::clip_to_redraw_region(::draw2d::graphics * pgraphics)
   {

      auto predraw = pgraphics->m_predraw.m_p;

      if (!pgraphics->m_bRedrawRegion || ::windowing::is_system_full_redraw_mode() || ::is_null(predraw))
      {

         return;

      }

      try
      {

         predraw->m_pgraphics = pgraphics;

         // The rectangles are host coordinates; the drawing stands at the element's origin.
         predraw->apply_clip(host_to_client_offset(::user::e_layout_design));

      }
      catch (...)
      {

         throw ::exception(::e_status(-2), "no more a window");

      }

   }


   void interaction::clip_to_redraw_region_if_windowed(::draw2d::graphics * pgraphics)
   {

      if (m_pwindow)
      {

         clip_to_redraw_region(pgraphics);

      }

   }


   void interaction::clip_to_visible(::draw2d::graphics * pgraphics)
   {

      try
      {

         if (!m_bClipCacheValid)
         {

            bool bFirst = true;

            for (auto p = this; ::is_set(p); p = p->get_parent())
            {

               // What shows of an element is its client area where it stands: its own scroll
               // offset moves its content, not the area.
               double dxOwn = 0.0;

               double dyOwn = 0.0;

               p->get_own_scroll_offset(dxOwn, dyOwn);

               auto pointHost = p->client_to_host_offset(::user::e_layout_design);

               auto rectangle = as_doubles(p->m_layout.design().client_rectangle().moved_by(::point_i32{ pointHost.x + (int) dxOwn, pointHost.y + (int) dyOwn }));

               if (bFirst)
               {

                  m_rectangleClipCache = rectangle;

                  bFirst = false;

                  continue;

               }

               ::draw2d::graphics::intersect_rectangle(m_rectangleClipCache, m_rectangleClipCache, rectangle);

            }

            m_bClipCacheValid = true;

         }

         auto pointOffset = host_to_client_offset(::user::e_layout_design);

         auto rectangle = m_rectangleClipCache;

         rectangle.left += pointOffset.x;

         rectangle.right += pointOffset.x;

         rectangle.top += pointOffset.y;

         rectangle.bottom += pointOffset.y;

         pgraphics->intersect_clip(rectangle);

      }
      catch (...)
      {

         throw ::exception(::e_status(-2), "no more a window");

      }

   }


   void interaction::invalidate_clip()
   {

      m_bClipCacheValid = false;

      for (auto & pchild : child_interactions())
      {

         pchild->invalidate_clip();

      }

   }


   void interaction::_001DrawThis(::draw2d::graphics * pgraphics)
   {

      if (::is_null(pgraphics))
      {

         throw ::exception(::e_status(-2));

      }

      current_element_scope scope(pgraphics, this);

      try
      {

         try
         {

            ::draw2d::save_context savecontext(pgraphics);

            draw_content(pgraphics);

         }
         catch (...)
         {

         }

         if (::is_set(get_parent()))
         {

            // The window hears of each child drawn (the hook lands in the window).
            if (auto pwindow = windowing_window())
            {

               pwindow->on_after_draw(this);

            }

         }

      }
      catch (...)
      {

         trace_information_format("Exception: interaction::_001DrawThis %s", type_name());

      }

   }


   void interaction::draw_content(::draw2d::graphics * pgraphics)
   {

      if (!may_draw())
      {

         return;

      }

      pgraphics->m_puserinteractionDraw = this;

      if (!pgraphics->m_bDraw)
      {

         return;

      }

      clip_to_visible(pgraphics);

      pgraphics->m_rectangleDraw = as_doubles(m_layout.design().rectangle());

      _001OnDraw(pgraphics);

   }


   void interaction::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      if (!pgraphics->m_bDraw)
      {

         trace_information_format("interaction::_001OnDraw !m_bDraw");

         return;

      }

      if (auto pappearance = get_appearance())
      {

         pappearance->on_draw(pgraphics);

      }

      draw_items(pgraphics);

   }


   void interaction::draw_children(::draw2d::graphics * pgraphics)
   {

      for (auto & pchild : child_interactions())
      {

         if (pchild->has_flag(::e_flag_finalize_if_flagged) || !(pchild->m_eflag & e_flag_created))
         {

            trace_information_format("trying to draw window being destroyed");

            continue;

         }

         if (pchild->skip_drawing())
         {

            continue;

         }

         try
         {

            ::draw2d::save_context savecontext(pgraphics);

            draw_child(pgraphics, pchild);

         }
         catch (...)
         {

            trace_information_format("Exception thrown while drawing user::interaction %s", pchild->type_name());

         }

      }

   }


   void interaction::draw_child(::draw2d::graphics * pgraphics, ::user::interaction * puserinteractionChild)
   {

      // A child standing as a top level of its own is drawn by its own window.
      if (puserinteractionChild->m_pwindow && ::is_null(puserinteractionChild->get_parent()))
      {

         return;

      }

      puserinteractionChild->_000CallOnDraw(pgraphics);

   }


   void interaction::update_pass(::draw2d::graphics * pgraphics)
   {

      current_element_scope scope(pgraphics, this);

      if (pgraphics->m_uPassFlags & ::draw2d::e_pass_flag_update)
      {

         layout_to_design();

         if (m_bRefreshLayout && layout_layout(pgraphics))
         {

            m_bRefreshLayout = false;

         }

         if (m_bRefreshUpdate)
         {

            on_update(pgraphics);

            m_bRefreshUpdate = false;

         }

         run_graphics_calls(pgraphics);

         if (::is_set(get_parent()))
         {

            show_transition();

         }

      }

      for (auto & pchild : child_interactions())
      {

         try
         {

            pchild->update_pass(pgraphics);

         }
         catch (...)
         {

         }

      }

   }


   void interaction::_001UpdateBuffer()
   {

      auto pwindow = windowing_window();

      if (get_top_level() != this || ::is_null(pwindow))
      {

         return;

      }

      ::draw2d::graphics * pgraphics = nullptr;

      pwindow->defer_do_graphics(pgraphics);

   }


   void interaction::draw_finishing_step(::draw2d::graphics *)
   {

   }


   void interaction::run_graphics_calls(::draw2d::graphics * pgraphics)
   {

      while (true)
      {

         ::pointer < ::draw2d::graphics_call > pgraphicscall;

         {

            ::user::interaction_lock lock(this);

            if (!m_pgraphicscalla || m_pgraphicscalla->is_empty())
            {

               return;

            }

            pgraphicscall = m_pgraphicscalla->element_at(0);

            m_pgraphicscalla->erase_at(0);

         }

         try
         {

            pgraphicscall->run(pgraphics);

         }
         catch (...)
         {

         }

      }

   }


   void interaction::show_transition()
   {

      try
      {

         auto & stateDesign = m_layout.design();

         auto & statePrevious = m_layout.state(::user::e_layout_previous_design);

         const auto edisplayOld = statePrevious.m_edisplay;

         const auto edisplayNew = stateDesign.m_edisplay;

         statePrevious.assign(stateDesign);

         stateDesign.reset_transient();

         auto pwindowing = ::windowing::system_windowing();

         auto is_visible = [pwindowing](::enum_display edisplay) { return ::is_set(pwindowing) ? pwindowing->is_visible_display(edisplay) : is_shown_display(edisplay); };

         const bool bOld = is_visible(edisplayOld);

         const bool bNew = is_visible(edisplayNew);

         if (bNew != bOld)
         {

            send_message(::e_message_show_window, bNew ? 1 : 0, 0);

         }

      }
      catch (...)
      {

      }

   }


   void interaction::draw_background(::draw2d::graphics * pgraphics)
   {

      const auto rectangle = as_doubles(m_layout.design().client_rectangle());

      auto pstyle = get_style_for_graphics(pgraphics);

      const unsigned int uStyleFlags = ::is_set(pstyle) ? pstyle->get_style_flags(this) : 0;

      const int iTranslucency = ::is_set(pstyle) ? pstyle->get_translucency(this) : 0;

      if (uStyleFlags & ::user::e_style_flag_background_bypass)
      {

         if (is_font_list(type_name()))
         {

            trace_information_format("e_flag_background_bypass");

         }

         return;

      }

      if (iTranslucency >= ::user::e_translucency_total)
      {

         if (is_font_list(type_name()))
         {

            trace_information_format("e_translucency_total");

         }

         return;

      }

      unsigned int uColor = 0;

      const auto iStatus = get_style_color(pstyle, DRAW_ELEMENT_BACKGROUND, 0, uColor);

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      if (iTranslucency < ::user::e_translucency_blend)
      {

         pgraphics->fill_rectangle(rectangle, argb_color(uColor));

         auto puserinteractionHost = get_host_or_self();

         auto & propertyset = puserinteractionHost->properties();

         counter_of(propertyset, "nc_draw_0_fill_counter");

         auto & propertyCounter = counter_of(propertyset, "draw_control_background_counter");

         propertyCounter = propertyCounter.as_int64() + 1;

         return;

      }

      if (iStatus > 0)
      {

         const auto ealphamode = pgraphics->m_ealphamode;

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_none);

         pgraphics->fill_rectangle(rectangle, argb_color(uColor));

         pgraphics->set_alpha_mode(ealphamode);

      }

   }


   void interaction::draw_foreground(::draw2d::graphics * pgraphics)
   {

      try
      {

         ::draw2d::save_context savecontext(pgraphics);

         ::user::interaction_lock lock(this);

         on_draw_foreground(pgraphics);

      }
      catch (...)
      {

      }

   }


   void interaction::on_draw_foreground(::draw2d::graphics *)
   {

   }


   void interaction::draw_items(::draw2d::graphics * pgraphics)
   {

      for (auto & node : m_mapItemContainer)
      {

         if (node.m_value)
         {

            draw_item_list(pgraphics, node.m_value);

         }

      }

   }


   void interaction::draw_item_list(::draw2d::graphics * pgraphics, ::item_container * pitemcontainer)
   {

      if (!pitemcontainer->m_pitema)
      {

         return;

      }

      for (auto & pitem : *pitemcontainer->m_pitema)
      {

         if (!pitem)
         {

            continue;

         }

         get_item_base(pitem);

         const bool bHover = ::item::is_set(pitem) ? (m_pitemHover && pitem->identity() == m_pitemHover->identity()) : !::item::is_set(m_pitemHover);

         draw_item(pgraphics, pitem, bHover ? 2 : 0);

      }

   }


   void interaction::draw_item(::draw2d::graphics * pgraphics, ::item * pitem, int iState)
   {

      const long long iKind = (long long) pitem->m_eelement;

      if (std::find(std::begin(FRAME_ITEM_KINDS), std::end(FRAME_ITEM_KINDS), iKind) != std::end(FRAME_ITEM_KINDS))
      {

         draw_frame_item(pgraphics, pitem, iState);

      }

   }


   void interaction::draw_frame_item(::draw2d::graphics * pgraphics, ::item * pitem, int iState)
   {

      ::user::draw_control_box_item(pgraphics, this, pitem, iState);

   }


} // namespace user
