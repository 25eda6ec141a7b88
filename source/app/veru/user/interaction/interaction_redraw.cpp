#include "veru/user/interaction/interaction.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/graphics_call.h"
#include "veru/exception/exception.h"
#include "veru/graphics/output_purpose.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/user/interaction/display_word.h"
#include "veru/user/interaction/held_window.h"
#include "veru/user/interaction/redraw.h"
#include "veru/user/interaction/system.h"
#include "veru/user/control/style.h"
#include "veru/windowing/window.h"

#include <algorithm>


namespace user
{


   namespace
   {


      constexpr int OUTPUT_PURPOSE_SCREEN = 0x8000;
      constexpr int OUTPUT_PURPOSE_CONTINUOUS = 0x1;


      // Bounds included on all four sides.
      bool contains(const ::rectangle_i32 & rectangleOuter, const ::rectangle_i32 & rectangle)
      {

         return rectangle.left >= rectangleOuter.left && rectangle.top >= rectangleOuter.top && rectangle.right <= rectangleOuter.right && rectangle.bottom <= rectangleOuter.bottom;

      }


      // A side moved past the ends of the integers stops there instead of wrapping around.
      ::rectangle_i32 moved_within_int(const ::rectangle_i32 & rectangle, const ::point_i32 & point)
      {

         return { ::saturated_number < int >((long long) rectangle.left + point.x), ::saturated_number < int >((long long) rectangle.top + point.y), ::saturated_number < int >((long long) rectangle.right + point.x), ::saturated_number < int >((long long) rectangle.bottom + point.y) };

      }


   } // namespace


   void interaction::set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag)
   {

      if (::is_set(ptarget) && procedure.is_set())
      {

         throw ::exception(::e_status(-2));

      }

      auto puserinteractionParent = get_parent();

      if ((::is_set(puserinteractionParent) && !puserinteractionParent->is_visible_in_state(::user::e_layout_sketch)) || !is_shown_display(m_layout.sketch().m_edisplay))
      {

         ::user::interaction_lock lock(this);

         m_rectangleaNeedRedraw.push_back({ rectanglea, procedure, bFlag });

         return;

      }

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost))
      {

         puserinteractionHost = this;

      }

      auto rectangleaRequest = rectanglea;

      if (rectangleaRequest.empty())
      {

         // The whole element in its own coordinates.
         auto rectangle = m_layout.design().client_rectangle();

         if (rectangle != ::rectangle_i32{} && (m_uFrameFlags & 2) && is_keyboard_move_size_active())
         {

            auto pstyle = get_style();

            const auto rectangleMargin = ::is_set(pstyle) ? pstyle->get_margin_rectangle(this) : ::rectangle_i32{};

            rectangle.left -= rectangleMargin.left + 4;

            rectangle.top -= rectangleMargin.top + 4;

            rectangle.right += rectangleMargin.right + 4;

            rectangle.bottom += rectangleMargin.bottom + 4;

         }

         rectangleaRequest.push_back(rectangle);

      }

      if (::is_set(ptarget))
      {

         const auto pointOffset = client_to_host_offset(::user::e_layout_lading);

         for (auto & rectangleRequest : rectangleaRequest)
         {

            if (rectangleRequest.is_empty())
            {

               continue;

            }

            const auto rectangle = moved_within_int(rectangleRequest, pointOffset);

            auto & rectanglea = ptarget->m_rectanglea;

            if (std::none_of(rectanglea.begin(), rectanglea.end(), [&rectangle](const ::rectangle_i32 & rectangleListed) { return contains(rectangleListed, rectangle); }))
            {

               rectanglea.push_back(rectangle);

            }

         }

         return;

      }

      puserinteractionHost->m_bRedrawNeeded = true;

      const auto pointOffset = client_to_host_offset(::user::e_layout_design);

      for (auto & rectangle : rectangleaRequest)
      {

         rectangle = moved_within_int(rectangle, pointOffset);

      }

      if (auto pwindow = puserinteractionHost->held_native_window())
      {

         pwindow->add_redraw(rectangleaRequest, procedure, true);

      }

      post_redraw(true);

   }


   bool interaction::is_keyboard_move_size_active()
   {

      return m_iKeyboardMoveMode != 0;

   }


   void interaction::post_redraw()
   {

      post_redraw(true);

   }


   void interaction::post_redraw(bool)
   {

      auto puserinteractionHost = get_host();

      if (::is_null(puserinteractionHost))
      {

         puserinteractionHost = this;

      }

      {

         // A frame posted with no rectangle asked for redraws the whole element.
         std::lock_guard lock(puserinteractionHost->m_mutexRedraw);

         if (puserinteractionHost->m_rectanglesRedraw.empty())
         {

            puserinteractionHost->m_bRedrawAll = true;

         }

      }

      auto & stateHostSketch = puserinteractionHost->m_layout.sketch();

      // A hidden element whose host did not change its display redraws only when the session
      // names the host as its display's owner; none does here.
      if (!is_shown_display(::user::read_display(m_layout.sketch())) && is_equivalent_display(::user::read_display(stateHostSketch), ::user::read_display(puserinteractionHost->m_layout.state(::user::e_layout_previous_design))))
      {

         return;

      }

      if (auto pwindow = puserinteractionHost->held_native_window())
      {

         pwindow->post_redraw();

      }

   }


   void interaction::post_layout_and_redraw()
   {

      m_bPendingLayoutAndRedraw = true;

      post_message(::e_message_layout_and_redraw, 0, 0);

   }


   void interaction::post_layout()
   {

      m_bPendingLayout = true;

      post_message(::e_message_layout, 0, 0);

   }


   void interaction::on_message_layout_and_redraw(::message::message *)
   {

      m_bPendingLayoutAndRedraw = false;

      on_layout_request(false);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void interaction::on_message_layout(::message::message *)
   {

      m_bPendingLayout = false;

      on_layout_request(true);

   }


   void interaction::on_layout_request(bool)
   {

   }


   void interaction::display_and_redraw()
   {

      display(::e_display_zoomed);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void interaction::restore_and_redraw()
   {

      display(::e_display_normal);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void interaction::iconify_and_redraw(const ::user::activation & activation)
   {

      ::enum_display edisplay = ::e_display_iconic;

      display(edisplay, activation);

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void interaction::display_previous_and_redraw(::user::activation_token * pactivationtoken, bool)
   {

      display_previous(pactivationtoken, true);

      set_layout_pending();

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   void interaction::queue_graphics_call(const ::function < void(::pointer < ::draw2d::graphics > &) > & function)
   {

      ::user::interaction_lock lock(this);

      if (!m_pgraphicscalla)
      {

         m_pgraphicscalla = ::pointer < ::pointer_array < ::draw2d::graphics_call > >::adopt(new ::pointer_array < ::draw2d::graphics_call >());

      }

      m_pgraphicscalla->add(::pointer < ::draw2d::graphics_call >::adopt(new ::draw2d::graphics_call(function)));

   }


   void interaction::add_output_purpose(::graphics::output_purpose * poutputpurpose)
   {

      if (auto pwindow = ::user::held_window(this))
      {

         pwindow->add_output_purpose(poutputpurpose);

         return;

      }

      ::user::interaction_lock lock(this);

      get_user_system()->add_output_purpose(poutputpurpose);

   }


   void interaction::remove_output_purpose(::graphics::output_purpose * poutputpurpose)
   {

      if (auto pwindow = ::user::held_window(this))
      {

         pwindow->remove_output_purpose(poutputpurpose);

         return;

      }

      ::user::interaction_lock lock(this);

      if (m_pusersystem)
      {

         m_pusersystem->m_outputpurposea.erase(poutputpurpose);

      }

   }


   void interaction::defer_add_screen_output_purpose()
   {

      auto pwindow = ::user::held_window(this);

      if (!pwindow || pwindow->m_pinteractionHost != this || !is_shown_display(m_layout.sketch().m_edisplay) || has_output_purposes())
      {

         return;

      }

      add_output_purpose_for(this, OUTPUT_PURPOSE_SCREEN);

   }


   void interaction::add_output_purpose_for(::particle * pparticleClient, int iPurpose)
   {

      if (iPurpose == 0)
      {

         return;

      }

      add_output_purpose(::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(pparticleClient, iPurpose)));

   }


   ::graphics::output_purpose * interaction::get_output_purpose(::particle * pparticleClient)
   {

      if (auto pwindow = windowing_window())
      {

         return pwindow->get_output_purpose(pparticleClient);

      }

      ::user::interaction_lock lock(this);

      if (m_pusersystem)
      {

         for (auto & poutputpurpose : m_pusersystem->m_outputpurposea)
         {

            if (poutputpurpose->get_owner() == pparticleClient)
            {

               return poutputpurpose;

            }

         }

      }

      return nullptr;

   }


   bool interaction::has_output_purpose_flag_0x8000()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow && pwindow->has_output_purpose_flag(OUTPUT_PURPOSE_SCREEN);

   }


   bool interaction::has_output_purposes()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow && pwindow->has_output_purposes();

   }


   bool interaction::has_output_purpose_flag_1()
   {

      auto pwindow = ::user::held_window(this);

      return pwindow && pwindow->has_output_purpose_flag(OUTPUT_PURPOSE_CONTINUOUS);

   }


   void interaction::display(::enum_display edisplay, ::user::activation_token * pactivationtoken)
   {

      display(edisplay, ::user::activation(0, pactivationtoken));

   }


   void interaction::display(::enum_display & edisplay, const ::user::activation & activation)
   {

      auto & stateSketch = m_layout.sketch();

      const auto edisplaySketch = stateSketch.m_edisplay;

      const bool bChanged = edisplay != edisplaySketch;

      if (bChanged)
      {

         if (edisplay == ::e_display_normal || edisplay == ::e_display_compact || edisplay == ::e_display_broad)
         {

            display_normal(edisplay, activation);

         }
         else if ((int) edisplay > 0 && (edisplay & ::e_display_docking_mask))
         {

            display_docking(edisplay, activation);

         }
         else if (edisplay == ::e_display_none || edisplay == ::e_display_hide)
         {

            if (::is_null(get_parent()) && m_iStyle1 != 5)
            {

               trace_information_format("Top Level Window. Display Request -> hide");

            }

            ::user::write_display(stateSketch, ::e_display_hide);

         }
         else if (edisplay == ::e_display_zoomed)
         {

            display_zoomed(edisplay, activation);

         }
         else if (edisplay == ::e_display_iconic)
         {

            display_iconic(edisplay, activation);

         }
         else if (edisplay == ::e_display_notify_icon)
         {

            display_notify_icon(edisplay, activation);

         }
         else if (edisplay == ::e_display_stored_state)
         {

            display_stored_state(edisplay, activation);

         }
         else if (edisplay == ::e_display_full_screen)
         {

            trace_information_format("e_display_full_screen");

            trace_information_format("interaction_layout::display e_display_full_screen");

            display_full_screen(-1, activation);

         }
         else if (edisplay == ::e_display_default)
         {

            const auto edisplayStored = get_stored_display();

            const auto edisplayPrevious = get_previous_display();

            ::enum_display edisplayChosen = ::e_display_normal;

            if (edisplaySketch != ::e_display_undefined)
            {

               if ((int) edisplaySketch > 0 && edisplaySketch != ::e_display_iconic)
               {

                  edisplayChosen = edisplaySketch;

               }
               else if (is_shown_display(edisplayStored))
               {

                  edisplayChosen = edisplayStored;

               }
               else if (is_shown_display(edisplayPrevious))
               {

                  edisplayChosen = edisplayPrevious;

               }

            }

            edisplay = edisplayChosen;

            ::user::write_display(stateSketch, edisplayChosen);

         }

         flush_pending_redraw();

      }

      defer_add_screen_output_purpose();

      bool bActivation = false;

      if (activation.m_iKind > stateSketch.m_activation.m_iKind)
      {

         stateSketch.m_activation = activation;

         bActivation = true;

      }

      if ((bChanged || bActivation) && !redraw_on_display_change())
      {

         return;

      }

      set_need_redraw({}, nullptr, {}, true);

   }


   void interaction::display_normal(::enum_display edisplay, const ::user::activation &)
   {

      const bool bRestored = edisplay == ::e_display_normal || edisplay == ::e_display_compact || edisplay == ::e_display_broad;

      ::user::write_display(m_layout.sketch(), bRestored ? edisplay : ::e_display_normal);

   }


   void interaction::display_docking(::enum_display edisplay, const ::user::activation & activation)
   {

      if ((int) edisplay <= 0 || !(edisplay & ::e_display_docking_mask))
      {

         throw ::exception(::e_status(-2), "display_docking: not a docking display");

      }

      ::user::write_display(m_layout.sketch(), edisplay);

      m_layout.sketch().m_activation = activation;

   }


   void interaction::display_zoomed(::enum_display, const ::user::activation &)
   {

      trace_information_format("interaction_layout::display_zoomed");

      auto & stateSketch = m_layout.sketch();

      ::user::write_display(stateSketch, ::e_display_zoomed);

      auto pwindow = ::user::held_window(this);

      if (pwindow && pwindow->element_places_zoom())
      {

         display_zoomed_placement(nullptr, get_screen_rectangle(::user::e_layout_sketch), true, stateSketch.m_activation, stateSketch.m_zorder);

      }

   }


   void interaction::display_iconic(::enum_display, const ::user::activation &)
   {

      trace_information_format("interaction_layout::display e_display_iconic");

      ::user::write_display(m_layout.sketch(), ::e_display_iconic);

   }


   void interaction::display_full_screen(long long, const ::user::activation &)
   {

      // Where no monitor answers, the request is still recorded as full screen.
      if (bestmonitor(nullptr, {}, true, ::user::activation(0), { 4, 0 }) < 0)
      {

         ::user::write_display(m_layout.sketch(), ::e_display_full_screen);

      }

   }


   void interaction::display_stored_state(::enum_display, const ::user::activation &)
   {

      if (::is_null(get_parent()))
      {

         trace_information_format("Top Level Window. Display Request -> normal");

      }

      ::enum_display edisplay = ::e_display_normal;

      display(edisplay, ::user::activation(0));

   }


   void interaction::display_notify_icon(::enum_display, const ::user::activation &)
   {

      trace_information_format("interaction_layout::display e_display_notify_icon edisplayDesign : %d", (int) m_layout.design().m_edisplay);

      ::user::write_display(m_layout.sketch(), ::e_display_notify_icon);

   }


   void interaction::display_previous(::user::activation_token *, bool bScreenVisibleOnly)
   {

      auto edisplay = get_previous_display();

      trace_information_format("display_previous : %d", (int) edisplay);

      if (bScreenVisibleOnly && !is_shown_display(edisplay))
      {

         trace_information_format("display_previous not screen visible, using e_display_normal");

         edisplay = ::e_display_normal;

      }

      display(edisplay, ::user::activation(0));

   }


   ::enum_display interaction::get_stored_display()
   {

      return ::e_display_none;

   }


   ::enum_display interaction::get_previous_appearance()
   {

      return ::e_display_none;

   }


   ::enum_display interaction::get_previous_display()
   {

      return ::e_display_none;

   }


   bool interaction::redraw_on_display_change()
   {

      return true;

   }


   bool interaction::flush_pending_redraw()
   {

      if (!(m_eflag & e_flag_creation_finished))
      {

         return false;

      }

      return _flush_pending_redraw();

   }


   bool interaction::_flush_pending_redraw()
   {

      std::vector < ::user::redraw_request > requesta;

      {

         ::user::interaction_lock lock(this);

         requesta.swap(m_rectangleaNeedRedraw);

      }

      // Replayed only into a shown element; dropped otherwise.
      if (is_shown_display(m_layout.sketch().m_edisplay))
      {

         for (auto & request : requesta)
         {

            set_need_redraw(request.m_rectanglea, nullptr, request.m_function, request.m_bFlag);

         }

      }

      post_redraw(true);

      return true;

   }


} // namespace user
