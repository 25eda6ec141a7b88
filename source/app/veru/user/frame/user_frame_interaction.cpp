#include "veru/user/frame/user_frame_interaction.h"

#include "veru/appearance/appearance.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/message/key.h"
#include "veru/message/message.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/signal/signal.h"
#include "veru/task_pool/task_pool.h"
#include "veru/user/input/key_state.h"
#include "veru/windowing/window.h"

#include <climits>


namespace
{


   constexpr long long g_iTopicAppearance = 0x10006D;
   constexpr long long g_iTopicAppearanceChange = 0x10008C;
   constexpr ::enum_message g_emessageTryCloseApplication = (::enum_message) 0x85A4;


   struct frame_schema { const char * m_pszName; int m_iSchema; };


   // Matched exactly, in this order.
   constexpr frame_schema g_frameschemaa[] =
   {
      { "TranslucidLightBlue", 7 },
      { "DarkRed", 4 },
      { "TranslucidLightGreen", 8 },
      { "TranslucidWarmGray", 9 },
      { "TranslucidWarmLiteGray", 10 },
      { "DarkWarmBlue", 11 },
      { "WarmGray", 9 },
      { "BlueRedPurple", 5 },
      { "RedOrange", 3 },
      { "LightBlue", 0 },
      { "BlackBorder", 1 },
      { "LightGreen", 2 },
      { "EveningSun", 6 },
      { "BlackPiano", 12 },
   };


   // Shared with the control styles; nothing in the framework changes it.
   int g_iDefaultFrameValue = 0;


   // A frame placed at the coordinate end keeps its size: its far edge would pass the end, so
   // the pair moves back until the rectangle holds it.
   void fit_edges(long long & llNear, long long & llFar)
   {

      if (llFar > INT_MAX)
      {

         llNear -= llFar - INT_MAX;

         llFar = INT_MAX;

      }
      else if (llFar < INT_MIN)
      {

         llNear += INT_MIN - llFar;

         llFar = INT_MIN;

      }

   }


   bool is_frame_topic(::topic * ptopic, long long iId)
   {

      return ptopic->m_atom.is_integer() && ptopic->m_atom.m_iId == iId;

   }


} // namespace


namespace user
{


   frame_interaction::frame_interaction()
   {

      m_flagsFrame &= (unsigned char) ~0xF;

   }


   frame_interaction::~frame_interaction() = default;


   void frame_interaction::set_frame_text(const ::string & strText)
   {

      m_strFrameText = strText;

   }


   ::string frame_interaction::get_frame_text()
   {

      return m_strFrameText;

   }


   bool frame_interaction::is_translucid_schema(int iSchema)
   {

      return iSchema >= 7 && iSchema <= 10;

   }


   int frame_interaction::get_schema_id(const ::string & strSchema)
   {

      for (auto & frameschema : g_frameschemaa)
      {

         if (strSchema == frameschema.m_pszName)
         {

            return frameschema.m_iSchema;

         }

      }

      return 0;

   }


   long long frame_interaction::get_schema_style()
   {

      auto pappearance = get_appearance();

      return ::is_set(pappearance) ? pappearance->get_schema_style(m_iSchema) : 0;

   }


   void frame_interaction::set_schema(const ::string & strSchema)
   {

      m_strSchema = strSchema;

      set_schema_id(get_schema_id(strSchema));

   }


   void frame_interaction::set_schema_id(int iSchema)
   {

      m_iSchema = iSchema;

   }


   void frame_interaction::on_appearance_topic()
   {

   }


   int frame_interaction::get_default_frame_value()
   {

      return g_iDefaultFrameValue;

   }


   void frame_interaction::restore_frame_display_and_layout()
   {

      restore_window_display_and_layout();

   }


   void frame_interaction::initial_frame_display()
   {

      trace_information_format("frame_interaction::initial_frame_display");

      const ::user::activation activation(0x10000);

      const auto edisplay = m_layout.sketch().m_edisplay;

      if (((int) edisplay > 0 && edisplay != ::e_display_iconic) || edisplay == ::e_display_undefined)
      {

         set_activation(::user::e_layout_sketch, activation);

      }
      else
      {

         display_normal(::e_display_normal, activation);

      }

      set_need_redraw({}, nullptr, {}, false);

      post_redraw(true);

   }


   ::size_i32 frame_interaction::get_window_minimum_size()
   {

      if (m_sizeMinimum.cx > 0 && m_sizeMinimum.cy > 0)
      {

         return m_sizeMinimum;

      }

      if (m_layout.sketch().m_edisplay == ::e_display_minimal)
      {

         return { 8, 8 };

      }

      return { 300, 300 };

   }


   void frame_interaction::set_frame_style_bits()
   {

      ::veru::user::frame_interaction::m_uFrameFlags |= ::e_frame_minimize_box | ::e_frame_maximize_box | ::e_frame_size_box;

   }


   bool frame_interaction::is_frame_window()
   {

      return true;

   }


   void frame_interaction::install_message_routing(::channel * pchannel)
   {

      ::user::box::install_message_routing(pchannel);

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_command_handler("try_close_application", ::message::dispatcher(this, &frame_interaction::on_try_close_application));

      pchannel->add_message_handler(g_emessageTryCloseApplication, ::message::dispatcher(this, &frame_interaction::on_try_close_application));

      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &frame_interaction::on_frame_key_down));

      // The system's appearance change reaches handle_topic, which redraws the frame.
      if (auto pmanager = dynamic_cast < ::manager * >(::platform::current_system()))
      {

         pmanager->get_signal_default(::atom(1, g_iTopicAppearanceChange))->add_subscriber(this);

      }

   }


   void frame_interaction::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (::is_set(ptopic) && is_frame_topic(ptopic, g_iTopicAppearance))
      {

         on_appearance_topic();

         return;

      }

      if (::is_set(ptopic) && is_frame_topic(ptopic, g_iTopicAppearanceChange))
      {

         set_need_redraw({}, nullptr, {}, false);

         post_redraw(true);

         return;

      }

      ::user::box::handle_topic(ptopic, phandlercontext);

   }


   bool frame_interaction::has_native_frame()
   {

      return true;

   }


   void frame_interaction::create_window()
   {

      trace_information_format("interaction::create_host(1)");

      if ((m_eflag & e_flag_created) || m_pwindow)
      {

         throw ::exception(::e_status(-2), "frame_interaction::create_window: the window already exists");

      }

      trace_information_format("interaction::create_host(2)");

      // A windowing may have a window standing for the application; the Win32 one has none.
      auto pwindowHost = dynamic_cast < ::windowing::window * >(windowing_host_window());

      ::user::interaction * pinteractionHost = ::is_set(pwindowHost) ? pwindowHost->host_interaction() : nullptr;

      trace_information_format("interaction::create_host(3)");

      m_eflag |= e_flag_parent_link_only;

      m_bFrameWindow = has_native_frame();

      if (::is_set(pinteractionHost) && pinteractionHost != this)
      {

         trace_information_format("interaction::create_host(3A)");

         set_parent(pinteractionHost);

         return;

      }

      trace_information_format("interaction::create_host(4)");

      trace_information_format("interaction::create_host(5)");

      auto & stateSketch = m_layout.sketch();

      long long llLeft = stateSketch.m_point.x;
      long long llRight = llLeft + stateSketch.m_size.cx;
      long long llTop = stateSketch.m_point.y;
      long long llBottom = llTop + stateSketch.m_size.cy;

      fit_edges(llLeft, llRight);
      fit_edges(llTop, llBottom);

      const ::rectangle_i32 rectangle{ (int) llLeft, (int) llTop, (int) llRight, (int) llBottom };

      if (!create_host_window(rectangle))
      {

         throw ::exception(::e_status(-2), "frame_interaction::create_window: no native window");

      }

   }


   void frame_interaction::on_try_close_application(::message::message * pmessage)
   {

      if (::is_set(get_parent()))
      {

         return;

      }

      if (::is_set(m_pcontext))
      {

         m_pcontext->try_close_application();

      }

      pmessage->m_bHandled = true;

   }


   bool frame_interaction::close_on_command_q(long long iKey, bool bCommandDown)
   {

      if (iKey != ::user::e_key_q || !bCommandDown || ::is_set(get_parent()))
      {

         return false;

      }

      // Straight to the close handler on the user thread: a frame's own messages go to its
      // native window, which has none for the close.
      ::pointer < ::user::frame_interaction > pframe(this);

      post_to_user_thread(::procedure_of([pframe]()
      {

         auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_close));

         pframe->on_message_close_handler(pmessage);

      }));

      return true;

   }


   void frame_interaction::on_frame_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey))
      {

         return;

      }

      auto pkeystate = get_key_state();

      if (close_on_command_q((long long) pkey->m_ekey, ::is_set(pkeystate) && pkeystate->is_key_pressed(::user::e_key_command)))
      {

         pmessage->m_bHandled = true;

      }

   }


   bool frame_interaction::on_message_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText)
   {

      if (close_on_command_q(iKey, (iModifiers & (long long) ::user::e_key_command) != 0))
      {

         return true;

      }

      return ::user::box::on_message_key_down(iKey, iScanCode, iModifiers, strText);

   }


} // namespace user
