#include "veru/user/interaction/interaction.h"

#include "veru/function/callable_procedure.h"
#include "veru/message/window_message.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/user/interaction/held_window.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_display.h"

#include <cstring>


namespace user
{


   namespace
   {


      // A frame this little covered counts as the one the user looks at.
      constexpr double g_dUpFrontHiddenFraction = 0.025;

      constexpr int g_iActivationOwnerShow = 1;
      constexpr int g_iActivationRestoreHidden = 0x10000;
      constexpr int g_iActivationRestoreVisible = 0x10002;
      constexpr int g_iOutputPurposeRestore = 0x8000;


      void request_whole_redraw(::user::interaction * pinteraction)
      {

         pinteraction->set_need_redraw({}, nullptr, {}, true);

         pinteraction->post_redraw(true);

      }


      // Runs the command on the user thread of the element's native window; without a native
      // window there is no thread to carry it and nothing happens.
      void post_window_command(::user::interaction * pinteraction, const char * pszTrace, void (*pfunction)(::user::interaction *))
      {

         auto pwindow = ::user::held_window(pinteraction);

         if (!pwindow)
         {

            return;

         }

         ::pointer < ::user::interaction > pinteractionHold(pinteraction);

         pwindow->call_by_kind(::windowing::e_window_route_schedule, ::procedure_of([pinteractionHold, pszTrace, pfunction]()
         {

            pinteractionHold->trace_information_format(pszTrace, pinteractionHold->type_name());

            pfunction(pinteractionHold);

            request_whole_redraw(pinteractionHold);

         }));

      }


   } // namespace


   bool interaction::allows_screen_saver()
   {

      return true;

   }


   void interaction::show_task_list()
   {

   }


   void interaction::window_maximize()
   {

      post_window_command(this, "::user::interaction::window_maximize type:%s", [](::user::interaction * pinteraction)
      {

         ::enum_display edisplay = ::e_display_zoomed;

         pinteraction->display(edisplay, ::user::activation(0));

         pinteraction->set_need_layout(true);

         pinteraction->set_layout_pending();

      });

   }


   void interaction::window_minimize()
   {

      post_window_command(this, "::user::interaction::window_minimize type:%s", [](::user::interaction * pinteraction)
      {

         ::enum_display edisplay = ::e_display_iconic;

         pinteraction->display(edisplay, ::user::activation(0));

         pinteraction->set_need_layout(true);

      });

   }


   void interaction::window_restore()
   {

      // Through the recorder, not display: a restore raises no activation.
      post_window_command(this, "::user::interaction::window_restore type:%s", [](::user::interaction * pinteraction)
      {

         pinteraction->display_normal(::e_display_normal, ::user::activation(0));

         pinteraction->set_need_layout(true);

         pinteraction->set_layout_pending();

      });

   }


   bool interaction::is_like_maximized()
   {

      if (m_layout.design().m_edisplay == ::e_display_zoomed)
      {

         return true;

      }

      const auto rectangle = m_layout.design().rectangle();

      ::rectangle_i32 rectangleWorkspace{};

      if (get_best_workspace(&rectangleWorkspace, rectangle, ::user::activation(0)) < 0)
      {

         return false;

      }

      return rectangleWorkspace == rectangle;

   }


   void interaction::on_maximize_button()
   {

      trace_information_format("clicked maximize");

      ::enum_display edisplay = ::e_display_zoomed;

      if (is_like_maximized())
      {

         trace_information_format("window is like maximized - going to display e_display_normal");

         place(get_design_size_rectangle(), ::user::e_layout_sketch, nullptr);

         edisplay = ::e_display_normal;

      }
      else
      {

         trace_information_format("window isn't like maximized - going to display e_display_zoomed");

      }

      display(edisplay, ::user::activation(0));

      set_layout_pending();

      request_whole_redraw(this);

   }


   void interaction::request_normal(const ::user::activation & activation)
   {

      ::enum_display edisplay = ::e_display_normal;

      display(edisplay, activation);

   }


   bool interaction::minimize_to_hide()
   {

      return false;

   }


   void interaction::frame_restore(::user::activation_token * pactivationtoken)
   {

      set_sketch_zorder({ 4, 0 });

      auto pwindow = ::user::held_window(this);

      const bool bScreenVisible = is_visible_in_state(::user::e_layout_design)
         && is_shown_display(m_layout.design().m_edisplay)
         && pwindow && pwindow->is_window_visible();

      if (!bScreenVisible)
      {

         trace_information_format("interaction::frame_restore Not Screen Visible!");

         request_normal(::user::activation(g_iActivationRestoreHidden, pactivationtoken));

         return;

      }

      trace_information_format("interaction::frame_restore Screen Visible!!");

      ::enum_display edisplay = ::e_display_normal;

      display(edisplay, ::user::activation(g_iActivationRestoreVisible, pactivationtoken));

   }


   void interaction::frame_minimize()
   {

      if (minimize_to_hide())
      {

         hide();

         return;

      }

      ::enum_display edisplay = ::e_display_iconic;

      display(edisplay, ::user::activation(0));

   }


   void interaction::frame_toggle_restore(::user::activation_token * pactivationtoken, bool bDisplayPrevious)
   {

      auto puserinteractionParent = get_parent();

      const bool bUpFront = (::is_null(puserinteractionParent) || puserinteractionParent->is_created_in_tree(::user::e_layout_design))
         && is_created_and_shown(::user::e_layout_design)
         && has_output_purposes();

      auto pwindow = ::user::held_window(this);

      const double dHiddenFraction = pwindow ? pwindow->get_hidden_fraction() : 0.0;

      if (bUpFront && dHiddenFraction <= g_dUpFrontHiddenFraction && m_layout.design().m_edisplay != ::e_display_iconic)
      {

         frame_minimize();

      }
      else
      {

         if (!has_output_purposes())
         {

            add_output_purpose_for(this, g_iOutputPurposeRestore);

         }

         if (bDisplayPrevious)
         {

            display_previous(pactivationtoken, false);

         }
         else
         {

            frame_restore(pactivationtoken);

         }

      }

      request_whole_redraw(this);

   }


   void interaction::on_message_show_window(::message::message * pmessage)
   {

      auto pshowwindow = dynamic_cast < ::message::show_window * >(pmessage);

      if (::is_null(pshowwindow))
      {

         return;

      }

      // Owners may change while the displays run: both lists are walked as they were.
      ::pointer_array < ::user::interaction > interactionaFollowing;

      ::pointer_array < ::user::interaction > interactionaOwned;

      {

         ::user::interaction_lock lock(this);

         interactionaFollowing = m_puserinteractionaFollowing;

         if (m_puserinteractionaOwned)
         {

            interactionaOwned = *m_puserinteractionaOwned;

         }

      }

      if (pshowwindow->m_bShow && is_shown_display(m_layout.layout().m_edisplay))
      {

         if (::strstr(m_id.as_string().c_str(), "main_frame"))
         {

            trace_information_format("on_message_show_window main_frame (B)");

         }

         for (auto & puserinteraction : interactionaFollowing)
         {

            ::enum_display edisplay = ::e_display_normal;

            puserinteraction->display(edisplay, ::user::activation(0));

            request_whole_redraw(puserinteraction);

         }

         for (auto & puserinteraction : interactionaOwned)
         {

            ::enum_display edisplay = puserinteraction->m_edisplayOwnerShow;

            puserinteraction->display(edisplay, ::user::activation(g_iActivationOwnerShow));

            request_whole_redraw(puserinteraction);

         }

         return;

      }

      for (auto & puserinteraction : interactionaFollowing)
      {

         // Reading the switch adds it, empty, where it is missing.
         if (puserinteraction->properties().get_or_add_property(::atom("dont_hide_on_owner_hiding")).is_true())
         {

            continue;

         }

         puserinteraction->hide();

         request_whole_redraw(puserinteraction);

      }

      for (auto & puserinteraction : interactionaOwned)
      {

         puserinteraction->m_edisplayOwnerShow = puserinteraction->m_layout.design().m_edisplay;

         puserinteraction->hide();

         request_whole_redraw(puserinteraction);

      }

      if (!(m_uchInteractionFlags & 2))
      {

         return;

      }

      auto pwindow = ::user::held_window(this);

      if (!pwindow)
      {

         return;

      }

      ::pointer < ::user::interaction > pinteractionHold(this);

      pwindow->call_by_kind(::windowing::e_window_route_schedule, ::procedure_of([pinteractionHold]()
      {

         pinteractionHold->destroy_window();

      }));

   }


} // namespace user
