#include "veru/user/frame/main_window.h"

#include "veru/message/message.h"
#include "veru/handler/request.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/system.h"
#include "veru/user/interaction/veru_tool.h"
#include "veru/windowing/window.h"


namespace
{


   // The caption buttons: their element and item type.
   struct main_window_button { long long m_iElement; long long m_iItemType; };


   constexpr main_window_button g_mainwindowbuttona[] =
   {
      { 0x4000002D, 0x40000023 },
      { 0x4000003B, 0x40000025 },
      { 0x4000003D, 0x40000026 },
   };


   constexpr int g_iCaptionButtonDragMode = 1;


   bool main_window_checks_minimum(::enum_display edisplay)
   {

      switch (edisplay)
      {
      case ::e_display_normal:
      case ::e_display_compact:
      case ::e_display_broad:
      case ::e_display_minimal:
      case ::e_display_fixed_size:
      case ::e_display_center:
         return true;
      default:
         return false;
      }

   }


   bool main_window_is_empty_ratio(const ::rectangle_type < double > & r)
   {

      const bool bAllZero = r.left == 0.0 && r.top == 0.0 && r.right == 0.0 && r.bottom == 0.0;

      return bAllZero || r.left >= r.right || r.top >= r.bottom;

   }


} // namespace


namespace user
{


   caption_button_item::caption_button_item(::enum_element eelement, long long iItemType) :
      ::item(eelement, -1),
      m_iItemType(iItemType)
   {

   }


   main_window::main_window()
   {

      // No uniform inset from the style.
      ::user::interaction::m_uFrameFlags &= ~2u;

      m_eflag |= e_flag_main_window;

      m_eflag2 |= 1;

      m_bEnableDragResize = true;

   }


   main_window::~main_window() = default;


   bool main_window::suppresses_caption_buttons()
   {

      return false;

   }


   bool main_window::place_by_ratio(const ::rectangle_type < double > & rectangleRatio)
   {

      ::rectangle_i32 rectangle{};

      if (!calculate_rate_rectangle(rectangle, rectangleRatio))
      {

         return false;

      }

      place(rectangle, ::user::e_layout_sketch, nullptr);

      request_display(::e_display_normal);

      return true;

   }


   void main_window::restore_frame_display_and_layout()
   {

      if (main_window_is_empty_ratio(m_rectangleRatio))
      {

         restore_window_display_and_layout();

      }
      else
      {

         place_by_ratio(m_rectangleRatio);

      }

      if (!main_window_checks_minimum(m_layout.sketch().m_edisplay))
      {

         return;

      }

      const auto sizeMinimum = get_window_minimum_size();

      const auto & sizeSketch = m_layout.sketch().m_size;

      if (sizeSketch.cx < sizeMinimum.cx || sizeSketch.cy < sizeMinimum.cy)
      {

         place_by_ratio({ 0.05, 0.05, 0.4, 0.4 });

      }

   }


   void main_window::create_main_window(::request * prequest)
   {

      if (::is_set(prequest))
      {

         get_user_system()->m_prequest = prequest;

      }

      restore_frame_display_and_layout();

      if (m_strWindowText.is_empty() && ::is_set(m_pcontext))
      {

         m_strWindowText = m_pcontext->title();

      }

      create_window();

   }


   void main_window::get_window_rectangle(::rectangle_i32 & rectangle)
   {

      rectangle = get_rectangle(::user::e_layout_design);

      if (!(m_eflag & e_flag_parent_link_only) || !m_pwindow)
      {

         return;

      }

      rectangle.top += (int) m_pwindow->get_top_inset();

   }


   void main_window::install_message_routing(::channel * pchannel)
   {

      ::user::frame_interaction::install_message_routing(pchannel);

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &main_window::on_main_window_create));

   }


   void main_window::on_main_window_create(::message::message * pmessage)
   {

      pmessage->previous();

      if (!m_bCaptionButtons || suppresses_caption_buttons())
      {

         return;

      }

      add_caption_buttons();

   }


   void main_window::add_caption_buttons()
   {

      auto ptool = tool();

      for (auto & button : g_mainwindowbuttona)
      {

         auto pitem = ::pointer < ::user::caption_button_item >::adopt(new ::user::caption_button_item((::enum_element) button.m_iElement, button.m_iItemType));

         ptool->add_item(pitem);

         add_drag(pitem, g_iCaptionButtonDragMode);

      }

   }


} // namespace user
