#include "windowing_win32/windowing/imm_client.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/message/action_context.h"
#include "veru/message/dispatcher.h"
#include "veru/message/key.h"
#include "veru/message/message.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/input/key_state.h"
#include "windowing_win32/windowing/imm_context.h"

#include <windows.h>
#include <imm.h>

#include <cstdio>
#include <string>


namespace windowing_win32
{


   namespace
   {


      const char * ime_notify_name(unsigned long long wparam)
      {

         switch (wparam)
         {
         case IMN_CLOSESTATUSWINDOW: return "IMN_CLOSESTATUSWINDOW";
         case IMN_OPENSTATUSWINDOW: return "IMN_OPENSTATUSWINDOW";
         case IMN_CHANGECANDIDATE: return "IMN_CHANGECANDIDATE";
         case IMN_CLOSECANDIDATE: return "IMN_CLOSECANDIDATE";
         case IMN_OPENCANDIDATE: return "IMN_OPENCANDIDATE";
         case IMN_SETSENTENCEMODE: return "IMN_SETSENTENCEMODE";
         case IMN_SETOPENSTATUS: return "IMN_SETOPENSTATUS";
         case IMN_SETCANDIDATEPOS: return "IMN_SETCANDIDATEPOS";
         case IMN_SETCOMPOSITIONFONT: return "IMN_SETCOMPOSITIONFONT";
         case IMN_SETCOMPOSITIONWINDOW: return "IMN_SETCOMPOSITIONWINDOW";
         case IMN_SETSTATUSWINDOWPOS: return "IMN_SETSTATUSWINDOWPOS";
         case IMN_GUIDELINE: return "IMN_GUIDELINE";
         default: return nullptr;
         }

      }


      ::string conversion_mode_text(DWORD dwConversion)
      {

         if (dwConversion == 0)
         {

            return "alphanumeric mode; ";

         }

         ::string str;

         if (dwConversion & 0x01) str += "native mode; ";
         if (dwConversion & 0x02) str += "katakana mode; ";
         if (dwConversion & 0x03) str += "language mode; ";
         if (dwConversion & 0x08) str += "full shape mode; ";
         if (dwConversion & 0x10) str += "roman mode; ";
         if (dwConversion & 0x20) str += "char code mode; ";
         if (dwConversion & 0x40) str += "hanja mode; ";
         if (dwConversion & 0x80) str += "native symbol mode; ";

         return str;

      }


      ::string utf8_of_code_point(unsigned int uCodePoint)
      {

         char sz[5] = {};

         if (uCodePoint < 0x80)
         {

            sz[0] = (char) uCodePoint;

         }
         else if (uCodePoint < 0x800)
         {

            sz[0] = (char) (0xC0 | (uCodePoint >> 6));
            sz[1] = (char) (0x80 | (uCodePoint & 0x3F));

         }
         else if (uCodePoint < 0x10000)
         {

            sz[0] = (char) (0xE0 | (uCodePoint >> 12));
            sz[1] = (char) (0x80 | ((uCodePoint >> 6) & 0x3F));
            sz[2] = (char) (0x80 | (uCodePoint & 0x3F));

         }
         else
         {

            sz[0] = (char) (0xF0 | (uCodePoint >> 18));
            sz[1] = (char) (0x80 | ((uCodePoint >> 12) & 0x3F));
            sz[2] = (char) (0x80 | ((uCodePoint >> 6) & 0x3F));
            sz[3] = (char) (0x80 | (uCodePoint & 0x3F));

         }

         return ::string(sz);

      }


      bool is_high_surrogate(unsigned int uUnit) { return uUnit >= 0xD800 && uUnit <= 0xDBFF; }


      bool is_low_surrogate(unsigned int uUnit) { return uUnit >= 0xDC00 && uUnit <= 0xDFFF; }


   } // namespace


   imm_client::imm_client() = default;


   imm_client::~imm_client()
   {

      erase_element_handlers();

   }


   void imm_client::initialize_text_composition_client(::channel * pchannel, ::user::interaction * pinteraction)
   {

      erase_element_handlers();

      m_puserinteraction = pinteraction;

      m_pchannelElement = pchannel;

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_message_handler((::enum_message) WM_KILLFOCUS, ::message::dispatcher(this, &imm_client::on_message_kill_focus));

      for (unsigned int uMessage : { WM_IME_SETCONTEXT, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION, WM_IME_NOTIFY, WM_IME_KEYDOWN, WM_IME_KEYUP, WM_IME_SELECT, WM_INPUTLANGCHANGE })
      {

         pchannel->add_message_handler((::enum_message) uMessage, ::message::dispatcher(this, &imm_client::on_message_ime));

      }

      pchannel->add_message_handler((::enum_message) WM_CHAR, ::message::dispatcher(this, &imm_client::on_message_character));

      pchannel->add_message_handler((::enum_message) WM_IME_CHAR, ::message::dispatcher(this, &imm_client::on_message_character));

      pchannel->add_message_handler((::enum_message) WM_KEYDOWN, ::message::dispatcher(this, &imm_client::on_message_key_down));

   }


   void imm_client::erase_element_handlers()
   {

      // The element's channel may outlive this client: its handlers must not call a dead one.
      auto pchannel = m_pchannelElement;

      m_pchannelElement.release();

      if (pchannel)
      {

         pchannel->erase_receiver_handlers(this);

      }

   }


   bool imm_client::set_text_composition_active(bool bActive)
   {

      const bool bPrevious = m_bTextCompositionActive;

      m_bTextCompositionActive = bActive;

      return bPrevious;

   }


   bool imm_client::is_text_composition_active()
   {

      return m_bTextCompositionActive;

   }


   void imm_client::get_text_composition(::string & strComposition)
   {

      strComposition = m_strTextComposition;

   }


   void imm_client::on_text_composition_notification()
   {

   }


   void imm_client::on_text_composition(const ::string & strText)
   {

      if (m_puserinteraction)
      {

         m_puserinteraction->on_text_composition(strText);

      }

   }


   void imm_client::on_text_composition_done()
   {

      ::output_debug_string("\non_text_composition_done");

      if (m_puserinteraction)
      {

         m_puserinteraction->on_text_composition_done();

      }

   }


   void imm_client::cancel_element_composition()
   {

      auto pelement = dynamic_cast < ::user::text_composition_client_base * >(m_puserinteraction.m_p);

      if (::is_null(pelement) || m_bCancelling)
      {

         return;

      }

      m_bCancelling = true;

      try
      {

         pelement->cancel_text_composition();

      }
      catch (...)
      {

         m_bCancelling = false;

         throw;

      }

      m_bCancelling = false;

   }


   void imm_client::cancel_text_composition()
   {

      // The element's cancel, asked from here, asks this client again.
      if (m_bCancelling)
      {

         return;

      }

      m_strTextComposition.clear();

      m_bTextCompositionActive = false;

      {

         ::windowing_win32::imm_context context(m_puserinteraction);

         ::ImmNotifyIME(context.m_himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);

      }

      cancel_element_composition();

      m_strTextComposition.clear();

   }


   bool imm_client::set_ime_windows_position(int iMode)
   {

      if (iMode != 256)
      {

         return false;

      }

      ::windowing_win32::imm_context context(m_puserinteraction);

      if (!context.m_himc)
      {

         return false;

      }

      ::rectangle_i32 r{};

      if (m_puserinteraction)
      {

         m_puserinteraction->get_text_composition_area(r);

      }

      COMPOSITIONFORM compositionform{};

      compositionform.dwStyle = CFS_RECT;

      // Moved up, stopping at the top of the coordinates rather than wrapping to the bottom.
      const int yTop = ::saturated_number < int >((long long) r.top - 100);

      const int yBottom = ::saturated_number < int >((long long) r.bottom - 100);

      compositionform.rcArea = { r.left, yTop, r.right, yBottom };

      // The area's own upper-left corner.
      compositionform.ptCurrentPos = { r.left, yTop };

      if (::ImmSetCompositionWindow(context.m_himc, &compositionform))
      {

         trace_information_format("set ime composition window pos");

      }

      CANDIDATEFORM candidateform{};

      candidateform.dwIndex = 0;

      candidateform.dwStyle = CFS_CANDIDATEPOS;

      candidateform.ptCurrentPos = { r.left, r.bottom };

      if (::ImmSetCandidateWindow(context.m_himc, &candidateform))
      {

         trace_information_format("set ime candidate window pos");

      }

      return true;

   }


   void imm_client::on_message_kill_focus(::message::message *)
   {

      set_text_composition_active(false);

   }


   ::string imm_client::read_composition_string(int iIndex, const char * pszName, int iReadingIndex, const char * pszReadingName)
   {

      ::windowing_win32::imm_context context(m_puserinteraction);

      auto str = ::windowing_win32::imm_context::get_composition_string(context.m_himc, iIndex);

      const char * pszTraced = pszName;

      if (str.is_empty())
      {

         str = ::windowing_win32::imm_context::get_composition_string(context.m_himc, iReadingIndex);

         pszTraced = pszReadingName;

      }

      ::output_debug_string(::string("\n") + pszTraced + " \"" + str + "\"");

      return str;

   }


   void imm_client::on_ime_composition(::message::message * pmessage)
   {

      if (pmessage->m_lparam == 0)
      {

         ::output_debug_string("\nWM_IME_COMPOSITION Cancellation...");

         if (!m_strTextComposition.is_empty())
         {

            cancel_element_composition();

            m_strTextComposition.clear();

         }

         pmessage->m_bHandled = true;

         return;

      }

      ::output_debug_string(::string("\nWM_IME_COMPOSITION ") + ::string(std::to_string(pmessage->m_wparam).c_str()));

      if (pmessage->m_lparam & GCS_RESULTSTR)
      {

         ::output_debug_string("\nWM_IME_COMPOSITION GCS_RESULTSTR");

         on_text_composition(read_composition_string(GCS_RESULTSTR, "GCS_RESULTSTR", GCS_RESULTREADSTR, "GCS_RESULTREADSTR"));

      }
      else if (pmessage->m_lparam & GCS_COMPSTR)
      {

         ::output_debug_string("\nWM_IME_COMPOSITION GCS_COMPSTR");

         on_text_composition(read_composition_string(GCS_COMPSTR, "GCS_COMPSTR", GCS_COMPREADSTR, "GCS_COMPREADSTR"));

      }

      pmessage->m_bHandled = true;

   }


   void imm_client::on_ime_end_composition(::message::message * pmessage)
   {

      if (!(pmessage->m_lparam & GCS_RESULTSTR))
      {

         return;

      }

      ::output_debug_string("\nENDCOMPOSITION RESULTSTR");

      on_text_composition(read_composition_string(GCS_RESULTSTR, "GCS_RESULTSTR", GCS_RESULTREADSTR, "GCS_RESULTREADSTR"));

      on_text_composition_done();

   }


   void imm_client::trace_conversion_mode()
   {

      DWORD dwConversion = 0;

      DWORD dwSentence = 0;

      {

         ::windowing_win32::imm_context context(m_puserinteraction);

         ::ImmGetConversionStatus(context.m_himc, &dwConversion, &dwSentence);

      }

      char sz[128];

      std::snprintf(sz, sizeof(sz), "\nWM_IME_NOTIFY > IMN_SETCONVERSIONMODE conversion=%d sentence=%d", (int) dwConversion, (int) dwSentence);

      ::output_debug_string(::string(sz) + "\n" + conversion_mode_text(dwConversion));

   }


   void imm_client::on_ime_notify(::message::message * pmessage)
   {

      const auto wparam = pmessage->m_wparam;

      if (wparam == IMN_SETCONVERSIONMODE)
      {

         trace_conversion_mode();

         return;

      }

      if (auto pszName = ime_notify_name(wparam))
      {

         ::output_debug_string(::string("\nWM_IME_NOTIFY > ") + pszName);

      }
      else
      {

         ::output_debug_string(::string("\nWM_IME_NOTIFY > ") + ::string(std::to_string((int) wparam).c_str()) + "    ");

      }

      if (wparam == IMN_CHANGECANDIDATE)
      {

         set_text_composition_active(true);

      }

   }


   void imm_client::on_message_ime(::message::message * pmessage)
   {

      std::unique_lock < std::recursive_mutex > lock(m_mutexIme);

      switch ((unsigned int) pmessage->m_emessage)
      {
      case WM_INPUTLANGCHANGE:
         ::output_debug_string("WM_INPUTLANGCHANGE");
         break;
      case WM_IME_SETCONTEXT:
         ::output_debug_string("\nWM_IME_SETCONTEXT");
         break;
      case WM_IME_SELECT:
         ::output_debug_string("\nWM_IME_SELECT");
         break;
      case WM_IME_KEYDOWN:
         ::output_debug_string("\nWM_IME_KEYDOWN");
         break;
      case WM_IME_STARTCOMPOSITION:
      {
         ::output_debug_string("\nWM_IME_STARTCOMPOSITION");
         set_text_composition_active(true);
         if (!m_strTextComposition.is_empty())
         {
            ::windowing_win32::imm_context context(m_puserinteraction);
            ::wstring wstr(m_strTextComposition.c_str(), m_strTextComposition.length());
            ::ImmSetCompositionStringW(context.m_himc, SCS_SETSTR, (LPVOID) wstr.c_str(), (DWORD) (wstr.length() * sizeof(wchar_t)), nullptr, 0);
         }
         set_ime_windows_position(256);
         pmessage->m_bHandled = true;
         break;
      }
      case WM_IME_COMPOSITION:
         on_ime_composition(pmessage);
         break;
      case WM_IME_ENDCOMPOSITION:
         on_ime_end_composition(pmessage);
         break;
      case WM_IME_NOTIFY:
         on_ime_notify(pmessage);
         break;
      default:
         break;
      }

   }


   bool imm_client::is_shortcut_modifier_down()
   {

      auto pkeystate = m_puserinteraction ? m_puserinteraction->get_key_state() : nullptr;

      if (::is_null(pkeystate))
      {

         return false;

      }

      const bool bControl = pkeystate->is_key_pressed(::user::e_key_control);

      const bool bAlt = pkeystate->is_key_pressed(::user::e_key_alt);

      // AltGr arrives as Ctrl with Alt, or as the right Alt: it types "@", "€" and the like.
      if ((bControl && bAlt) || pkeystate->is_key_pressed(::user::e_key_right_alt))
      {

         return false;

      }

      return bControl || bAlt;

   }


   ::string imm_client::take_character(unsigned int uUnit)
   {

      const unsigned int uHigh = m_wchHighSurrogate;

      m_wchHighSurrogate = 0;

      if (is_high_surrogate(uUnit))
      {

         m_wchHighSurrogate = (unsigned short) uUnit;

         return {};

      }

      if (is_low_surrogate(uUnit))
      {

         if (!uHigh)
         {

            return {};

         }

         return utf8_of_code_point(0x10000 + ((uHigh - 0xD800) << 10) + (uUnit - 0xDC00));

      }

      return utf8_of_code_point(uUnit);

   }


   void imm_client::on_message_character(::message::message * pmessage)
   {

      // A committed input-method string comes only through GCS_RESULTSTR.
      if ((unsigned int) pmessage->m_emessage != WM_CHAR)
      {

         return;

      }

      if (is_shortcut_modifier_down())
      {

         trace_information_format("CTRL and/or ALT pressed : ignoring key press");

         return;

      }

      if (pmessage->m_wparam <= 31)
      {

         return;

      }

      const auto strText = take_character((unsigned int) (pmessage->m_wparam & 0xffff));

      pmessage->m_bHandled = true;

      if (strText.is_empty() || !m_puserinteraction)
      {

         return;

      }

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_user;

      m_puserinteraction->insert_text(strText, false, actioncontext);

   }


   void imm_client::on_message_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (::is_null(pkey) || pkey->m_ekey != ::user::e_key_escape)
      {

         return;

      }

      if (is_text_composition_active())
      {

         ::windowing_win32::imm_context context(m_puserinteraction);

         ::ImmNotifyIME(context.m_himc, NI_CLOSECANDIDATE, 0, 0);

      }

      if (!m_strTextComposition.is_empty())
      {

         cancel_text_composition();

         pmessage->m_bHandled = true;

      }

   }


   long long imm_client::finalize()
   {

      erase_element_handlers();

      m_puserinteraction.release();

      return ::channel::finalize();

   }


} // namespace windowing_win32
