#include "veru/user/interaction/box.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/memory/memory.h"
#include "veru/message/message.h"
#include "veru/user/interaction/display_name.h"
#include "veru/user/interaction/display_word.h"
#include "veru/user/frame/window_data_accessor.h"
#include "veru/windowing/windowing_display.h"

#include <cmath>


namespace
{


   // The simple command that restores the record.
   constexpr long long g_iSimpleCommandRestoreRecord = 1;


   ::rectangle_i32 rectangle_of_state(const ::user::layout_state & state)
   {

      return { state.m_point.x, state.m_point.y, state.m_point.x + state.m_size.cx, state.m_point.y + state.m_size.cy };

   }


   int truncated_fraction(double dFactor, int iLength)
   {

      return (int) std::trunc(dFactor * (double) iLength);

   }


   // The loading flag is set for as long as a load runs, whichever way it ends.
   class box_loading_scope
   {
   public:


      bool & m_bLoading;


      explicit box_loading_scope(bool & bLoading) : m_bLoading(bLoading) { m_bLoading = true; }
      ~box_loading_scope() { m_bLoading = false; }


   };


   ::user::zorder box_zorder()
   {

      ::user::zorder zorder;

      zorder.m_iKind = 4;

      return zorder;

   }


} // namespace


namespace user
{


   box::box()
   {

      m_windowdisplayandlayoutStored.m_edisplay = ::e_display_undefined;

   }


   box::~box() = default;


   ::string box::calculate_display_key()
   {

      ::rectangle_i32 rectangle{};

      auto pdisplay = get_display();

      if (::is_null(pdisplay) || pdisplay->get_main_monitor(rectangle) < 0)
      {

         rectangle = {};

      }

      ::string str;

      str.format("Display(%d, %d)", rectangle.width(), rectangle.height());

      return str;

   }


   bool box::is_display_key_current()
   {

      ::user::interaction_lock lock(this);

      return !m_strDisplay.is_empty() && m_strDisplay == calculate_display_key();

   }


   ::string box::get_window_display_and_layout_key()
   {

      if (::is_set(get_parent()))
      {

         return m_strDisplay + ".child";

      }

      return m_strDisplay;

   }


   ::enum_display box::window_stored_display()
   {

      return m_windowdisplayandlayout.m_edisplay;

   }


   ::enum_display box::window_previous_display()
   {

      return m_windowdisplayandlayout.m_edisplayPrevious;

   }


   void box::set_window_previous_display(::enum_display edisplay)
   {

      m_windowdisplayandlayout.m_edisplayPrevious = edisplay;

   }


   ::enum_display box::window_display_previous_target()
   {

      const auto edisplay = window_previous_display();

      if (edisplay == ::e_display_zoomed && edisplay == m_layout.design().m_edisplay)
      {

         return m_windowdisplayandlayout.m_edisplayLastNormal;

      }

      return edisplay;

   }


   ::rectangle_i32 box::window_normal_rectangle()
   {

      return m_windowdisplayandlayout.m_rectangleNormal;

   }


   ::rectangle_i32 box::window_broad_rectangle()
   {

      return m_windowdisplayandlayout.m_rectangleBroad;

   }


   ::rectangle_i32 box::window_compact_rectangle()
   {

      return m_windowdisplayandlayout.m_rectangleCompact;

   }


   void box::set_window_normal_rectangle(const ::rectangle_i32 & rectangle)
   {

      m_windowdisplayandlayout.m_rectangleNormal = rectangle;

   }


   ::string box::get_display_key()
   {

      return m_strDisplay;

   }


   bool box::should_save_window_display_and_layout()
   {

      return m_bSaveWindowDisplayAndLayout && m_bSaveTopLevelWindowDisplayAndLayout;

   }


   void box::update_display_key()
   {

      m_strDisplay = calculate_display_key();

   }


   bool box::on_before_set_parent(::user::interaction *)
   {

      m_bSaveTopLevelWindowDisplayAndLayout = false;

      return true;

   }


   ::enum_display box::get_stored_display()
   {

      return window_stored_display();

   }


   ::enum_display box::get_previous_display()
   {

      return window_display_previous_target();

   }


   void box::_on_configure_notify_unlocked(const ::rectangle_i32 & rectangle)
   {

      ::user::interaction::_on_configure_notify_unlocked(rectangle);

      auto & record = m_windowdisplayandlayout;

      record.m_edisplay = m_layout.state(::user::e_layout_previous_design).m_edisplay;

      record.m_rectangleWindow = rectangle;

      const auto edisplayDesign = m_layout.design().m_edisplay;

      if (is_docking_display(edisplayDesign))
      {

         record.m_rectangleSnapping = rectangle;

         return;

      }

      if (m_iMoveSizeState == 3 || !is_normal_family_display(edisplayDesign))
      {

         return;

      }

      calculate_broad_and_compact_restore(nullptr, {}, {});

      const int cx = rectangle.width();

      const int cy = rectangle.height();

      const auto & rectangleBroad = m_rectangleRestoreBroad;

      const auto & rectangleCompact = m_rectangleRestoreCompact;

      ::enum_display edisplayDetected;

      if (cx >= truncated_fraction(0.8, rectangleBroad.width()) && cy >= truncated_fraction(0.8, rectangleBroad.height()))
      {

         record.m_rectangleBroad = rectangle;

         trace_debug_format("Detected as m_windowdisplayandlayout.m_rectangleBroad (1) : %s", ::windowing::xy_wh(rectangle).c_str());

         trace_debug_format("Detected at box::_on_configure_notify_unlocked() as e_display_broad");

         edisplayDetected = ::e_display_broad;

      }
      else if (cx <= truncated_fraction(1.125, rectangleCompact.width()) && cy <= truncated_fraction(1.125, rectangleCompact.height()))
      {

         record.m_rectangleCompact = rectangle;

         trace_debug_format("Detected as m_windowdisplayandlayout.m_rectangleCompact (1) : %s", ::windowing::xy_wh(rectangle).c_str());

         trace_debug_format("Detected at box::_on_configure_notify_unlocked() as e_display_compact");

         edisplayDetected = ::e_display_compact;

      }
      else
      {

         record.m_rectangleNormal = rectangle;

         trace_debug_format("Detected as m_windowdisplayandlayout.m_rectangleNormal (1) : %s", ::windowing::xy_wh(rectangle).c_str());

         trace_debug_format("Detected at box::_on_configure_notify_unlocked() as e_display_normal");

         edisplayDetected = ::e_display_normal;

      }

      const auto edisplaySketch = m_layout.sketch().m_edisplay;

      if (edisplaySketch == edisplayDetected)
      {

         return;

      }

      trace_information_format("Changing user interaction state from \"%s\" to \"%s\".", display_name(edisplaySketch).c_str(), display_name(edisplayDetected).c_str());

      for (auto & state : m_layout.m_statea)
      {

         state.m_edisplay = edisplayDetected;

      }

   }


   void box::display_normal(::enum_display edisplay, const ::user::activation & activation)
   {

      if (!is_frame_window())
      {

         ::user::write_display(m_layout.sketch(), edisplay);

         set_activation(::user::e_layout_sketch, activation);

      }
      else
      {

         if (!is_normal_family_display(edisplay))
         {

            edisplay = ::e_display_normal;

         }

         const auto rectangleSketch = rectangle_of_state(m_layout.sketch());

         const auto & record = m_windowdisplayandlayout;

         const char * pszName = "m_rectangleNormal";

         ::rectangle_i32 rectangle = record.m_rectangleNormal;

         if (edisplay == ::e_display_broad)
         {

            pszName = "m_rectangleBroad";

            rectangle = record.m_rectangleBroad;

         }
         else if (edisplay == ::e_display_compact)
         {

            pszName = "m_rectangleCompact";

            rectangle = record.m_rectangleCompact;

         }

         if (!is_usable_rectangle(rectangle))
         {

            rectangle = rectangleSketch;

         }

         trace_information_format("display_normal m_windowdisplayandlayout.%s : %s, rectangleSketch : %s", pszName, ::windowing::xy_wh(rectangle).c_str(), ::windowing::xy_wh(rectangleSketch).c_str());

         good_restore(nullptr, rectangle, true, activation, box_zorder(), edisplay);

      }

      const auto edisplaySketch = m_layout.sketch().m_edisplay;

      if (is_normal_family_display(edisplaySketch))
      {

         m_windowdisplayandlayout.m_edisplayLastNormal = edisplaySketch;

      }

   }


   void box::display_full_screen(long long, const ::user::activation &)
   {

      // Where no monitor answers, the request is still recorded as full screen.
      if (bestmonitor(nullptr, rectangle_of_state(m_layout.sketch()), true, ::user::activation(), box_zorder()) < 0)
      {

         ::user::write_display(m_layout.sketch(), ::e_display_full_screen);

      }

   }


   void box::on_simple_command(::message::message * pmessage)
   {

      if (::is_set(pmessage) && (long long) (int) pmessage->m_wparam == g_iSimpleCommandRestoreRecord)
      {

         restore_window_display_and_layout();

         pmessage->m_bHandled = true;

         return;

      }

      ::user::interaction::on_simple_command(pmessage);

   }


   bool box::read_window_display_and_layout(const ::string & strKey, ::user::window_display_and_layout & windowdisplayandlayout)
   {

      if (!m_pwindowdataaccessor)
      {

         return false;

      }

      ::memory memory;

      if (!m_pwindowdataaccessor->data_load(strKey, memory))
      {

         return false;

      }

      ::user::window_display_and_layout record;

      if (!record.read(memory) || !is_sound_record(record))
      {

         return false;

      }

      windowdisplayandlayout = record;

      return true;

   }


   bool box::begin_load(const ::string & strKey, ::user::window_display_and_layout & windowdisplayandlayout)
   {

      if (!m_bSavePlacement || !read_window_display_and_layout(strKey, windowdisplayandlayout))
      {

         return false;

      }

      m_windowdisplayandlayoutStored = windowdisplayandlayout;

      m_windowdisplayandlayout = windowdisplayandlayout;

      set_sketch_zorder(box_zorder());

      return true;

   }


   bool box::place_from_record(const ::rectangle_i32 & rectangle)
   {

      // A stored rectangle comes from outside: only one that a monitor shows is placed.
      if (!is_rectangle_on_a_monitor(get_display(), rectangle))
      {

         return false;

      }

      place(rectangle, ::user::e_layout_sketch, nullptr);

      return true;

   }


   void box::request_display(::enum_display edisplay)
   {

      display(edisplay, ::user::activation());

   }


   ::enum_display box::restored_display(::enum_display edisplay)
   {

      if (is_docking_display(edisplay) && (m_eflag & e_flag_docking_restores_normal))
      {

         return ::e_display_normal;

      }

      return edisplay;

   }


   bool box::load_window_display_and_layout(const ::string & strKey)
   {

      box_loading_scope loading(m_bLoadingPlacement);

      ::user::window_display_and_layout record;

      return begin_load(strKey, record) && apply_loaded_record(record);

   }


   bool box::apply_loaded_record(const ::user::window_display_and_layout & record)
   {

      auto edisplay = restored_display(record.m_edisplay);

      const bool bRestoreFamily = ((int) edisplay >= 1 && (int) edisplay <= 3) || ((int) edisplay >= 6 && (int) edisplay <= 8);

      if (!bRestoreFamily)
      {

         if (!is_docking_display(edisplay) || !place_from_record(record.m_rectangleSnapping))
         {

            return false;

         }

         request_display(edisplay);

         return true;

      }

      trace_information_format("user::box::load_window_display_and_layout %d", (int) edisplay);

      auto rectangle = record.m_rectangleNormal;

      if (edisplay == ::e_display_compact)
      {

         rectangle = record.m_rectangleCompact;

      }
      else if (edisplay == ::e_display_broad)
      {

         rectangle = record.m_rectangleBroad;

      }
      else
      {

         // Iconic, zoomed and full-screen records come back normal.
         edisplay = ::e_display_normal;

      }

      if (!place_from_record(rectangle))
      {

         return false;

      }

      request_display(edisplay);

      return true;

   }


   void box::fancy_good_restore(const ::user::window_display_and_layout & windowdisplayandlayout)
   {

      trace_information_format("FancyLoadWindowRectangle windowrectangle.m_rectangleNormal %s", ::windowing::xy_wh(windowdisplayandlayout.m_rectangleNormal).c_str());

      good_restore(nullptr, windowdisplayandlayout.m_rectangleNormal, true, ::user::activation(), box_zorder(), windowdisplayandlayout.m_edisplay);

   }


   bool box::FancyLoadWindowRectangle(const ::string & strKey, bool bRestoreRectangle, bool bUnminimize)
   {

      box_loading_scope loading(m_bLoadingPlacement);

      ::user::window_display_and_layout record;

      return begin_load(strKey, record) && apply_fancy_record(record, bRestoreRectangle, bUnminimize);

   }


   bool box::apply_fancy_record(const ::user::window_display_and_layout & record, bool bRestoreRectangle, bool bUnminimize)
   {

      auto edisplay = record.m_edisplay;

      if (edisplay == ::e_display_iconic && bUnminimize)
      {

         edisplay = record.m_edisplayPrevious;

      }

      edisplay = restored_display(edisplay);

      if (!bRestoreRectangle)
      {

         if (edisplay == ::e_display_zoomed || edisplay == ::e_display_full_screen || (edisplay == ::e_display_iconic && !bUnminimize))
         {

            request_display(edisplay);

            return true;

         }

         if (is_docking_display(edisplay))
         {

            if (!place_from_record(record.m_rectangleSnapping))
            {

               return false;

            }

            request_display(edisplay);

            return true;

         }

      }

      if (!is_rectangle_on_a_monitor(get_display(), record.m_rectangleNormal))
      {

         return false;

      }

      if (!(m_eflag & e_flag_creation_finished))
      {

         fancy_good_restore(record);

         return true;

      }

      // The box and a copy of the record: later changes to the box's record do not reach it.
      ::pointer < ::user::box > pbox(this);

      auto procedure = ::procedure_of([pbox, record]() { pbox->fancy_good_restore(record); });

      if (is_user_thread())
      {

         procedure();

      }
      else
      {

         post_to_user_thread(procedure);

      }

      return true;

   }


   void box::save_window_display_and_layout(const ::string & strKey)
   {

      if (!m_bSavePlacement || m_windowdisplayandlayout.m_edisplay == ::e_display_none)
      {

         return;

      }

      m_windowdisplayandlayoutStored = m_windowdisplayandlayout;

      ::memory memory;

      m_windowdisplayandlayoutStored.write(memory);

      if (!m_pwindowdataaccessor)
      {

         throw ::exception(::e_status(-2), "box::save_window_display_and_layout: no data store");

      }

      m_pwindowdataaccessor->data_save(strKey, memory);

   }


   ::string box::calculate_data_key(const ::string & strKey)
   {

      if (m_strDottedNamePrefix.is_empty())
      {

         m_strDottedNamePrefix = m_id.as_string();

      }

      return m_strDottedNamePrefix + "." + strKey;

   }


   void box::default_placement(bool bOnFound)
   {

      box_loading_scope loading(m_bLoadingPlacement);

      ::enum_display edisplay = ::e_display_normal;

      get_default_restore_display(edisplay);

      const bool bFound = good_restore(nullptr, {}, true, ::user::activation(0x10000), box_zorder(), edisplay) >= 0;

      if (bFound != bOnFound)
      {

         return;

      }

      set_need_layout(false);

      request_display(::e_display_normal);

   }


   bool box::restore_window_display_and_layout()
   {

      update_display_key();

      if (load_window_display_and_layout(calculate_data_key(get_window_display_and_layout_key())))
      {

         return true;

      }

      default_placement(true);

      return false;

   }


   bool box::fancy_restore_window_display_and_layout(bool bRestoreRectangle, bool bUnminimize)
   {

      update_display_key();

      if (FancyLoadWindowRectangle(calculate_data_key(get_window_display_and_layout_key()), bRestoreRectangle, bUnminimize))
      {

         return true;

      }

      // The layout and normal display follow a failed placement here, unlike the plain restore.
      default_placement(false);

      return false;

   }


   void box::defer_save_window_display_and_layout()
   {

      if (!should_save_window_display_and_layout() || m_layout.sketch().m_edisplay == ::e_display_none)
      {

         return;

      }

      update_display_key();

      save_window_display_and_layout(calculate_data_key(get_window_display_and_layout_key()));

   }


} // namespace user
