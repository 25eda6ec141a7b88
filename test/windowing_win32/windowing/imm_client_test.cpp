#include "system_windowing_fixture.h"
#include "../../veru/factory/trace_recorder.h"
#include "../../veru/trace/debugger_capture.h"

#include "veru/message/action_context.h"
#include "veru/message/dispatcher.h"
#include "veru/message/message.h"
#include "veru/user/input/key_state.h"
#include "veru/user/plain_edit/text_composition_composite.h"
#include "windowing_win32/windowing/calling_thread_window.h"
#include "windowing_win32/windowing/imm_client.h"
#include "windowing_win32/windowing/window.h"

#include <windows.h>
#include <imm.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   // The modifier keys a case holds down.
   class composing_keys :
      public ::user::key_state
   {
   public:


      unsigned long long m_uHeld = 0;


      bool is_key_pressed(::user::enum_key ekey) override { return (m_uHeld & (unsigned long long) ekey) != 0; }


   };


   // A text element as a text control is one: its own side of the connection, logging what
   // the client asks of it; its cancel goes back to the client, as a text control's does.
   class composing_element :
      public ::user::interaction,
      virtual public ::user::text_composition_composite
   {
   public:


      std::vector < std::string > m_straCall;
      ::pointer < composing_keys > m_pkeys = ::pointer < composing_keys >::adopt(new composing_keys());
      ::rectangle_i32 m_rectangleArea{};
      std::vector < unsigned int > m_uaOwnKeyDown;
      std::vector < unsigned int > m_uaOwnCharacter;
      std::string m_strRefill;
      std::string m_strCompositionAtCancel = "not told";


      void install_message_routing(::channel * pchannel) override
      {

         ::user::interaction::install_message_routing(pchannel);

         pchannel->add_message_handler((::enum_message) WM_KEYDOWN, ::message::dispatcher(this, &composing_element::on_own_key_down));

         pchannel->add_message_handler((::enum_message) WM_CHAR, ::message::dispatcher(this, &composing_element::on_own_character));

      }


      void on_own_key_down(::message::message * pmessage) { m_uaOwnKeyDown.push_back((unsigned int) pmessage->m_wparam); }


      void on_own_character(::message::message * pmessage) { m_uaOwnCharacter.push_back((unsigned int) pmessage->m_wparam); }


      ::user::key_state * get_key_state() override { return m_pkeys; }


      void insert_text(const ::string & strText, bool bForceNewStep, const ::action_context & actioncontext) override
      {

         m_straCall.push_back("insert " + std::string(strText.c_str()) + (bForceNewStep ? " new" : " same") + " " + std::to_string(actioncontext.m_uFlags));

      }


      void on_text_composition(const ::string & strText) override { m_straCall.push_back("composition \"" + std::string(strText.c_str()) + "\""); }


      void on_text_composition_done() override { m_straCall.push_back("done"); }


      void get_text_composition_area(::rectangle_i32 & rectangle) override { rectangle = m_rectangleArea; }


      void cancel_text_composition() override
      {

         m_straCall.push_back("cancel");

         if (m_ptextcompositionclient)
         {

            m_strCompositionAtCancel = m_ptextcompositionclient->m_strTextComposition.c_str();

            ::user::text_composition_composite::cancel_text_composition();

            // As an element may, it fills the composition again while it cancels.
            if (!m_strRefill.empty())
            {

               m_ptextcompositionclient->m_strTextComposition = m_strRefill.c_str();

            }

         }

      }


      long long finalize() override
      {

         ::user::text_composition_composite::finalize();

         return ::user::interaction::finalize();

      }


   };


   using traced_client = ::factory_test::trace_recorder < ::windowing_win32::imm_client >;


   class ImmClient :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < composing_element > m_pelement = ::pointer < composing_element >::adopt(new composing_element());
      ::pointer < traced_client > m_pclient = ::pointer < traced_client >::adopt(new traced_client());
      HWND m_hwnd = nullptr;


      ImmClient()
      {

         m_pelement->initialize(m_psystem.get());

         ::windowing_win32::create_on_calling_thread(m_pelement, ::pointer < ::windowing_win32::window >::adopt(new ::windowing_win32::window()));

         m_hwnd = (HWND) m_pelement->m_pwindow->native_handle();

         m_pclient->initialize(m_psystem.get());

         m_pclient->initialize_text_composition_client(m_pelement, m_pelement);

         m_pelement->m_ptextcompositionclient = m_pclient;

      }


      ~ImmClient() override
      {

         m_pelement->destroy_host_window();

         m_pelement->finalize();

      }


      LRESULT send(unsigned int uMessage, WPARAM wparam, LPARAM lparam) { return ::SendMessageW(m_hwnd, uMessage, wparam, lparam); }


   };


} // namespace


TEST_F(ImmClient, ATypedCharacterIsInsertedAsTheUsersAction)
{

   ASSERT_TRUE(::IsWindow(m_hwnd));

   send(WM_CHAR, 'a', 1);

   EXPECT_EQ(m_pelement->m_straCall, (std::vector < std::string > { "insert a same 1048576" }));

   EXPECT_TRUE(m_pelement->m_uaOwnCharacter.empty()) << "handled by the client";

   // Return and the other control characters are the element's own.
   send(WM_CHAR, 13, 1);

   EXPECT_EQ(m_pelement->m_uaOwnCharacter, (std::vector < unsigned int > { 13 }));

   // A committed input-method string arrives only through the result string.
   send(WM_IME_CHAR, 'b', 1);

   EXPECT_EQ(m_pelement->m_straCall.size(), 1u);

   // Two- and three-byte characters.
   send(WM_CHAR, 0xE9, 1);

   send(WM_CHAR, 0x20AC, 1);

   EXPECT_EQ(m_pelement->m_straCall, (std::vector < std::string > { "insert a same 1048576", "insert \xC3\xA9 same 1048576", "insert \xE2\x82\xAC same 1048576" }));

}


TEST_F(ImmClient, ShortcutModifiersLeaveTheCharacterButAltGrTypesIt)
{

   struct { unsigned long long uHeld; bool bTyped; } casea[] =
   {
      { ::user::e_key_left_control, false },
      { ::user::e_key_right_control, false },
      { ::user::e_key_left_alt, false },
      { ::user::e_key_left_control | ::user::e_key_left_alt, true },
      { ::user::e_key_right_alt, true },
      { ::user::e_key_left_control | ::user::e_key_right_alt, true },
      { ::user::e_key_left_shift, true },
   };

   for (auto & c : casea)
   {

      m_pelement->m_straCall.clear();

      m_pelement->m_uaOwnCharacter.clear();

      m_pclient->m_straTrace.clear();

      m_pelement->m_pkeys->m_uHeld = c.uHeld;

      send(WM_CHAR, '@', 1);

      EXPECT_EQ(m_pelement->m_straCall.size(), c.bTyped ? 1u : 0u) << c.uHeld;

      EXPECT_EQ(m_pelement->m_uaOwnCharacter.size(), c.bTyped ? 0u : 1u) << c.uHeld;

      EXPECT_EQ(m_pclient->count_of("3 CTRL and/or ALT pressed : ignoring key press"), c.bTyped ? 0 : 1) << c.uHeld;

   }

}


TEST_F(ImmClient, ACharacterBeyondTheBasicPlaneArrivesInTwoHalves)
{

   // U+1F600 as its two UTF-16 units.
   send(WM_CHAR, 0xD83D, 1);

   EXPECT_TRUE(m_pelement->m_straCall.empty());

   send(WM_CHAR, 0xDE00, 1);

   ASSERT_EQ(m_pelement->m_straCall.size(), 1u);

   EXPECT_EQ(m_pelement->m_straCall[0], "insert \xF0\x9F\x98\x80 same 1048576");

   // A second half alone, and a first half followed by a plain character, give no text
   // of their own.
   send(WM_CHAR, 0xDE00, 1);

   send(WM_CHAR, 0xD83D, 1);

   send(WM_CHAR, 'z', 1);

   EXPECT_EQ(m_pelement->m_straCall, (std::vector < std::string > { "insert \xF0\x9F\x98\x80 same 1048576", "insert z same 1048576" }));

}


TEST_F(ImmClient, ACancelledCompositionIsDroppedOnlyWhenThereIsOne)
{

   m_pclient->m_strTextComposition = "ka";

   send(WM_IME_COMPOSITION, 0, 0);

   EXPECT_EQ(m_pelement->m_straCall, (std::vector < std::string > { "cancel" }));

   EXPECT_TRUE(m_pclient->m_strTextComposition.is_empty());

   m_pelement->m_straCall.clear();

   send(WM_IME_COMPOSITION, 0, 0);

   EXPECT_TRUE(m_pelement->m_straCall.empty());

}


TEST_F(ImmClient, AnEmptyResultStringFallsBackToItsReading)
{

   debugger_capture capture;

   send(WM_IME_COMPOSITION, 7, GCS_RESULTSTR);

   send(WM_IME_COMPOSITION, 8, GCS_COMPSTR);

   send(WM_IME_ENDCOMPOSITION, 0, GCS_RESULTSTR);

   const auto strOutput = capture.finish();

   // No input method composes under the test: every string is empty.
   EXPECT_EQ(m_pelement->m_straCall, (std::vector < std::string > { "composition \"\"", "composition \"\"", "composition \"\"", "done" }));

   // A change of the cursor alone brings no text.
   m_pelement->m_straCall.clear();

   send(WM_IME_COMPOSITION, 9, GCS_CURSORPOS);

   EXPECT_TRUE(m_pelement->m_straCall.empty());

   for (auto psz : { "\nWM_IME_COMPOSITION 7", "\nWM_IME_COMPOSITION GCS_RESULTSTR", "\nGCS_RESULTREADSTR \"\"", "\nWM_IME_COMPOSITION GCS_COMPSTR", "\nGCS_COMPREADSTR \"\"", "\nENDCOMPOSITION RESULTSTR", "\non_text_composition_done" })
   {

      EXPECT_NE(strOutput.find(psz), std::string::npos) << psz << " in " << strOutput;

   }

}


TEST_F(ImmClient, TheSystemsCompositionIsReadUpToAHalfOfAPairStandingAlone)
{

   struct { const wchar_t * pwszHeld; const char * pszRead; } casea[] =
   {
      { L"ka\x3042", "ka\xE3\x81\x82" },
      { L"x\xD83D\xDE00y", "x\xF0\x9F\x98\x80y" },
      { L"ab\xD800" L"cd", "ab" },
      { L"ab\xDBFF" L"cd", "ab" },
      { L"ab\xDC00" L"cd", "ab" },
      { L"ab\xDFFF", "ab" },
      { L"\xD83D", "" },
   };

   HIMC himc = ::ImmGetContext(m_hwnd);

   ASSERT_NE(himc, nullptr);

   for (auto & c : casea)
   {

      const std::wstring wstrHeld(c.pwszHeld);

      ASSERT_TRUE(::ImmSetCompositionStringW(himc, SCS_SETSTR, (void *) wstrHeld.c_str(), (DWORD) (wstrHeld.size() * sizeof(wchar_t)), nullptr, 0));

      m_pelement->m_straCall.clear();

      send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);

      ASSERT_FALSE(m_pelement->m_straCall.empty());

      EXPECT_EQ(m_pelement->m_straCall.back(), "composition \"" + std::string(c.pszRead) + "\"") << c.pszRead;

   }

   ::ImmReleaseContext(m_hwnd, himc);

}


TEST_F(ImmClient, EscapeCancelsACompositionAndIsConsumed)
{

   send(WM_KEYDOWN, VK_ESCAPE, 1);

   EXPECT_EQ(m_pelement->m_uaOwnKeyDown, (std::vector < unsigned int > { VK_ESCAPE })) << "no composition: the element's";

   m_pclient->m_strTextComposition = "ka";

   EXPECT_FALSE(m_pclient->set_text_composition_active(true)) << "it was not active before";

   m_pelement->m_strRefill = "refilled";

   send(WM_KEYDOWN, VK_ESCAPE, 1);

   EXPECT_EQ(m_pelement->m_uaOwnKeyDown.size(), 1u);

   EXPECT_EQ(m_pelement->m_straCall, (std::vector < std::string > { "cancel" }));

   EXPECT_TRUE(m_pclient->m_strTextComposition.is_empty());

   EXPECT_EQ(m_pelement->m_strCompositionAtCancel, "") << "emptied before the element is told";

   EXPECT_FALSE(m_pclient->is_text_composition_active());

}


TEST_F(ImmClient, TheCompositionWindowSitsAboveTheElementsArea)
{

   EXPECT_FALSE(m_pclient->set_ime_windows_position(512));

   m_pelement->m_rectangleArea = { 10, 200, 110, 220 };

   send(WM_IME_STARTCOMPOSITION, 0, 0);

   EXPECT_TRUE(m_pclient->is_text_composition_active());

   HIMC himc = ::ImmGetContext(m_hwnd);

   ASSERT_NE(himc, nullptr);

   COMPOSITIONFORM compositionform{};

   ASSERT_TRUE(::ImmGetCompositionWindow(himc, &compositionform));

   EXPECT_EQ(compositionform.dwStyle, (DWORD) CFS_RECT);

   EXPECT_EQ(compositionform.rcArea.left, 10);

   EXPECT_EQ(compositionform.rcArea.top, 100);

   EXPECT_EQ(compositionform.rcArea.right, 110);

   EXPECT_EQ(compositionform.rcArea.bottom, 120);

   EXPECT_EQ(compositionform.ptCurrentPos.x, 10);

   EXPECT_EQ(compositionform.ptCurrentPos.y, 100);

   CANDIDATEFORM candidateform{};

   ASSERT_TRUE(::ImmGetCandidateWindow(himc, 0, &candidateform));

   EXPECT_EQ(candidateform.ptCurrentPos.x, 10);

   EXPECT_EQ(candidateform.ptCurrentPos.y, 220);

   EXPECT_EQ(m_pclient->count_of("3 set ime composition window pos"), 1);

   // An area at the top of the coordinates: the windows stop at the end instead of wrapping
   // around to the other one.
   m_pelement->m_rectangleArea = { INT_MIN + 50, INT_MIN + 50, INT_MIN + 150, INT_MIN + 70 };

   send(WM_IME_STARTCOMPOSITION, 0, 0);

   ASSERT_TRUE(::ImmGetCompositionWindow(himc, &compositionform));

   EXPECT_EQ(compositionform.rcArea.left, INT_MIN + 50);

   EXPECT_EQ(compositionform.rcArea.top, INT_MIN);

   EXPECT_EQ(compositionform.rcArea.bottom, INT_MIN);

   EXPECT_EQ(compositionform.ptCurrentPos.y, INT_MIN);

   ::ImmReleaseContext(m_hwnd, himc);

   send(WM_KILLFOCUS, 0, 0);

   EXPECT_FALSE(m_pclient->is_text_composition_active());

}


TEST_F(ImmClient, NotificationsAreTraced)
{

   debugger_capture capture;

   send(WM_IME_NOTIFY, 14, 0);

   send(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);

   send(WM_IME_NOTIFY, IMN_SETCONVERSIONMODE, 0);

   send(WM_IME_NOTIFY, IMN_CHANGECANDIDATE, 0);

   const auto strOutput = capture.finish();

   EXPECT_NE(strOutput.find("\nWM_IME_NOTIFY > 14    "), std::string::npos) << strOutput;

   EXPECT_NE(strOutput.find("\nWM_IME_NOTIFY > IMN_OPENCANDIDATE"), std::string::npos) << strOutput;

   EXPECT_NE(strOutput.find("\nWM_IME_NOTIFY > IMN_SETCONVERSIONMODE conversion="), std::string::npos) << strOutput;

   EXPECT_TRUE(m_pclient->is_text_composition_active());

   // An element without a window has no input context: the status read is nothing.
   auto pelementBare = ::pointer < composing_element >::adopt(new composing_element());

   pelementBare->initialize(m_psystem.get());

   auto pclientBare = ::pointer < traced_client >::adopt(new traced_client());

   pclientBare->initialize(m_psystem.get());

   // Not yet serving an element: there is no one to tell.
   pclientBare->on_text_composition("ka");

   pclientBare->on_text_composition_done();

   pclientBare->initialize_text_composition_client(pelementBare, pelementBare);

   ::message::message message((::enum_message) WM_IME_NOTIFY);

   message.m_wparam = IMN_SETCONVERSIONMODE;

   debugger_capture captureBare;

   pclientBare->on_message_ime(&message);

   const auto strBare = captureBare.finish();

   EXPECT_NE(strBare.find("\nWM_IME_NOTIFY > IMN_SETCONVERSIONMODE conversion=0 sentence=0\nalphanumeric mode; "), std::string::npos) << strBare;

   pclientBare->finalize();

   pelementBare->finalize();

}


TEST_F(ImmClient, AGoneClientLeavesNoHandlerOnTheElement)
{

   // A client moved to another element, and one let go of without its end.
   auto pelementOther = ::pointer < composing_element >::adopt(new composing_element());

   pelementOther->initialize(m_psystem.get());

   m_pclient->initialize_text_composition_client(pelementOther, pelementOther);

   send(WM_CHAR, 'x', 1);

   EXPECT_EQ(m_pelement->m_uaOwnCharacter, (std::vector < unsigned int > { 'x' })) << "moved: the first element's own";

   EXPECT_TRUE(pelementOther->m_straCall.empty());

   m_pclient->initialize_text_composition_client(m_pelement, m_pelement);

   {

      auto pclientDropped = ::pointer < traced_client >::adopt(new traced_client());

      pclientDropped->initialize(m_psystem.get());

      pclientDropped->initialize_text_composition_client(m_pelement, m_pelement);

   }

   m_pelement->m_uaOwnCharacter.clear();

   pelementOther->finalize();

   m_pelement->m_ptextcompositionclient.release();

   m_pclient->finalize();

   EXPECT_FALSE(m_pclient->m_puserinteraction) << "the end lets the element go";

   send(WM_CHAR, 'f', 1);

   EXPECT_EQ(m_pelement->m_uaOwnCharacter, (std::vector < unsigned int > { 'f' })) << "ended: no handler left";

   m_pelement->m_uaOwnCharacter.clear();

   m_pclient.release();

   send(WM_CHAR, 'a', 1);

   EXPECT_TRUE(m_pelement->m_straCall.empty());

   EXPECT_EQ(m_pelement->m_uaOwnCharacter, (std::vector < unsigned int > { 'a' }));

}


TEST_F(ImmClient, ATextElementGetsItsClientFromTheFactory)
{

   auto pelement = ::pointer < composing_element >::adopt(new composing_element());

   pelement->initialize(m_psystem.get());

   pelement->::user::text_composition_composite::initialize_text_composition_client(pelement, pelement);

   EXPECT_NE(dynamic_cast < ::windowing_win32::imm_client * >(pelement->m_ptextcompositionclient.m_p), nullptr);

   pelement->finalize();

}
