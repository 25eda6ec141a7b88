#include "veru/user/interaction/interaction.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/hyperlink/hyperlink.h"
#include "veru/hyperlink/web_link.h"
#include "veru/message/geometry_message.h"
#include "veru/message/key.h"
#include "veru/message/message_kind.h"
#include "veru/message/mouse.h"
#include "veru/message/particle_message.h"
#include "veru/message/simple_command.h"
#include "veru/message/window_message.h"
#include "veru/object/particle_primitive.h"
#include "veru/timer/timer.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"


namespace user
{


   namespace
   {


      short low_word(unsigned long long u) { return (short) (unsigned short) (u & 0xFFFF); }

      short high_word(unsigned long long u) { return (short) (unsigned short) ((u >> 16) & 0xFFFF); }

      unsigned int unsigned_low_word(unsigned long long u) { return (unsigned int) (u & 0xFFFF); }

      unsigned int unsigned_high_word(unsigned long long u) { return (unsigned int) ((u >> 16) & 0xFFFF); }


      // The shared part of a typed message: built for the element, routed through it.
      class typed_message_maker
      {
      public:


         ::user::interaction * m_pinteraction;
         ::windowing::window * m_pwindow;
         ::enum_message m_emessage;
         unsigned long long m_wparam;
         long long m_lparam;


         template < typename MESSAGE >
         ::pointer < MESSAGE > make() const
         {

            auto pmessage = ::pointer < MESSAGE >::adopt(new MESSAGE());

            pmessage->initialize(m_pinteraction);

            pmessage->m_pchannelRouting = m_pinteraction;

            pmessage->m_oswindow = ::is_set(m_pwindow) ? m_pwindow->native_handle() : nullptr;

            pmessage->m_pwindow = m_pwindow;

            pmessage->m_pinteraction = m_pinteraction;

            pmessage->m_emessage = m_emessage;

            pmessage->m_wparam = m_wparam;

            pmessage->m_lparam = m_lparam;

            return pmessage;

         }


      };


      ::pointer < ::message::message > make_mouse(const typed_message_maker & maker)
      {

         auto pmouse = maker.make < ::message::mouse >();

         pmouse->m_iKeyState = (int) (unsigned int) maker.m_wparam;

         pmouse->m_pointClient = { low_word((unsigned long long) maker.m_lparam), high_word((unsigned long long) maker.m_lparam) };

         pmouse->m_pointScreen = pmouse->m_pointClient;

         if (::is_set(maker.m_pwindow))
         {

            maker.m_pwindow->client_to_screen(pmouse->m_pointScreen);

         }

         return pmouse;

      }


      ::pointer < ::message::message > make_mouse_wheel(const typed_message_maker & maker)
      {

         auto pwheel = maker.make < ::message::mouse_wheel >();

         pwheel->m_iKeyState = (int) unsigned_low_word(maker.m_wparam);

         pwheel->m_iWheelDelta = high_word(maker.m_wparam);

         // The wheel message carries screen coordinates.
         pwheel->m_pointScreen = { low_word((unsigned long long) maker.m_lparam), high_word((unsigned long long) maker.m_lparam) };

         pwheel->m_pointClient = pwheel->m_pointScreen;

         maker.m_pinteraction->screen_to_client(pwheel->m_pointClient);

         return pwheel;

      }


      ::pointer < ::message::message > make_key(const typed_message_maker & maker)
      {

         auto pkey = maker.make < ::message::key >();

         auto uData = (unsigned long long) maker.m_lparam;

         pkey->m_iKeyCode = (unsigned int) maker.m_wparam;

         pkey->m_iVirtualKey = (int) (unsigned int) maker.m_wparam;

         pkey->m_iRepeatCount = (int) unsigned_low_word(uData);

         pkey->m_iKeyFlags = (int) unsigned_high_word(uData);

         pkey->m_iScanCode = (uData >> 16) & 0xFF;

         pkey->m_bExtendedKey = ((uData >> 24) & 1) != 0;

         return pkey;

      }


      ::pointer < ::message::message > make_scroll(const typed_message_maker & maker)
      {

         auto pscroll = maker.make < ::message::scroll >();

         pscroll->m_oswindowScrollBar = (unsigned long long) maker.m_lparam;

         pscroll->m_ecommand = (::enum_scroll_command) low_word(maker.m_wparam);

         pscroll->m_dPosition = (double) high_word(maker.m_wparam);

         return pscroll;

      }


      ::pointer < ::message::message > make_size(const typed_message_maker & maker)
      {

         auto psize = maker.make < ::message::size >();

         psize->m_nType = (unsigned int) maker.m_wparam;

         psize->m_size = { low_word((unsigned long long) maker.m_lparam), high_word((unsigned long long) maker.m_lparam) };

         return psize;

      }


      ::pointer < ::message::message > make_reposition(const typed_message_maker & maker)
      {

         auto preposition = maker.make < ::message::reposition >();

         preposition->m_pointPosition = { low_word((unsigned long long) maker.m_lparam), high_word((unsigned long long) maker.m_lparam) };

         return preposition;

      }


      ::pointer < ::message::message > make_activate(const typed_message_maker & maker)
      {

         auto pactivate = maker.make < ::message::activate >();

         pactivate->m_iActivation = (int) unsigned_low_word(maker.m_wparam);

         pactivate->m_bMinimized = unsigned_high_word(maker.m_wparam) != 0;

         if (maker.m_lparam != 0)
         {

            auto pwindowing = ::windowing::system_windowing();

            auto pwindowOther = ::is_set(pwindowing) ? pwindowing->window((void *) maker.m_lparam) : nullptr;

            pactivate->m_pinteractionOther = ::is_set(pwindowOther) ? pwindowOther->host_interaction() : nullptr;

         }

         return pactivate;

      }


      ::pointer < ::message::message > make_show_window(const typed_message_maker & maker)
      {

         auto pshowwindow = maker.make < ::message::show_window >();

         pshowwindow->m_bShow = maker.m_wparam != 0;

         pshowwindow->m_iStatus = (int) (unsigned int) (unsigned long long) maker.m_lparam;

         return pshowwindow;

      }


   } // namespace


   ::pointer < ::message::message > interaction::message_from_os_message(::enum_message emessage, unsigned long long wparam, long long & lparam, int iPrototype)
   {

      if (iPrototype == 0)
      {

         iPrototype = ::message_kind(emessage);

      }

      const typed_message_maker maker{ this, windowing_window(), emessage, wparam, lparam };

      switch (iPrototype)
      {
      case ::e_message_kind_plain:
         return maker.make < ::user::message >();
      case ::e_message_kind_mouse:
         return make_mouse(maker);
      case ::e_message_kind_scroll:
         return make_scroll(maker);
      case ::e_message_kind_size:
         return make_size(maker);
      case ::e_message_kind_reposition:
         return make_reposition(maker);
      case ::e_message_kind_create:
         return maker.make < ::message::create >();
      case ::e_message_kind_activate:
         return make_activate(maker);
      case ::e_message_kind_non_client_activate:
      {
         auto pncactivate = maker.make < ::message::nc_activate >();
         pncactivate->m_bActive = wparam != 0;
         return pncactivate;
      }
      case ::e_message_kind_mouse_activate:
         return maker.make < ::message::mouse_activate >();
      case ::e_message_kind_erase_background:
         return maker.make < ::message::erase_bkgnd >();
      case ::e_message_kind_show_window:
         return make_show_window(maker);
      case ::e_message_kind_set_cursor:
         return maker.make < ::message::set_cursor >();
      case ::e_message_kind_timer:
      {
         auto ptimer = maker.make < ::message::timer >();
         ptimer->m_iTimer = (int) (unsigned int) wparam;
         return ptimer;
      }
      case ::e_message_kind_mouse_wheel:
         return make_mouse_wheel(maker);
      case ::e_message_kind_enable:
         return maker.make < ::message::enable >();
      case ::e_message_kind_hit_test:
      {
         auto phittest = maker.make < ::message::nc_hit_test >();
         phittest->m_pointHit = { low_word((unsigned long long) lparam), high_word((unsigned long long) lparam) };
         return phittest;
      }
      case ::e_message_kind_key:
         return make_key(maker);
      case ::e_message_kind_kill_focus:
      {
         auto pkillfocus = maker.make < ::message::kill_keyboard_focus >();
         pkillfocus->m_oswindowNew = wparam;
         return pkillfocus;
      }
      case ::e_message_kind_set_focus:
         return maker.make < ::message::set_keyboard_focus >();
      case ::e_message_kind_window_position:
      {
         auto pwindowpos = maker.make < ::message::window_pos >();
         pwindowpos->m_pWindowPos = (void *) lparam;
         return pwindowpos;
      }
      case ::e_message_kind_calc_size:
      {
         auto pcalcsize = maker.make < ::message::nc_calc_size >();
         pcalcsize->m_pNcCalcSizeParams = (void *) lparam;
         return pcalcsize;
      }
      case ::e_message_kind_private_8811:
      {
         // The parameter names the carried object in the window's table; never a pointer.
         auto pparticlemessage = maker.make < ::message::particle >();
         pparticlemessage->m_pparticle = take_lparam_particle(lparam);
         pparticlemessage->m_lparam = 0;
         return pparticlemessage;
      }
      default:
         return ::channel::create_message(emessage, wparam, lparam, iPrototype);
      }

   }


   ::pointer < ::message::message > interaction::create_message(::enum_message emessage, unsigned long long wparam, const long long & lparam, int iKind)
   {

      auto lparamCopy = lparam;

      return message_from_os_message(emessage, wparam, lparamCopy, iKind);

   }


   ::pointer < ::particle > interaction::take_lparam_particle(long long & lparam)
   {

      auto iToken = lparam;

      lparam = 0;

      auto pwindow = windowing_window();

      if (::is_null(pwindow) || iToken == 0)
      {

         return {};

      }

      return pwindow->m_postedtokentable.take(iToken);

   }


   void interaction::release_lparam_particle(long long & lparam)
   {

      take_lparam_particle(lparam);

   }


   long long interaction::call_message_handler(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      auto pmessage = message_from_os_message(emessage, wparam, lparam, 0);

      pmessage->m_pchannelRouting = this;

      message_handler(pmessage);

      return pmessage->m_lresult;

   }


   long long interaction::route_through_channel(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      auto pmessage = message_from_os_message(emessage, wparam, lparam, 0);

      pmessage->m_pchannelRouting = this;

      ::channel::route_message(pmessage);

      return pmessage->m_lresult;

   }


   long long interaction::send_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 &)
   {

      auto presult = ::pointer < ::particle_primitive < long long > >::adopt(new ::particle_primitive < long long >());

      ::pointer < ::user::interaction > pinteraction(this);

      auto procedure = ::procedure_of([pinteraction, presult, emessage, wparam, lparam]()
      {

         try
         {

            presult->m_value = pinteraction->call_message_handler(emessage, wparam, lparam);

         }
         catch (...)
         {

            presult->m_value = -1;

         }

      });

      auto pwindow = windowing_window();

      // Without a window the handlers run on the calling thread, as a send without a user
      // thread does.
      if (::is_null(pwindow))
      {

         procedure();

      }
      else
      {

         pwindow->call_by_kind(::windowing::e_window_route_send, procedure);

      }

      return presult->m_value;

   }


   long long interaction::send_message(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return 0;

      }

      ::pointer < ::user::interaction > pinteraction(this);

      ::pointer < ::message::message > pmessageHold(pmessage);

      send_to_user_thread(::procedure_of([pinteraction, pmessageHold]()
      {

         pinteraction->message_handler(pmessageHold);

      }));

      return pmessage->m_lresult;

   }


   void interaction::post_message(::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      if (::is_null(windowing_window()))
      {

         throw ::exception(::e_status(-2), "post_message: the element has no window");

      }

      ::pointer < ::user::interaction > pinteraction(this);

      post_to_user_thread(::procedure_of([pinteraction, emessage, wparam, lparam]()
      {

         pinteraction->route_message(emessage, wparam, lparam, {});

      }));

   }


   void interaction::post_message(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      if (pmessage->m_emessage == ::e_message_key_down)
      {

         trace_information_format("::user::interaction::post e_message_key_down");

      }

      pmessage->m_pchannelRouting = this;

      ::pointer < ::user::interaction > pinteraction(this);

      ::pointer < ::message::message > pmessageHold(pmessage);

      auto procedure = ::procedure_of([pinteraction, pmessageHold]()
      {

         pinteraction->message_handler(pmessageHold);

      });

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         post_to_user_thread(procedure);

         return;

      }

      pwindow->call_by_kind(::windowing::e_window_route_post, procedure);

   }


   long long interaction::route_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 &)
   {

      return call_message_handler(emessage, wparam, lparam);

   }


   long long interaction::message_handler_entry(::message::message * pmessage)
   {

      message_handler(pmessage);

      return pmessage->m_lresult;

   }


   namespace
   {


      // Mouse messages that go to the mouse router; the right and middle double clicks go
      // through the handler tables.
      bool is_routed_mouse_message(::enum_message emessage)
      {

         switch (emessage)
         {
         case ::e_message_mouse_move:
         case ::e_message_left_button_down:
         case ::e_message_left_button_up:
         case ::e_message_left_button_double_click:
         case ::e_message_right_button_down:
         case ::e_message_right_button_up:
         case ::e_message_middle_button_down:
         case ::e_message_middle_button_up:
         case ::e_message_mouse_wheel:
            return true;
         default:
            return false;
         }

      }


      void trace_carried_message(::user::interaction * pinteraction, ::message::message * pmessageCarried)
      {

         if (pmessageCarried->m_emessage == ::e_message_scroll_y)
         {

            pinteraction->trace_information_format("e_message_scroll_y");

         }
         else if (pmessageCarried->m_emessage == ::e_message_text_composition)
         {

            pinteraction->trace_information_format("message text composition");

         }

      }


   } // namespace


   void interaction::message_handler(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      if (pmessage->m_emessage == ::e_message_private_8811)
      {

         auto pparticlemessage = dynamic_cast < ::message::particle * >(pmessage);

         auto pmessageCarried = ::is_set(pparticlemessage) ? dynamic_cast < ::message::message * >(pparticlemessage->m_pparticle.m_p) : nullptr;

         if (::is_set(pmessageCarried))
         {

            trace_carried_message(this, pmessageCarried);

            message_handler(pmessageCarried);

         }

         return;

      }

      if (m_eflag & e_flag_parent_link_only)
      {

         auto pwindow = windowing_window();

         if (::is_set(pwindow))
         {

            pwindow->message_handler(pmessage);

         }

         return;

      }

      bool bKeyboardMessage = false;

      ::message::key * pkey = nullptr;

      if (pre_message_handler(pmessage, bKeyboardMessage, pkey))
      {

         trace_information_format("returning on pre_message_handler");

         return;

      }

      if (pmessage->m_emessage == ::e_message_left_button_down)
      {

         trace_information_format("user::interaction::message_handler ::e_message_left_button_down");

      }
      else if (pmessage->m_emessage == ::e_message_left_button_up)
      {

         trace_information_format("user::interaction::message_handler ::e_message_left_button_up");

      }

      pmessage->m_lresult = 0;

      if (pmessage->m_emessage == ::e_message_mouse_leave)
      {

         auto pwindow = windowing_window();

         if (::is_set(pwindow) && pwindow->m_pinteractionHost == this)
         {

            pwindow->mouse_leave_step();

         }

      }

      if (is_routed_mouse_message(pmessage->m_emessage))
      {

         auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

         if (::is_set(pmouse))
         {

            on_mouse_message(pmouse);

         }

         return;

      }

      if (!bKeyboardMessage)
      {

         if (pmessage->m_emessage == ::e_message_topic)
         {

            auto ptopic = dynamic_cast < ::topic * >(take_lparam_particle(pmessage->m_lparam).m_p);

            if (::is_set(ptopic))
            {

               handle_topic(ptopic, nullptr);

            }

            return;

         }

         ::channel::route_message(pmessage);

      }
      else
      {

         // The input method's messages carry no key object; they go where typing goes, so
         // that the focus element's input-method client hears them.
         if (::is_null(pkey))
         {

            route_target_of_key(nullptr)->::channel::route_message(pmessage);

            return;

         }

         trace_information_format("key message");

         auto puserinteractionTarget = route_target_of_key(pkey);

         puserinteractionTarget->::channel::route_message(pmessage);

      }

      if (!pmessage->m_bHandled)
      {

         on_unhandled_message(pmessage);

      }

   }


   bool interaction::accepts_routed_message()
   {

      return !(m_eflag & e_flag_parent_link_only);

   }


   ::user::interaction * interaction::route_target_of_key(::message::key *)
   {

      auto pwindow = windowing_window();

      auto puserinteractionFocus = ::is_set(pwindow) ? pwindow->get_keyboard_focus() : nullptr;

      if (::is_null(puserinteractionFocus))
      {

         return this;

      }

      trace_information_format("key message control with keyboard focus : %s", puserinteractionFocus->type_name());

      return puserinteractionFocus;

   }


   void interaction::on_unhandled_message(::message::message *)
   {

   }


   void interaction::pre_translate_message(::message::message * pmessage)
   {

      if (m_iMoveSizeState == 1 || m_iMoveSizeState == 2)
      {

         trace_information_format(m_iMoveSizeState == 1 ? "moving: skip walk pre translate tree" : "sizing: skip walk pre translate tree");

      }
      else
      {

         pre_translate_relay(pmessage, nullptr);

         if (pmessage->m_bHandled)
         {

            return;

         }

      }

      message_handler(pmessage);

   }


   ::pointer_array < ::user::interaction > interaction::child_interactions()
   {

      ::pointer_array < ::user::interaction > interactiona;

      ::user::host_window_lock lock(this);

      // The array itself, not the sibling walk: that looks each child up again.
      if (auto pchildren = m_pinteractionaChild.m_p)
      {

         for (auto & pchild : *pchildren)
         {

            if (auto puserinteractionChild = dynamic_cast < ::user::interaction * >(pchild.m_p))
            {

               interactiona.add(puserinteractionChild);

            }

         }

      }

      return interactiona;

   }


   void interaction::send_to_children(::enum_message emessage, unsigned long long wparam, long long lparam, bool bDescendants, bool bSecond)
   {

      for (auto & pchild : child_interactions())
      {

         try
         {

            pchild->send_message(emessage, wparam, lparam, {});

         }
         catch (...)
         {

         }

         if (!bDescendants)
         {

            continue;

         }

         try
         {

            pchild->send_to_children(emessage, wparam, lparam, true, bSecond);

         }
         catch (...)
         {

         }

      }

   }


   void interaction::for_each_child_notify(::message::message * pmessage)
   {

      for (auto & pchild : child_interactions())
      {

         try
         {

            pchild->for_each_child_notify(pmessage);

         }
         catch (...)
         {

         }

      }

   }


   void interaction::on_message_topic(::message::message * pmessage)
   {

      auto pparticle = take_lparam_particle(pmessage->m_lparam);

      auto ptopic = dynamic_cast < ::topic * >(pparticle.m_p);

      if (::is_set(ptopic) && pmessage->m_wparam == 0)
      {

         deliver_topic(ptopic, nullptr);

      }

   }


   void interaction::on_message_text_composition(::message::message * pmessage)
   {

      // Only a key message carries composed text; anything else under this id is not ours.
      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey))
      {

         return;

      }

      on_text_composition(pkey->m_strText);

      pmessage->m_bHandled = true;

   }


   void interaction::on_message_simple_command(::message::message * pmessage)
   {

      on_simple_command(dynamic_cast < ::message::simple_command * >(pmessage));

   }


   void interaction::open_hyperlink(const ::string & strLink, const ::string & strText)
   {

      if (!::is_web_link(strLink) && !::is_mail_link(strLink))
      {

         trace_warning_format("open_hyperlink: not a web or mail link, not opened");

         return;

      }

      auto phyperlink = ::pointer < ::hyperlink >::adopt(new ::hyperlink());

      phyperlink->initialize(this);

      phyperlink->m_strLink = strLink;

      phyperlink->m_strProfile = strText;

      phyperlink->run();

   }


   bool interaction::set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic)
   {

      // Not once the element's destruction has begun.
      if (::memory_quantum::has_flag(::e_flag_finalize_if_flagged))
      {

         return false;

      }

      return ::veru::user::interaction::set_timer(uTimer, timePeriod, procedure, bPeriodic);

   }


   void interaction::on_timer(::timer * ptimer)
   {

      constexpr unsigned long long DEFERRED_PLACEMENT_TIMER = 10042;

      if (::is_null(ptimer) || ptimer->m_uTimer != DEFERRED_PLACEMENT_TIMER)
      {

         return;

      }

      // Held: the timer fires on its own thread while the element's destroy may let go of the
      // window.
      auto puserinteractionTop = get_top_level();

      auto pwindow = ::is_set(puserinteractionTop) ? puserinteractionTop->held_native_window() : nullptr;

      if (pwindow)
      {

         pwindow->on_configure_timer();

      }

      kill_timer(DEFERRED_PLACEMENT_TIMER);

   }


} // namespace user
