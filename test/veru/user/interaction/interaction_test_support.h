#pragma once


#include "../../factory/trace_recorder.h"
#include "../../task/task_test_support.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/message/message.h"
#include "veru/message/mouse.h"
#include "veru/user/interaction/interaction.h"
#include "veru/platform/system.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_display.h"
#include "veru/windowing/windowing_service.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>


namespace interaction_test
{


   // The native window of a test tree: no operating system behind it. Its routes run inline,
   // or on the test's user thread when one is set; its own message handler only records.
   class fake_window :
      public ::windowing::window
   {
   public:


      std::vector < ::enum_message > m_emessageaWindow;
      ::point_i32 m_pointClientOrigin;


      void message_handler(::message::message * pmessage) override
      {

         m_emessageaWindow.push_back(pmessage->m_emessage);

         pmessage->m_bHandled = true;

      }


      void * native_handle() override { return (void *) (long long) 0x4242; }

      ::point_i32 client_screen_origin() override { return m_pointClientOrigin; }


   };


   // An element that records what reaches it.
   class test_element :
      public ::factory_test::trace_recorder < ::user::interaction >
   {
   public:


      bool m_bTakesFocus = false;
      std::vector < std::string > m_straLog;
      std::vector < ::enum_message > m_emessageaMouse;
      std::vector < ::enum_message > m_emessageaUnhandled;
      std::vector < std::string > m_straComposition;


      bool takes_focus_on_click() override { return m_bTakesFocus; }

      void on_mouse_message(::message::mouse * pmouse) override { m_emessageaMouse.push_back(pmouse->m_emessage); }

      void on_unhandled_message(::message::message * pmessage) override { m_emessageaUnhandled.push_back(pmessage->m_emessage); }

      void on_text_composition(const ::string & strText) override { m_straComposition.push_back(strText.c_str()); }


      std::string id_text() { return m_id.as_string().c_str(); }

      // How often the text was traced, at any level.
      long long traced(const std::string & strText) const
      {

         long long iCount = 0;

         for (auto & str : m_straTrace)
         {

            iCount += str.substr(str.find(' ') + 1) == strText;

         }

         return iCount;

      }


   };


   template < typename ELEMENT = test_element >
   ::pointer < ELEMENT > new_element(const char * pszId = nullptr)
   {

      auto pelement = ::pointer < ELEMENT >::adopt(new ELEMENT());

      if (pszId)
      {

         pelement->m_id = ::atom(pszId);

      }

      pelement->on_initialize(0, 0, 0);

      return pelement;

   }


   // The status of the exception the call throws; 0 when it throws none.
   inline long long status_of(const std::function < void() > & function)
   {

      try
      {

         function();

      }
      catch (const ::exception & exception)
      {

         return exception.m_estatus.as_i64();

      }

      return 0;

   }


   // The element becomes a top-level element with a window of its own.
   inline ::pointer < fake_window > give_window(::user::interaction * pinteraction)
   {

      auto pwindow = ::pointer < fake_window >::adopt(new fake_window());

      pwindow->m_pinteractionHost = pinteraction;

      pinteraction->m_pwindow = pwindow;

      return pwindow;

   }


   // The window lets go of the elements it holds for the mouse, so that they and the window
   // do not keep each other past the test.
   inline void forget_mouse(::windowing::window * pwindow)
   {

      pwindow->m_puserinteractionMouseCapture.release();

      pwindow->m_puserinteractionLButtonDown.release();

      pwindow->m_pitemLButtonDown.release();

      pwindow->m_interactionaMouseLeave.clear();

   }


   // Whether the element holds its window's mouse capture.
   inline bool holds_capture(::user::interaction * pinteraction)
   {

      auto pwindow = pinteraction->windowing_window();

      return ::is_set(pwindow) && pwindow->m_puserinteractionMouseCapture.m_p == pinteraction;

   }


   // Parents and children hold each other: the tree is taken apart from the leaves up.
   inline void release_tree(::user::interaction * pinteraction)
   {

      ::pointer_array < ::user::interaction > interactionaChild;

      for (auto p = pinteraction->first_child(); ::is_set(p); p = pinteraction->next_sibling(p))
      {

         interactionaChild.add(dynamic_cast < ::user::interaction * >(p));

      }

      for (auto & pchild : interactionaChild)
      {

         release_tree(pchild);

      }

      pinteraction->finalize();

   }


   // A looping task that stands for a window's user thread.
   class user_thread_scope
   {
   public:


      ::pointer < ::task_test::worker > m_ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(true));


      explicit user_thread_scope(::windowing::window * pwindow)
      {

         m_ptask->create_thread(false, {});

         pwindow->m_puserthread = m_ptask;

         // Inside the loop once a posted procedure has run.
         std::atomic < bool > bRan{ false };

         m_ptask->post_procedure(::task_test::make_procedure([&bRan]() { bRan = true; }));

         while (!bRan)
         {

            ::sleep({ 0, 1'000'000 });

         }

      }


      ~user_thread_scope()
      {

         m_ptask->request_finish();

         ::task_test::wait_thread_end(m_ptask);

      }


      // Runs the callable on the user thread and waits for it.
      template < typename CALLABLE >
      void run(CALLABLE callable)
      {

         m_ptask->_send(::task_test::make_procedure(callable), nullptr, 0);

      }


   };



   // A display with the monitors a test gives it: the platform hooks answer from the lists, the
   // work areas default to the monitors themselves.
   class monitor_display :
      public ::factory_test::trace_recorder < ::windowing::display >
   {
   public:


      std::vector < ::rectangle_i32 > m_rectangleaMonitor;
      std::vector < ::rectangle_i32 > m_rectangleaWorkspace;
      ::point_i32 m_pointPointer{};
      bool m_bPointerReadable = true;
      double m_dZoningDistance = 10.0;
      ::size_i32 m_sizeMinimumWindow{ 136, 39 };


      long long get_monitor_count() override { return (long long) m_rectangleaMonitor.size(); }


      bool _get_monitor_rectangle(long long iMonitor, ::rectangle_i32 & rectangle) override
      {

         if (iMonitor < 0 || iMonitor >= get_monitor_count())
         {

            return false;

         }

         rectangle = m_rectangleaMonitor[(size_t) iMonitor];

         return true;

      }


      bool _get_workspace_rectangle(long long iMonitor, ::rectangle_i32 & rectangle) override
      {

         if (iMonitor < 0 || iMonitor >= get_monitor_count())
         {

            return false;

         }

         rectangle = (size_t) iMonitor < m_rectangleaWorkspace.size() ? m_rectangleaWorkspace[(size_t) iMonitor] : m_rectangleaMonitor[(size_t) iMonitor];

         return true;

      }


      bool is_absolute_pointer_position_readily_gettable() override { return m_bPointerReadable; }
      ::point_i32 _get_cursor_position() override { return m_pointPointer; }
      double get_zoning_distance() override { return m_dZoningDistance; }
      ::size_i32 get_default_minimum_window_size() override { return m_sizeMinimumWindow; }


   };


   // A system whose windowing shows the given monitors, for as long as the scope lives.
   class screen_scope
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::windowing::windowing > m_pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());
      ::pointer < monitor_display > m_pdisplay = ::pointer < monitor_display >::adopt(new monitor_display());


      explicit screen_scope(std::vector < ::rectangle_i32 > rectangleaMonitor = { { 0, 0, 1920, 1080 } })
      {

         m_pdisplay->m_rectangleaMonitor = std::move(rectangleaMonitor);

         m_psystem->m_pfactoryProcess->add_factory_item < ::windowing::monitor, ::windowing::monitor >();

         m_pwindowing->m_pdisplay = m_pdisplay;

         m_psystem->m_pwindowing = m_pwindowing;

      }


      ~screen_scope()
      {

         m_psystem->m_pwindowing.release();

         m_pwindowing->m_pdisplay.release();

         m_pwindowing->finalize();

      }


   };


   // A system whose windowing makes cursor objects, for as long as the scope lives.
   class cursor_scope :
      public screen_scope
   {
   public:


      cursor_scope()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::windowing::cursor, ::windowing::cursor >();

      }


   };


   // The kind of the cursor the message carries; -1 when it carries none.
   inline int cursor_kind(::message::mouse * pmouse)
   {

      return pmouse->m_pcursor ? (int) pmouse->m_pcursor->m_ecursor : -1;

   }


} // namespace interaction_test
