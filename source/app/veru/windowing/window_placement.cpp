#include "veru/windowing/window.h"

#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/windowing.h"


namespace windowing
{


   namespace
   {


      // A back-end of kind 5 moves and sizes nothing itself.
      bool windowing_places_windows()
      {

         auto pwindowing = ::veru::windowing::system_windowing_if_any();

         return !::is_set(pwindowing) || pwindowing->windowing_kind() != 5;

      }


   } // namespace


   bool window::set_window_position_unlocked()
   {

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return false;

      }

      auto & design = pinteraction->m_layout.design();

      if (pinteraction->m_layout.sketch().rectangle() != design.rectangle())
      {

         return false;

      }

      auto & statewindow = pinteraction->m_layout.window();

      const bool bPlaces = windowing_places_windows();

      const bool bMove = bPlaces && design.m_point != m_rectangleWindow.top_left();

      const bool bSize = bPlaces && design.m_size != m_rectangleWindow.size();

      const bool bVisibilityChange = design.m_edisplay != statewindow.m_edisplay;

      const bool bZ = design.m_zorder.asks_change();

      const bool bActivate = design.m_activation.m_iKind != 0;

      if (!bMove && !bSize && !bVisibilityChange && !bZ && !bActivate)
      {

         on_window_position_unchanged();

         return true;

      }

      trace_debug_format("windowing::window::set_window_position_unlocked");

      trace_debug_format("bMove : %d, bSize : %d, bVisibilityChange : %d, bZ : %d, bActivate : %d", bMove, bSize, bVisibilityChange, bZ, bActivate);

      set_window_position_and_show(design.m_zorder, design.rectangle(), design.m_activation, !bZ, !bMove, !bSize, design.m_edisplay);

      statewindow.m_point = design.m_point;

      statewindow.m_size = design.m_size;

      statewindow.m_edisplay = design.m_edisplay;

      design.reset_transient();

      return true;

   }


   bool window::configure_window_unlocked()
   {

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return true;

      }

      auto & design = pinteraction->m_layout.design();

      auto & statewindow = pinteraction->m_layout.window();

      const bool bVisibilityChange = design.m_edisplay != statewindow.m_edisplay;

      const bool bZ = design.m_zorder.asks_change();

      const bool bActivation = design.m_activation.m_iKind != 0;

      if (!bVisibilityChange && !bZ && !bActivation)
      {

         return true;

      }

      trace_information_format("::windowing::window::configure_window_unlocked bVisibilityChange(%d) bZ(%d) bActivation(%d)", bVisibilityChange, bZ, bActivation);

      if (_show_window_unlocked(design.m_zorder, design.m_activation, !bZ, design.m_edisplay))
      {

         statewindow.m_edisplay = design.m_edisplay;

         design.reset_transient();

      }

      return true;

   }


   bool window::set_window_position_and_show(const ::user::zorder & zorder, const ::rectangle_i32 & rectangle, const ::user::activation & activation, bool bNoZorder, bool bNoMove, bool bNoSize, ::enum_display edisplay)
   {

      const bool bShown = _show_window_unlocked(zorder, activation, bNoZorder, edisplay);

      const bool bPlaced = _set_window_position_unlocked(rectangle, bNoMove, bNoSize);

      return bShown && bPlaced;

   }


   bool window::_show_window_unlocked(const ::user::zorder &, const ::user::activation &, bool, ::enum_display)
   {

      return true;

   }


   bool window::_set_window_position_unlocked(const ::rectangle_i32 & rectangle, bool bNoMove, bool bNoSize)
   {

      if (is_placement_skipped())
      {

         return true;

      }

      if (!bNoMove)
      {

         if (bNoSize)
         {

            _set_position(rectangle.top_left());

         }
         else
         {

            _set_rectangle(rectangle);

         }

         return true;

      }

      if (!bNoSize)
      {

         _set_size(rectangle.size());

      }

      return true;

   }


   bool window::set_window_rectangle_unlocked(const ::rectangle_i32 & rectangle, bool & bMove, bool & bSize)
   {

      bMove = rectangle.top_left() != m_rectangleWindow.top_left();

      bSize = rectangle.size() != m_rectangleWindow.size();

      if (!bMove && !bSize)
      {

         return true;

      }

      return _set_window_position_unlocked(rectangle, !bMove, !bSize);

   }


   void window::on_window_position_unchanged()
   {

   }


   bool window::is_placement_skipped()
   {

      return false;

   }


} // namespace windowing
