#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/text_box.h"
#include "../trace/trace_test_support.h"
#include "../user/shell/memory_copydesk.h"
#include "veru/user/input/enum_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>


namespace
{


   using ::copydesk_test::memory_copydesk;


   class traced_text_box :
      public ::nanoui::TextBox
   {
   public:

      ::trace_test::recording_tracer m_tracer;

      using ::nanoui::TextBox::TextBox;

      ::tracer * tracer() override { return &m_tracer; }

   };


   // An editable box at (0, 0), 200 × 30, left-aligned, so that character i starts at x 9 + 10 i.
   class text_box_fixture :
      public ::nanoui_test::fixture
   {
   public:


      ::nanoui_test::recording_context m_context;
      ::pointer < memory_copydesk > m_pcopydesk = ::pointer < memory_copydesk >::adopt(new memory_copydesk());
      ::pointer < traced_text_box > m_pbox;


      explicit text_box_fixture(const ::string & strValue)
      {
         m_phost->m_pcopydesk = m_pcopydesk;
         m_pbox = ::pointer < traced_text_box >::adopt(new traced_text_box(m_pscreen.get(), strValue));
         m_pbox->m_size = { 200, 30 };
         m_pbox->m_bEditable = true;
         m_pbox->m_iAlignment = 0;
      }


      void key(long long iKey, long long iModifiers = 0) { m_pscreen->on_key_down(iKey, 0, iModifiers, {}); }
      void type(unsigned int u) { m_pscreen->on_character(u); }


      void press(int x, long long iModifiers = 0, bool bDouble = false)
      {
         // The press is placed by the next frame; the release clears a press still pending.
         m_pscreen->on_button_down(::appearance::e_button_kind_left, { x, 15 }, iModifiers, bDouble);
         m_pbox->draw(&m_context);
         m_pscreen->on_button_up(::appearance::e_button_kind_left, { x, 15 }, iModifiers);
      }


      std::string edit() const { return m_pbox->m_strEdit.c_str(); }


   };


} // namespace


TEST(NanouiTextBox, CommittingAppliesTheDefaultSkipsEqualTextAndHonoursARefusal)
{
   struct case_t { const char * pszValue; const char * pszTyped; bool bAccept; const char * pszValueAfter; const char * pszCallback; };
   for (auto c : {
      case_t{ "7", "", true, "5", "5" },
      case_t{ "7", "7", true, "7", "" },
      case_t{ "7", "9", false, "7", "9" },
      case_t{ "7", "8", true, "8", "8" } })
   {
      text_box_fixture fixture(c.pszValue);
      auto & box = *fixture.m_pbox;
      box.m_strDefaultValue = "5";
      std::string strCallback;
      box.m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([&](const ::scoped_string & scopedstr)
      {
         strCallback = ::string(scopedstr).c_str();
         return c.bAccept;
      });
      box.request_focus();
      EXPECT_EQ(box.m_iSelectionAnchor, 0) << "focus selects everything";
      EXPECT_EQ(box.m_iCaret, 1);
      fixture.key(::user::e_key_back);
      for (const char * p = c.pszTyped; *p; p++) fixture.type((unsigned char) *p);
      box.release_focus();
      EXPECT_EQ(std::string(box.m_strValue.c_str()), c.pszValueAfter) << c.pszTyped;
      EXPECT_EQ(strCallback, c.pszCallback) << c.pszTyped;
      EXPECT_EQ(fixture.edit(), c.pszValueAfter);
      EXPECT_TRUE(box.m_bCommitted);
      EXPECT_EQ(box.m_iCaret, -1);
   }
}


TEST(NanouiTextBox, PressesPlaceTheCaretShiftKeepsTheAnchorAndADoublePressSelectsAll)
{
   text_box_fixture fixture("hello");
   auto & box = *fixture.m_pbox;
   // Left of the first glyph's middle is the start; right of the last glyph, the end.
   struct case_t { int m_iX; long long m_iCaret; };
   for (auto c : { case_t{ 13, 0 }, case_t{ 150, 5 } })
   {
      fixture.press(c.m_iX);
      EXPECT_EQ(box.m_iCaret, c.m_iCaret) << c.m_iX;
   }
   fixture.press(31);
   EXPECT_TRUE(box.focused());
   EXPECT_EQ(box.m_iCaret, 2);
   EXPECT_EQ(box.m_iSelectionAnchor, 2);
   fixture.press(51, ::user::e_key_shift);
   EXPECT_EQ(box.m_iCaret, 4);
   EXPECT_EQ(box.m_iSelectionAnchor, 2) << "Shift keeps the anchor";
   EXPECT_TRUE(fixture.m_context.has("rect 29 6 20 20")) << "the selection between glyphs 2 and 4";
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 51, 15 }, 0, true);
   EXPECT_EQ(box.m_iSelectionAnchor, 0);
   EXPECT_EQ(box.m_iCaret, 5);
   EXPECT_TRUE(box.mouse_enter_event({ 5, 5 }, true, 0));
   EXPECT_TRUE(box.focus_event(false));
}


TEST(NanouiTextBox, ControlCodesAreNotTypedAndKeysStopAtTheEnds)
{
   text_box_fixture fixture("ab");
   auto & box = *fixture.m_pbox;
   box.request_focus();
   for (unsigned int u = 0; u < 0x20; u++) EXPECT_FALSE(fixture.m_pbox->keyboard_character_event(u)) << u;
   EXPECT_FALSE(box.keyboard_character_event(0x7F));
   EXPECT_EQ(fixture.edit(), "ab");
   fixture.key(::user::e_key_home);
   fixture.key(::user::e_key_back);
   EXPECT_EQ(fixture.edit(), "ab") << "Backspace at the start";
   fixture.key(::user::e_key_end);
   fixture.key(::user::e_key_delete);
   EXPECT_EQ(fixture.edit(), "ab") << "Delete at the end";
   fixture.key(::user::e_key_left);
   fixture.key(::user::e_key_delete);
   EXPECT_EQ(fixture.edit(), "a");
   fixture.key(::user::e_key_back);
   EXPECT_EQ(fixture.edit(), "");
   EXPECT_TRUE(box.keyboard_event(::user::e_key_home, 0, 256, 0, {})) << "a focused box answers every key";
}


TEST(NanouiTextBox, TheTextScrollsToKeepTheAnchorInView)
{
   // The clip ends at 27: "hello" starts at 9 and ends at 59.
   text_box_fixture fixture("hello");
   auto & box = *fixture.m_pbox;
   box.m_size = { 35, 30 };
   box.request_focus();
   struct case_t { long long m_iKey; const char * pszText; };
   for (auto c : { case_t{ ::user::e_key_home, "text 9 16 'hello' a0ffffff" }, case_t{ ::user::e_key_end, "text -24 16 'hello' a0ffffff" },
      case_t{ ::user::e_key_home, "text 9 16 'hello' a0ffffff" } })
   {
      fixture.key(c.m_iKey);
      fixture.m_context.m_calla.clear();
      box.draw(&fixture.m_context);
      EXPECT_TRUE(fixture.m_context.has(c.pszText)) << c.pszText;
   }
}


TEST(NanouiTextBox, EscapeAndCtrlLetterCodesLeaveASelectedValueAndEscapeGivesTheEditUp)
{
   // Escape, Ctrl+Z, Ctrl+Q and DEL as character messages over a selected value.
   for (unsigned int u : { 0x1Bu, 0x1Au, 0x11u, 0x7Fu })
   {
      text_box_fixture fixture("150");
      fixture.m_pbox->request_focus();
      fixture.type(u);
      EXPECT_EQ(fixture.edit(), "150") << u;
      fixture.key(::user::e_key_return);
      EXPECT_EQ(std::string(fixture.m_pbox->m_strValue.c_str()), "150") << u;
   }
   text_box_fixture fixture("150");
   std::vector < std::string > straCommitted;
   fixture.m_pbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([&](const ::scoped_string & scopedstr) { straCommitted.emplace_back(::string(scopedstr).c_str()); return true; });
   fixture.m_pbox->request_focus();
   fixture.type('7');
   EXPECT_EQ(fixture.edit(), "7");
   fixture.key(::user::e_key_escape);
   EXPECT_EQ(fixture.edit(), "150") << "Escape shows the committed value again";
   fixture.key(::user::e_key_return);
   EXPECT_EQ(std::string(fixture.m_pbox->m_strValue.c_str()), "150");
   EXPECT_TRUE(straCommitted.empty()) << "nothing changed, nothing committed";
}


TEST(NanouiTextBox, EditingWorksOnWholeUtf8Characters)
{
   text_box_fixture fixture("");
   auto & box = *fixture.m_pbox;
   box.request_focus();
   for (unsigned int u : { 0x61u, 0xE9u, 0x20ACu, 0x1F600u, 0x62u }) fixture.type(u);
   EXPECT_EQ(fixture.edit(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b");
   EXPECT_EQ(box.m_iCaret, 11);
   EXPECT_FALSE(box.keyboard_character_event(0xD83D)) << "half a surrogate pair";
   fixture.key(::user::e_key_left);
   fixture.key(::user::e_key_left);
   EXPECT_EQ(box.m_iCaret, 6) << "over b, then over the four bytes of the emoji";
   fixture.key(::user::e_key_back);
   EXPECT_EQ(fixture.edit(), "a\xC3\xA9\xF0\x9F\x98\x80" "b");
   fixture.key(::user::e_key_delete);
   EXPECT_EQ(fixture.edit(), "a\xC3\xA9" "b");
   fixture.key(::user::e_key_left, ::user::e_key_shift);
   EXPECT_EQ(box.m_iCaret, 1);
   EXPECT_EQ(box.m_iSelectionAnchor, 3);
   box.draw(&fixture.m_context);
   EXPECT_TRUE(fixture.m_context.has("rect 19 6 10 20")) << "glyph 1 is the two bytes of e-acute";
   fixture.press(32);
   EXPECT_EQ(box.m_iCaret, 3) << "glyph 3 starts at byte 3, after the two-byte character";
}


TEST(NanouiTextBox, EditCommandsUseTheClipboardAndPasteTakesOneCleanLine)
{
   text_box_fixture fixture("hello");
   auto & box = *fixture.m_pbox;
   box.request_focus();
   EXPECT_TRUE(box.on_edit_command(0x4000003F));
   EXPECT_EQ(std::string(fixture.m_pcopydesk->m_str.c_str()), "hello");
   fixture.key(::user::e_key_home);
   fixture.key(::user::e_key_right, ::user::e_key_shift);
   fixture.key(::user::e_key_right, ::user::e_key_shift);
   fixture.key(::user::e_key_x, ::user::e_key_control);
   EXPECT_EQ(std::string(fixture.m_pcopydesk->m_str.c_str()), "he");
   EXPECT_EQ(fixture.edit(), "llo");
   fixture.m_pcopydesk->m_str = "ab\x01" "c\td\x16" "e\r\nsecond line";
   EXPECT_TRUE(box.on_edit_command(0x40000041));
   EXPECT_EQ(fixture.edit(), "abcdello");
   EXPECT_TRUE(box.on_edit_command(0x40000042));
   EXPECT_EQ(box.m_iSelectionAnchor, 0);
   EXPECT_EQ(box.m_iCaret, 8);
   fixture.key(::user::e_key_v, ::user::e_key_control);
   EXPECT_EQ(fixture.edit(), "abcde");
   EXPECT_FALSE(box.on_edit_command(0x40000043));
}


TEST(NanouiTextBox, AnInPlaceFrameColourWritesItsTraceEveryFrame)
{
   text_box_fixture fixture("x");
   fixture.m_pbox->m_colorFrameOuter = { 0, 0, 0, 0xcc };
   fixture.m_pbox->draw(&fixture.m_context);
   fixture.m_pbox->draw(&fixture.m_context);
   auto & lines = fixture.m_pbox->m_tracer.m_linea;
   ASSERT_EQ(lines.size(), 2u);
   EXPECT_NE(lines[0].m_strText.find("in place edit??"), std::string::npos);
}


TEST(NanouiTextBox, PreferredSizeAndUnitsPlaceTheValue)
{
   text_box_fixture fixture("12");
   auto & box = *fixture.m_pbox;
   EXPECT_EQ(box.m_iFontSize, box.m_ptheme->m_iTextBoxFontSize) << "the theme's size for text boxes";
   auto ptheme = ::pointer < ::nanoui::Theme >::adopt(new ::nanoui::Theme());
   ptheme->m_iTextBoxFontSize = 24;
   box.set_theme(ptheme.get());
   EXPECT_EQ(box.m_iFontSize, 24) << "and again from a new theme";
   box.m_iFontSize = 20;
   box.m_strUnits = "mm";
   box.m_bSpinnable = true;
   EXPECT_EQ(box.preferred_size(&fixture.m_context, true), (::size_type < int >{ 28 + 20 + 20 + 14, 28 }));
   box.m_iUnitsImage = 7;
   EXPECT_EQ(box.preferred_size(&fixture.m_context, true).cx, 62) << "a units image of no size: no units, the arrows' strip at both ends";
   box.m_iUnitsImage = -1;
   box.m_bSpinnable = false;
   box.m_iAlignment = 2;
   box.draw(&fixture.m_context);
   EXPECT_TRUE(fixture.m_context.has("text 191 16 'mm' 40ffffff"));
   EXPECT_FALSE(fixture.m_context.calls("text 169 16 '12'").empty()) << "the value ends s left of the units";
   box.m_iUnitsImage = 7;
   fixture.m_context.m_calla.clear();
   box.draw(&fixture.m_context);
   EXPECT_FALSE(fixture.m_context.calls("text 189 16 '12'").empty()) << "a units image of no size takes only its margin";
}


TEST(NanouiTextBox, ADoublePressOnASpinBoxRestoresTheDefaultAndAPlainBoxTakesNoPress)
{
   text_box_fixture fixture("9");
   auto & box = *fixture.m_pbox;
   box.m_bEditable = false;
   EXPECT_FALSE(box.mouse_button_event({ 50, 10 }, ::nanoui::e_mouse_button_left, true, false, 0)) << "neither editable nor spinnable";
   box.m_bSpinnable = true;
   box.m_strDefaultValue = "5";
   std::vector < std::string > commits;
   box.m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([&](const ::scoped_string & scopedstr)
   {
      commits.push_back(::string(scopedstr).c_str());
      return true;
   });
   EXPECT_EQ(box.spin_area({ 5, 10 }), ::nanoui::TextBox::e_spin_area_up);
   EXPECT_EQ(box.spin_area({ 5, 20 }), ::nanoui::TextBox::e_spin_area_down);
   EXPECT_EQ(box.spin_area({ 14, 20 }), ::nanoui::TextBox::e_spin_area_none);
   EXPECT_TRUE(box.mouse_button_event({ 5, 10 }, ::nanoui::e_mouse_button_left, true, true, 0));
   EXPECT_TRUE(commits.empty()) << "a double press on the arrows is no reset";
   EXPECT_TRUE(box.mouse_button_event({ 50, 10 }, ::nanoui::e_mouse_button_left, true, true, 0));
   EXPECT_EQ(std::string(box.m_strValue.c_str()), "5");
   EXPECT_EQ(commits, (std::vector < std::string >{ "5" }));
   EXPECT_EQ(box.m_pointMouseDown, (::point_type < int >{ -1, -1 }));
}


TEST(NanouiTextBox, AnotherValueSetByTheProgramWhileEditingDropsTheTypedTextAndARepeatedOneKeepsIt)
{
   // "50" is typed over 7, not committed, when the program shows a value: another object's
   // (-20), or the same one again (a refresh while typing).
   struct case_t { const char * pszShown; const char * pszEditAfter; long long iAnchorAfter; const char * pszCommitted; };
   for (auto c : { case_t{ "-20", "-20", 0, "" }, case_t{ "7", "50", 2, "50" } })
   {
      text_box_fixture fixture("7");
      std::string strCommitted;
      fixture.m_pbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([&](const ::scoped_string & scopedstr) { strCommitted += ::string(scopedstr).c_str(); return true; });
      fixture.m_pbox->request_focus();
      fixture.type('5');
      fixture.type('0');
      fixture.m_pscreen->m_bChangedSinceFrame = false;
      fixture.m_pbox->set_value(c.pszShown);
      EXPECT_EQ(fixture.m_pscreen->m_bChangedSinceFrame, c.iAnchorAfter == 0) << "only another value is drawn: " << c.pszShown;
      EXPECT_EQ(fixture.edit(), c.pszEditAfter) << c.pszShown;
      EXPECT_EQ(fixture.m_pbox->m_iSelectionAnchor, c.iAnchorAfter) << c.pszShown;
      EXPECT_EQ(fixture.m_pbox->m_iCaret, (long long) strlen(c.pszEditAfter)) << c.pszShown;
      fixture.m_pbox->release_focus();
      EXPECT_EQ(std::string(fixture.m_pbox->m_strValue.c_str()), c.pszEditAfter) << c.pszShown;
      EXPECT_EQ(strCommitted, c.pszCommitted) << "typed text goes only to the value it was typed over: " << c.pszShown;
   }
   // The window that knows the object changed drops the typing itself.
   text_box_fixture fixture("7");
   fixture.m_pbox->request_focus();
   fixture.type('5');
   fixture.m_pscreen->m_bChangedSinceFrame = false;
   fixture.m_pbox->drop_typed_text();
   EXPECT_TRUE(fixture.m_pscreen->m_bChangedSinceFrame) << "the box shows the value again";
   EXPECT_EQ(fixture.edit(), "7");
   EXPECT_EQ(fixture.m_pbox->m_iSelectionAnchor, 0);
}


TEST(NanouiTextBox, AValueSetWhileNotEditingIsDrawnAndLeavesNothingSelected)
{
   for (bool bEditable : { true, false })
   {
      text_box_fixture fixture("7");
      fixture.m_pbox->m_bEditable = bEditable;
      fixture.m_pscreen->m_bChangedSinceFrame = false;
      fixture.m_pbox->set_value("12");
      EXPECT_TRUE(fixture.m_pscreen->m_bChangedSinceFrame) << bEditable;
      EXPECT_EQ(fixture.m_pbox->m_iCaret, -1) << bEditable;
      EXPECT_FALSE(fixture.m_pbox->copy_selection()) << bEditable;
      EXPECT_FALSE(fixture.m_pcopydesk->m_bHas) << bEditable;
      EXPECT_FALSE(fixture.m_pscreen->m_bRedrawRequested) << "the redraw is posted; " << bEditable;
      // In the enabled colour, at the theme's size, in the text face after the arrows' icons.
      fixture.m_pbox->m_iFontSize = -1;
      fixture.m_pbox->m_bSpinnable = true;
      fixture.m_pbox->draw(&fixture.m_context);
      EXPECT_EQ(fixture.m_context.calls("font_size").front(), "font_size 16") << bEditable;
      EXPECT_EQ(fixture.m_context.calls("font_face").back(), "font_face sans") << bEditable;
      EXPECT_TRUE(fixture.m_context.has("text 23 16 '12' a0ffffff")) << bEditable;
   }
   // A box in no tree starts an edit without a window to ask.
   auto pboxAlone = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(nullptr, "x"));
   pboxAlone->start_editing();
}
