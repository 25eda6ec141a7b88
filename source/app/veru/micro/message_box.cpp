#include "veru/micro/message_box.h"

#include "veru/function/callable_procedure.h"
#include "veru/message_box/message_box.h"
#include "veru/micro/button.h"
#include "veru/micro/popup_button.h"
#include "veru/micro/still.h"
#include "veru/micro/theme.h"
#include "veru/nano/graphics/device.h"
#include "veru/nano/graphics/icon.h"
#include "veru/property/property.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/display.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing/windowing.h"

#include <mutex>


namespace micro
{


   namespace
   {


      constexpr int TEXT_MARGIN = 25;
      constexpr int ICON_SIZE = 48;
      constexpr int ICON_TEXT_SHIFT = 58;
      constexpr int LINK_LEFT = 25;
      constexpr int LINK_LEFT_WITH_ICON = 83;
      // Right clicks above this line are on the caption strip: the system menu.
      constexpr int CONTEXT_MENU_TOP = 48;
      constexpr long long POPUP_CHOICE = 6;


      const ::atom & details_id()
      {

         static const ::atom s_atom("details");

         return s_atom;

      }


      const ::atom & timeout_id()
      {

         static const ::atom s_atom("timeout");

         return s_atom;

      }


      ::std::mutex & request_mutex()
      {

         static ::std::mutex s_mutex;

         return s_mutex;

      }


      bool is_popup_choice(const ::payload & payload)
      {

         if (payload.get_type() == ::e_payload_atom || payload.get_type() == ::e_payload_atom_reference)
         {

            auto atom = payload.as_atom();

            return atom.m_etype == 10 && atom.m_iId == POPUP_CHOICE;

         }

         return payload.as_int64() == POPUP_CHOICE;

      }


      // Reads the popup's answer once it has ended, and lets go of both windows then.
      class dump_continuation :
         public ::subparticle
      {
      public:


         ::pointer < ::micro::message_box > m_pmessagebox;
         ::pointer < ::micro::popup_button > m_ppopupbutton;


         void on_completion(::subparticle * psubparticle, long long iA, long long iB) override
         {

            auto pmessagebox = m_pmessagebox;

            auto ppopupbutton = m_ppopupbutton;

            m_pmessagebox.release();

            m_ppopupbutton.release();

            if (!pmessagebox || !ppopupbutton || !is_popup_choice(ppopupbutton->m_payloadResult))
            {

               return;

            }

            auto prequest = pmessagebox->request();

            if (::is_null(prequest))
            {

               return;

            }

            pmessagebox->show_details_file(prequest->m_strMessage + "\n\n" + prequest->m_strDetails);

         }


      };


   } // namespace


   ::rectangle_i32 message_box_rectangle(const ::size_i32 & sizeScreen)
   {

      auto w = sizeScreen.cx;

      auto h = sizeScreen.cy;

      auto W = w / 2;

      if (W < 200)
      {

         W = (w * 9) / 10;

      }

      auto H = w < h ? (W / 10) * 5 : (W / 16) * 5;

      ::rectangle_i32 rectangle;

      rectangle.left = (w - W) / 2;

      rectangle.top = (h - H) / 2;

      rectangle.right = rectangle.left + W;

      rectangle.bottom = rectangle.top + H;

      return rectangle;

   }


   void mark_handled(::user::mouse * pmouse)
   {

      if (::is_set(pmouse))
      {

         pmouse->m_bHandled = true;

      }

   }


   ::size_i32 main_screen_size()
   {

      auto pwindowing = ::veru::windowing::system_windowing_if_any();

      if (::is_null(pwindowing))
      {

         return {};

      }

      auto pdisplay = pwindowing->display();

      return ::is_set(pdisplay) ? pdisplay->get_main_screen_size() : ::size_i32{};

   }


   message_box::message_box() = default;


   message_box::~message_box() = default;


   void message_box::set_icon(::nano::graphics::icon * picon)
   {

      m_picon = picon;

   }


   void message_box::calculate_rectangle()
   {

      m_rectangle = message_box_rectangle(main_screen_size());

   }


   void message_box::on_bind()
   {

      auto prequest = request();

      if (::is_null(prequest))
      {

         return;

      }

      find_or_add_property("main_window.title") = prequest->m_strTitle;

      calculate_rectangle();

      ::veru::user::message_box::on_bind();

      // The request carries no icon object: the box draws its text from the left margin.
      set_icon(nullptr);

      if (!prequest->m_strDetails.is_empty())
      {

         m_pstillDetails = ::pointer < ::micro::still >::adopt(new ::micro::still());

         m_pstillDetails->m_id = details_id();

         m_pstillDetails->m_strText = m_strDetailsLabel;

         m_pstillDetails->m_bLink = true;

         add_element(m_pstillDetails);

      }

      layout_buttons();

   }


   void message_box::layout_buttons()
   {

      double dWidth = m_rectangle.width();

      double dHeight = m_rectangle.height();

      double dMargin = dWidth * 0.025;

      auto iButtonWidth = (int) (dWidth * 0.2);

      auto iButtonHeight = (int) (dHeight * 0.2);

      auto iBottom = (int) (dHeight - dMargin);

      auto iRight = (int) (dWidth - dMargin);

      for (auto iButton = get_button_count() - 1; iButton >= 0; iButton--)
      {

         auto pbutton = get_button(iButton);

         pbutton->m_rectangle = { iRight - iButtonWidth, iBottom - iButtonHeight, iRight, iBottom };

         iRight = pbutton->m_rectangle.left - (int) dMargin;

      }

   }


   void message_box::add_button(const ::string & strText, long long iResult, char chLetter)
   {

      ::micro::elemental::add_button(strText, iResult, chLetter);

   }


   void message_box::set_dialog_result(const ::payload & payloadResult)
   {

      // The answer that ended the box stays its answer: a second click queued before the window
      // went must not run the caller's continuation again.
      if (!is_dialog_result_pending())
      {

         return;

      }

      ::pointer < ::message_box > prequest(request());

      // Kept here too: the request may go before the last reader of the answer.
      m_payloadResult = payloadResult;

      if (prequest)
      {

         prequest->m_payloadResult = payloadResult;

      }

      end_dialog();

      if (prequest && prequest->m_pcallback)
      {

         prequest->m_pcallback->call(0, 0, 0);

      }

      // Answered, the box needs its request no more: released after the message that answered,
      // so that a request nobody else holds goes then and finalizes this box on its way.
      ::pointer < ::micro::message_box > pmessagebox(this);

      call_by_kind(::e_call_kind_post_to_self, ::procedure_of([pmessagebox]() { pmessagebox->release_request(nullptr); }));

   }


   ::payload message_box::get_dialog_result()
   {

      auto prequest = request();

      return ::is_set(prequest) ? prequest->m_payloadResult : m_payloadResult;

   }


   bool message_box::is_message_window()
   {

      return true;

   }


   void message_box::on_create()
   {

      focus_default_button();

      place_details_link();

   }


   void message_box::focus_default_button()
   {

      auto prequest = request();

      if (::is_null(prequest))
      {

         return;

      }

      auto iDefault = (prequest->m_iBoxFlags & 0xF00) == 0 ? 0 : (prequest->m_iBoxFlags >> 8) & 7;

      // A position past the last button leaves the focus where it is.
      if (auto pbutton = get_button(iDefault))
      {

         pbutton->set_keyboard_focus();

      }

   }


   void message_box::place_details_link()
   {

      auto pbutton = get_button(0);

      if (!m_pstillDetails || ::is_null(pbutton))
      {

         return;

      }

      m_pstillDetails->fit_to_text();

      auto & rectangle = m_pstillDetails->m_rectangle;

      auto iLeft = m_picon ? LINK_LEFT_WITH_ICON : LINK_LEFT;

      auto iBottom = pbutton->m_rectangle.bottom;

      rectangle = { iLeft, iBottom - rectangle.height(), iLeft + rectangle.width(), iBottom };

   }


   void message_box::on_draw(::nano::graphics::device * pdevice)
   {

      auto prequest = request();

      if (::is_null(prequest))
      {

         return;

      }

      auto rectangle = get_client_rectangle();

      auto iHeight = rectangle.height();

      rectangle.left += TEXT_MARGIN;

      rectangle.top += TEXT_MARGIN;

      rectangle.right -= TEXT_MARGIN;

      rectangle.bottom = rectangle.top + (iHeight * 3) / 4 - TEXT_MARGIN;

      if (m_picon)
      {

         pdevice->draw_icon(m_picon, TEXT_MARGIN, TEXT_MARGIN, ICON_SIZE, ICON_SIZE);

         rectangle.left += ICON_TEXT_SHIFT;

      }

      auto ptheme = get_theme();

      pdevice->draw_text(prequest->m_strMessage, rectangle, (::enum_align) (::e_align_left | ::e_align_top), ::e_draw_text_word_break, ptheme->m_pbrushBackground, ptheme->m_pbrushText, ptheme->m_pfont);

   }


   void message_box::on_click(const ::payload & payloadItem, ::user::mouse * pmouse)
   {

      auto atom = payloadItem.as_atom();

      if (atom == details_id())
      {

         show_details();

      }
      else if (!(atom == timeout_id()))
      {

         set_dialog_result(payloadItem);

      }

      mark_handled(pmouse);

   }


   void message_box::show_details()
   {

      auto prequest = request();

      if (::is_null(prequest))
      {

         return;

      }

      auto pmessageboxDetails = ::pointer < ::message_box >::adopt(new ::message_box(prequest->m_strDetails, prequest->m_strTitle + " : Details", 0, prequest->m_strDetails, nullptr));

      // Set before the initialization realizes it.
      pmessageboxDetails->m_bDetailsWindow = true;

      pmessageboxDetails->initialize(this);

      // A send: the details dialog only posts its window's creation, so this box stays open.
      pmessageboxDetails->run();

   }


   void message_box::on_right_click(const ::payload & payloadItem, ::user::mouse * pmouse)
   {

      if (::is_null(pmouse))
      {

         return;

      }

      if (pmouse->m_pointClient.y >= CONTEXT_MENU_TOP)
      {

         on_context_menu(pmouse);

      }
      else if (auto pwindow = veru_windowing_window())
      {

         pwindow->show_system_menu(pmouse);

      }

      mark_handled(pmouse);

   }


   void message_box::on_context_menu(::user::mouse * pmouse)
   {

      auto ppopupbutton = ::pointer < ::micro::popup_button >::initialize_new(this, new ::micro::popup_button());

      ppopupbutton->open_popup("Dump to File...", pmouse->m_pointScreen.x, pmouse->m_pointScreen.y, this);

      auto pcontinuation = ::pointer < dump_continuation >::adopt(new dump_continuation());

      pcontinuation->m_pmessagebox = this;

      pcontinuation->m_ppopupbutton = ppopupbutton;

      ppopupbutton->m_pnotify = pcontinuation;

      call_by_kind(::e_call_kind_post_to_self_b, ::procedure_of([ppopupbutton]() { ppopupbutton->run(); }));

      mark_handled(pmouse);

   }


   void message_box::unbind(::realizable < ::message_box > * prealizable)
   {

      release_request(prealizable);

   }


   void message_box::release_request(::realizable < ::message_box > * prealizable)
   {

      ::pointer < ::realizable < ::message_box > > prealizableReleased;

      {

         // The answer's thread and the request's owner may both let go at once.
         ::std::lock_guard lock(request_mutex());

         if (::is_null(prealizable) || m_prealizable.get() == prealizable)
         {

            prealizableReleased = static_cast < ::pointer < ::realizable < ::message_box > > && >(m_prealizable);

         }

      }

      // Out of the lock: a request released here for the last time finalizes this box.

   }


   bool message_box::run()
   {

      return ::micro::dialog::run();

   }


   long long message_box::finalize()
   {

      m_pstillDetails.release();

      m_picon.release();

      release_request(nullptr);

      return ::micro::dialog::finalize();

   }


} // namespace micro
