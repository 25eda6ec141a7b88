#pragma once


#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"
#include "veru/nanoui/window.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <string>
#include <vector>


namespace nanoui_test
{


   // A widget that writes what reaches it into a shared log, and may take button presses.
   class logging_widget :
      public ::nanoui::Widget
   {
   public:


      std::vector < std::string > * m_plog;
      std::string m_strName;
      bool m_bTakesButtons = true;


      logging_widget(::nanoui::Widget * pparent, std::vector < std::string > * plog, const std::string & strName, const ::rectangle_type < int > & rectangle) :
         ::nanoui::Widget(pparent),
         m_plog(plog),
         m_strName(strName)
      {
         m_point = { rectangle.left, rectangle.top };
         m_size = { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };
      }


      void log(const std::string & str) { m_plog->push_back(m_strName + " " + str); }


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override
      {
         log(std::string(bDown ? "down " : "up ") + std::to_string(point.x) + "," + std::to_string(point.y));
         ::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);
         return m_bTakesButtons;
      }

      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & size, bool b, long long i) override
      {
         log("motion");
         return ::nanoui::Widget::mouse_motion_event(point, size, b, i);
      }

      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long i) override
      {
         log(bEnter ? "enter" : "leave");
         return ::nanoui::Widget::mouse_enter_event(point, bEnter, i);
      }

      bool focus_event(bool bFocused) override
      {
         log(bFocused ? "focus" : "blur");
         return false;
      }

      bool keyboard_event(long long, long long, int, long long, const ::string &) override
      {
         log("key");
         return false;
      }

      bool keyboard_character_event(unsigned int) override
      {
         log("character");
         return false;
      }


   };


   // A screen whose clock the test sets.
   class clocked_screen :
      public ::nanoui::Screen
   {
   public:


      ::veru::time m_timeNow{ 1000, 0 };


      using ::nanoui::Screen::Screen;


      ::veru::time current_time() override { return m_timeNow; }


   };


   // The host's own window, as the program's hosts have: widgets capture the mouse through it.
   class host_window
   {
   public:


      ::user::interaction * m_phost;
      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());


      explicit host_window(::user::interaction * phost) :
         m_phost(phost)
      {

         m_pwindow->m_pinteractionHost = phost;
         m_phost->m_pwindow = m_pwindow;

      }


      ~host_window()
      {

         m_pwindow->m_puserinteractionMouseCapture.release();
         m_pwindow->m_interactionaMouseLeave.clear();
         m_phost->m_pwindow.release();
         m_pwindow->m_pinteractionHost = nullptr;

      }


      bool holds_capture() { return m_pwindow->m_puserinteractionMouseCapture.m_p == m_phost; }


   };


   class fixture
   {
   public:


      std::vector < std::string > m_log;
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::nanoui_test::host_window m_hostwindow{ m_phost };
      ::pointer < clocked_screen > m_pscreen;


      fixture()
      {

         m_phost->m_sizeClient = { 400, 300 };
         m_pscreen = ::pointer < clocked_screen >::adopt(new clocked_screen(m_phost.get(), { 400, 300 }));
         m_phost->set_appearance(m_pscreen.get());

      }


      ~fixture()
      {

         m_pscreen->dispose();
         // The element and its delegate hold each other.
         m_phost->m_pappearance.release();

      }


      bool holds_capture() { return m_hostwindow.holds_capture(); }


      ::pointer < logging_widget > add(::nanoui::Widget * pparent, const std::string & strName, const ::rectangle_type < int > & rectangle)
      {

         return ::pointer < logging_widget >::adopt(new logging_widget(pparent, &m_log, strName, rectangle));

      }


   };


} // namespace nanoui_test
