#include "plain_edit_test_support.h"

#include "veru/handler/topic.h"
#include "veru/message/key.h"
#include "../shell/memory_copydesk.h"
#include "veru/user/input/key_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::test_edit;


namespace
{


   using key_selection = std::pair < long long, long long >;


   constexpr long long KEY_ID_KEY_DOWN = 0x4000000E;
   constexpr long long KEY_ID_ENTER_KEY = 0x4000000B;
   constexpr long long KEY_ID_TAB_KEY = 0x4000000D;


   class key_edit :
      public test_edit
   {
   public:


      ::pointer < ::plain_edit_test::held_keys > m_pheldkeys = ::pointer < ::plain_edit_test::held_keys >::adopt(new ::plain_edit_test::held_keys());


      ::user::key_state * get_key_state() override { return m_pheldkeys; }


      int m_iFocusMoves = 0;


      ::user::element * set_next_keyboard_focus(bool, bool, bool) override
      {

         m_iFocusMoves++;

         return nullptr;

      }


      // A key-down message through the control's routing (which clears the result first);
      // answers the message.
      ::pointer < ::message::key > press(::user::enum_key ekey, std::initializer_list < ::user::enum_key > modifiers = {})
      {

         return key_down(ekey, modifiers, true);

      }


      // The dispatcher alone, so that the result it leaves shows.
      ::pointer < ::message::key > dispatch(::user::enum_key ekey, std::initializer_list < ::user::enum_key > modifiers = {})
      {

         return key_down(ekey, modifiers, false);

      }


      ::pointer < ::message::key > key_down(::user::enum_key ekey, std::initializer_list < ::user::enum_key > modifiers, bool bRouted)
      {

         m_pheldkeys->m_uHeld = 0;

         for (auto emodifier : modifiers)
         {

            m_pheldkeys->m_uHeld |= (unsigned long long) emodifier;

         }

         auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

         pkey->m_emessage = ::e_message_key_down;

         pkey->m_ekey = ekey;

         pkey->m_lresult = 7;

         if (bRouted)
         {

            message_handler(pkey);

         }
         else
         {

            _001OnMessageKey(pkey);

         }

         run_frame();

         m_pheldkeys->m_uHeld = 0;

         return pkey;

      }


   };


   // The parent that performs the actions its children ask for.
   class action_parent :
      public ::interaction_test::test_element
   {
   public:


      std::vector < std::string > m_straAction;


      void on_action(const ::string & strAction) override { m_straAction.push_back(strAction.c_str()); }


   };


   // Hears the key topics; handles or forbids the default of the one it is told.
   class key_listener :
      public ::particle
   {
   public:


      std::vector < long long > m_iaTopic;
      std::vector < unsigned long long > m_uaSource;
      long long m_iHandle = 0;
      long long m_iForbidDefault = 0;
      // Handles the key-down topic of this key only; 0: none.
      ::user::enum_key m_ekeyStopped = (::user::enum_key) 0;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_iaTopic.push_back(ptopic->m_atom.m_iId);

         m_uaSource.push_back(ptopic->m_actioncontext.m_uFlags);

         auto pkey = dynamic_cast < ::message::key * >(ptopic->m_pmessage);

         if (m_ekeyStopped && pkey && pkey->m_ekey == m_ekeyStopped && ptopic->m_atom.m_iId == KEY_ID_KEY_DOWN)
         {

            ptopic->m_iTopicWord |= 1;

         }

         if (ptopic->m_atom.m_iId == m_iHandle)
         {

            ptopic->m_iTopicWord |= 1;

         }

         if (ptopic->m_atom.m_iId == m_iForbidDefault)
         {

            ptopic->m_iTopicWord &= ~256LL;

         }

      }


   };


   using key_memory_clipboard = ::copydesk_test::memory_copydesk;


   struct key_fixture
   {

      ::pointer < key_edit > m_pedit;
      ::pointer < action_parent > m_pparent;
      ::pointer < key_listener > m_plistener = ::pointer < key_listener >::adopt(new key_listener());


      key_fixture(const char * pszText, bool bMultiLine, bool bParent = false)
      {

         m_pedit = new_edit < key_edit >(pszText, bMultiLine);

         if (bParent)
         {

            m_pparent = ::interaction_test::new_element < action_parent >("form");

            m_pedit->set_parent(m_pparent);

         }

         m_pedit->add_listener(m_plistener);

      }


      ~key_fixture()
      {

         if (m_pparent)
         {

            ::interaction_test::release_tree(m_pparent);

            return;

         }

         release_edit(m_pedit);

      }


   };


} // namespace


TEST(PlainEditKeyboard, ShortcutsSelectAllUndoAndRedoAndControlSDoesNothing)
{

   key_fixture fixture("abc", true);

   auto pedit = fixture.m_pedit;

   auto pkey = pedit->press(::user::e_key_a, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->selection(), key_selection(0, 3));
   EXPECT_TRUE(pkey->m_bHandled) << "the key never goes past the control";

   pkey = pedit->dispatch(::user::e_key_s, { ::user::e_key_right_control });

   EXPECT_EQ(pkey->m_lresult, 7) << "Control+S is not consumed";
   EXPECT_EQ(pedit->text(), "abc");

   pedit->select(3, 3);

   pedit->press(::user::e_key_back);

   EXPECT_EQ(pedit->text(), "ab");

   pedit->press(::user::e_key_z, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "abc") << "Control+Z undoes";

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->press(::user::e_key_y, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "ab") << "Control+Y redoes";
   EXPECT_GT(pedit->m_iRedrawPosts, iPosts) << "the redone text is drawn without waiting for another frame";

   pedit->press(::user::e_key_z, { ::user::e_key_left_control });

   iPosts = pedit->m_iRedrawPosts;

   pedit->press(::user::e_key_z, { ::user::e_key_left_control, ::user::e_key_left_shift });

   EXPECT_EQ(pedit->text(), "ab") << "Control+Shift+Z redoes";
   EXPECT_GT(pedit->m_iRedrawPosts, iPosts);

   pedit->m_eflag &= ~(unsigned long long) ::user::e_flag_enabled;

   pedit->press(::user::e_key_z, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "ab") << "not while disabled";

   pedit->m_eflag |= ::user::e_flag_enabled;

   pedit->select(1, 1);

   pedit->press(::user::e_key_right, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->selection(), key_selection(1, 1)) << "Control with an arrow is no shortcut";

}


TEST(PlainEditKeyboard, ControlAltEnterAndAltPassTheKeyOn)
{

   key_fixture fixture("ab", true, true);

   auto pedit = fixture.m_pedit;

   pedit->select(1, 1);

   EXPECT_EQ(pedit->dispatch(::user::e_key_return, { ::user::e_key_left_control, ::user::e_key_left_alt })->m_lresult, 0);
   EXPECT_EQ(pedit->dispatch(::user::e_key_tab, { ::user::e_key_left_control, ::user::e_key_right_alt })->m_lresult, 0);
   EXPECT_EQ(pedit->dispatch(::user::e_key_alt)->m_lresult, 0);
   EXPECT_EQ(pedit->text(), "ab");
   EXPECT_EQ(pedit->dispatch(::user::e_key_a, { ::user::e_key_left_control, ::user::e_key_left_alt })->m_lresult, 7) << "only Enter and Tab pass on with Control and Alt";
   EXPECT_EQ(pedit->selection(), key_selection(0, 2)) << "Control and Alt with A still select all";

   pedit->select(1, 1);

   // A key-up that carries no key part reads nothing.
   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message());

   pmessage->m_emessage = ::e_message_key_up;

   pedit->on_message_key_up(pmessage);
   EXPECT_EQ(pedit->dispatch(::user::e_key_return)->m_lresult, 7) << "a plain Enter leaves the result";
   EXPECT_EQ(pedit->text(), "a\nb") << "and breaks the line";
   EXPECT_TRUE(fixture.m_pparent->m_straAction.empty());

}


TEST(PlainEditKeyboard, EnterSubmitsASingleLineControlAndBreaksTheLineOfAMultiLineOne)
{

   {

      key_fixture fixture("ab", false, true);

      auto pkey = fixture.m_pedit->press(::user::e_key_return);

      EXPECT_EQ(fixture.m_plistener->m_iaTopic, (std::vector < long long > { KEY_ID_KEY_DOWN, KEY_ID_ENTER_KEY }));
      EXPECT_EQ(fixture.m_pparent->m_straAction, (std::vector < std::string > { "submit" }));
      EXPECT_TRUE(pkey->m_bHandled);
      EXPECT_EQ(fixture.m_pedit->text(), "ab");

      fixture.m_plistener->m_iForbidDefault = KEY_ID_ENTER_KEY;

      fixture.m_pedit->press(::user::e_key_return);

      EXPECT_EQ(fixture.m_pparent->m_straAction.size(), 1u) << "the listener forbade the default";

      fixture.m_pedit->press(::user::e_key_escape);

      EXPECT_EQ(fixture.m_pparent->m_straAction, (std::vector < std::string > { "submit", "escape" }));

   }

   {

      key_fixture fixture("ab", false);

      fixture.m_pedit->press(::user::e_key_return);

      EXPECT_EQ(fixture.m_pedit->text(), "ab") << "no parent: nothing";

   }

   {

      key_fixture fixture("ab", true, true);

      fixture.m_pedit->select(1, 1);

      fixture.m_pedit->press(::user::e_key_return);

      EXPECT_EQ(fixture.m_pedit->text(), "a\nb");
      EXPECT_EQ(fixture.m_pedit->lengths(), (std::vector < long long > { 2, 1 }));
      EXPECT_TRUE(fixture.m_pparent->m_straAction.empty());

      fixture.m_pedit->m_bSubmitOnEnter = true;

      fixture.m_pedit->press(::user::e_key_return);

      EXPECT_EQ(fixture.m_pparent->m_straAction, (std::vector < std::string > { "submit" }));
      EXPECT_EQ(fixture.m_pedit->text(), "a\nb");

   }

}


TEST(PlainEditKeyboard, ADisabledMultiLineControlTakesNoLineBreak)
{

   key_fixture fixture("ab", true, true);

   auto pedit = fixture.m_pedit;

   pedit->select(2, 2);

   pedit->m_eflag &= ~::user::e_flag_enabled;

   pedit->press(::user::e_key_return);

   EXPECT_EQ(pedit->text(), "ab");

   pedit->m_eflag |= ::user::e_flag_enabled;

   pedit->press(::user::e_key_return);

   EXPECT_EQ(pedit->text(), "ab\n") << "enabled again, Enter breaks the line";

}


TEST(PlainEditKeyboard, TheKeyNoticesCarryTheKeySoAListenerCanStopOneKey)
{

   key_fixture fixture("ab\ncd", true, true);

   auto pedit = fixture.m_pedit;

   fixture.m_plistener->m_ekeyStopped = ::user::e_key_down;

   pedit->select(0, 0);

   pedit->press(::user::e_key_down);

   EXPECT_EQ(pedit->selection(), key_selection(0, 0)) << "Down was stopped";

   pedit->press(::user::e_key_right);

   EXPECT_EQ(pedit->selection(), key_selection(1, 1)) << "Right moved the caret";

}


TEST(PlainEditKeyboard, TabInASingleLineControlNotifiesAndMovesTheFocusOnceUnlessForbidden)
{

   {

      key_fixture fixture("ab", false, true);

      auto pkey = fixture.m_pedit->dispatch(::user::e_key_tab);

      EXPECT_EQ(fixture.m_plistener->m_iaTopic, (std::vector < long long > { KEY_ID_KEY_DOWN, KEY_ID_TAB_KEY }));
      EXPECT_EQ(fixture.m_pedit->m_iFocusMoves, 1);
      EXPECT_EQ(pkey->m_lresult, 1);
      EXPECT_EQ(fixture.m_pedit->text(), "ab");

      fixture.m_plistener->m_iForbidDefault = KEY_ID_TAB_KEY;

      pkey = fixture.m_pedit->dispatch(::user::e_key_tab);

      EXPECT_EQ(fixture.m_pedit->m_iFocusMoves, 1) << "the listener forbade the default: the focus stays";
      EXPECT_EQ(pkey->m_lresult, 1);

   }

   {

      key_fixture fixture("ab", true, true);

      fixture.m_pedit->dispatch(::user::e_key_tab);

      EXPECT_EQ(fixture.m_plistener->m_iaTopic, (std::vector < long long > { KEY_ID_KEY_DOWN })) << "multi-line: no Tab notice";
      EXPECT_EQ(fixture.m_pedit->m_iFocusMoves, 0);
      EXPECT_EQ(fixture.m_pedit->text(), "ab");

   }

}


TEST(PlainEditKeyboard, AListenerThatHandlesTheKeyDownSuppressesEveryEffect)
{

   key_fixture fixture("abc", false, true);

   fixture.m_plistener->m_iHandle = KEY_ID_KEY_DOWN;

   auto pedit = fixture.m_pedit;

   pedit->select(1, 1);

   auto pkey = pedit->press(::user::e_key_a, { ::user::e_key_left_control });

   pedit->press(::user::e_key_return);

   pedit->press(::user::e_key_back);

   EXPECT_EQ(pedit->selection(), key_selection(1, 1));
   EXPECT_EQ(pedit->text(), "abc");
   EXPECT_TRUE(fixture.m_pparent->m_straAction.empty());
   EXPECT_TRUE(pkey->m_bHandled);

}


TEST(PlainEditKeyboard, LeftAndRightMoveByWholeCharactersAndCollapseASelection)
{

   // "a", CR LF, a 3-byte and a 4-byte character, "b".
   key_fixture fixture("a\r\n\xE2\x82\xAC\xF0\x9F\x98\x80" "b", true);

   auto pedit = fixture.m_pedit;

   struct case_t { long long iBeg; long long iEnd; ::user::enum_key ekey; bool bShift; key_selection selection; };

   const case_t cases[] =
   {
      { 1, 1, ::user::e_key_right, false, { 3, 3 } },
      { 3, 3, ::user::e_key_right, false, { 6, 6 } },
      { 6, 6, ::user::e_key_right, false, { 10, 10 } },
      { 11, 11, ::user::e_key_right, false, { 11, 11 } },
      { 10, 10, ::user::e_key_left, false, { 6, 6 } },
      { 6, 6, ::user::e_key_left, false, { 3, 3 } },
      { 3, 3, ::user::e_key_left, false, { 1, 1 } },
      { 0, 0, ::user::e_key_left, false, { 0, 0 } },
      { 6, 1, ::user::e_key_right, false, { 6, 6 } },
      { 6, 1, ::user::e_key_left, false, { 1, 1 } },
      { 3, 3, ::user::e_key_right, true, { 3, 6 } },
      { 3, 6, ::user::e_key_left, true, { 3, 3 } },
      // A selection set past either end of the text moves from that end.
      { LLONG_MAX, LLONG_MAX, ::user::e_key_left, false, { 10, 10 } },
      { 100, 100, ::user::e_key_left, false, { 10, 10 } },
      { -1, -1, ::user::e_key_right, false, { 1, 1 } },
      { LLONG_MIN, LLONG_MIN, ::user::e_key_right, false, { 1, 1 } },
      { -1, -1, ::user::e_key_left, false, { 0, 0 } },
      { 3, LLONG_MAX, ::user::e_key_left, true, { 3, 10 } },
      { LLONG_MAX, 3, ::user::e_key_right, false, { 11, 11 } },
   };

   for (const auto & c : cases)
   {

      pedit->select(c.iBeg, c.iEnd);

      if (c.bShift)
      {

         pedit->press(c.ekey, { ::user::e_key_right_shift });

      }
      else
      {

         pedit->press(c.ekey);

      }

      EXPECT_EQ(pedit->selection(), c.selection) << c.iBeg << " " << c.iEnd << " key " << (long long) c.ekey << " shift " << c.bShift;

   }

   pedit->select(6, 6);

   const auto iPosts = pedit->m_iRedrawPosts;

   const auto iKeyTraces = pedit->count_of("3 plain_edit::_001OnMessageKey (1)");

   pedit->press(::user::e_key_right);

   EXPECT_EQ(pedit->m_iCaretColumn, 7) << "the caret's column is remembered";
   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1) << "the move asks for a frame";
   EXPECT_EQ(pedit->count_of("3 plain_edit::_001OnMessageKey (1)"), iKeyTraces + 1);

   // A stray lead byte is one byte: Right does not swallow the letters after it.
   pedit->set_text("\xF8" "abcde", {});

   pedit->run_frame();

   pedit->select(0, 0);

   pedit->press(::user::e_key_right);

   EXPECT_EQ(pedit->selection(), key_selection(1, 1));

}


TEST(PlainEditKeyboard, HomeAndEndGoToTheLineOrWithControlToTheText)
{

   key_fixture fixture("abc\ndef\nghi", true);

   auto pedit = fixture.m_pedit;

   struct case_t { long long iCaret; ::user::enum_key ekey; bool bControl; bool bShift; key_selection selection; };

   const case_t cases[] =
   {
      { 5, ::user::e_key_home, false, false, { 4, 4 } },
      { 5, ::user::e_key_end, false, false, { 7, 7 } },
      { 5, ::user::e_key_home, true, false, { 0, 0 } },
      { 5, ::user::e_key_end, true, false, { 11, 11 } },
      { 5, ::user::e_key_end, true, true, { 5, 11 } },
      { 5, ::user::e_key_home, false, true, { 5, 4 } },
   };

   for (const auto & c : cases)
   {

      pedit->select(c.iCaret, c.iCaret);

      std::vector < ::user::enum_key > modifiers;

      auto pkey = c.bControl && c.bShift ? pedit->press(c.ekey, { ::user::e_key_left_control, ::user::e_key_left_shift })
         : c.bControl ? pedit->press(c.ekey, { ::user::e_key_left_control })
         : c.bShift ? pedit->press(c.ekey, { ::user::e_key_left_shift })
         : pedit->press(c.ekey);

      EXPECT_EQ(pedit->selection(), c.selection) << c.iCaret << " key " << (long long) c.ekey << " control " << c.bControl << " shift " << c.bShift;

   }

}


TEST(PlainEditKeyboard, BackspaceAndDeleteDeleteButBackspaceNotInAReadOnlyControl)
{

   key_fixture fixture("abcd", true);

   auto pedit = fixture.m_pedit;

   pedit->select(2, 2);

   pedit->press(::user::e_key_delete);

   EXPECT_EQ(pedit->text(), "abd");

   pedit->press(::user::e_key_back);

   EXPECT_EQ(pedit->text(), "ad");

   pedit->m_bReadOnly = true;

   pedit->press(::user::e_key_back);

   pedit->press(::user::e_key_delete);

   pedit->press(::user::e_key_return);

   EXPECT_EQ(pedit->text(), "ad") << "nor does Enter break a read-only control's line";

}


TEST(PlainEditKeyboard, VerticalMovesKeepTheXWhereTheRunBeganAndStopAtTheFirstAndLastLines)
{

   // Lines of 6, 2 and 6 characters; the control is 100 pixels high, 5 lines of 18 to a page.
   key_fixture fixture("abcdef\nxy\nghijkl\n1\n2\n3\n4\n5\n6\n7", true);

   auto pedit = fixture.m_pedit;

   pedit->select(5, 5);

   pedit->press(::user::e_key_right);

   EXPECT_EQ(pedit->m_iColumnX, 60) << "the caret's x after Right";

   pedit->press(::user::e_key_down);

   EXPECT_EQ(pedit->selection(), key_selection(9, 9)) << "the end of the short line";

   pedit->press(::user::e_key_down);

   EXPECT_EQ(pedit->selection(), key_selection(16, 16)) << "the x of the run's start, not of the short line";

   pedit->press(::user::e_key_up, { ::user::e_key_left_shift });

   EXPECT_EQ(pedit->selection(), key_selection(16, 9)) << "with Shift the anchor stays";

   pedit->press(::user::e_key_up);

   pedit->press(::user::e_key_up);

   EXPECT_EQ(pedit->selection(), key_selection(6, 6)) << "Up on the first line stays on it";

   pedit->press(::user::e_key_next);

   EXPECT_EQ(pedit->get_index_line(pedit->selection().second), 5) << "a page of five lines";

   pedit->press(::user::e_key_next);

   pedit->press(::user::e_key_next);

   EXPECT_EQ(pedit->get_index_line(pedit->selection().second), 9) << "Page Down stops at the last line";

   pedit->press(::user::e_key_prior);

   pedit->press(::user::e_key_prior);

   pedit->press(::user::e_key_prior);

   EXPECT_EQ(pedit->selection(), key_selection(6, 6)) << "Page Up stops at line 0, at the kept x";

   pedit->select(9, 9);

   pedit->m_iColumnX = 0;

   pedit->press(::user::e_key_up);

   EXPECT_EQ(pedit->selection(), key_selection(0, 0)) << "a kept x of 0 is an x like any other";

}


TEST(PlainEditKeyboard, ControlCXAndVCopyCutAndPasteButAPasswordNeverLeaves)
{

   key_fixture fixture("hello world", false, true);

   auto pedit = fixture.m_pedit;

   auto pclipboard = ::pointer < key_memory_clipboard >::adopt(new key_memory_clipboard());

   pedit->m_pcopydesk = pclipboard;

   pedit->select(0, 5);

   EXPECT_EQ(pedit->dispatch(::user::e_key_c, { ::user::e_key_left_control })->m_lresult, 1);
   EXPECT_EQ(std::string(pclipboard->m_str.c_str()), "hello");

   pedit->select(2, 2);

   pedit->press(::user::e_key_c, { ::user::e_key_left_control });

   EXPECT_EQ(std::string(pclipboard->m_str.c_str()), "hello") << "an empty selection leaves the clipboard alone";

   pedit->select(11, 11);

   pedit->press(::user::e_key_v, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "hello worldhello");

   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "hello world") << "the paste is a step of its own";

   pedit->select(5, 11);

   pedit->press(::user::e_key_x, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "hello");
   EXPECT_EQ(std::string(pclipboard->m_str.c_str()), " world");

   pedit->m_bReadOnly = true;

   pedit->select(5, 5);

   pedit->press(::user::e_key_v, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "hello") << "a read-only control takes no paste";

   pedit->m_bReadOnly = false;

   pedit->m_bPassword = true;

   pedit->select(0, 2);

   pedit->press(::user::e_key_c, { ::user::e_key_left_control });

   pedit->press(::user::e_key_x, { ::user::e_key_left_control });

   EXPECT_EQ(std::string(pclipboard->m_str.c_str()), " world") << "a password is never copied";
   EXPECT_EQ(pedit->text(), "llo") << "cut still deletes";

   EXPECT_TRUE(fixture.m_pparent->m_straAction.empty());

}


TEST(PlainEditKeyboard, APasteSubmitsWhenAskedUnlessAListenerHandlesTheEnterTopic)
{

   key_fixture fixture("", false, true);

   auto pedit = fixture.m_pedit;

   auto pclipboard = ::pointer < key_memory_clipboard >::adopt(new key_memory_clipboard());

   pclipboard->m_str = "code";

   pclipboard->m_bHas = true;

   pedit->m_pcopydesk = pclipboard;

   pedit->m_bSubmitOnPaste = true;

   pedit->press(::user::e_key_v, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "code");
   EXPECT_EQ(fixture.m_pparent->m_straAction, (std::vector < std::string > { "submit" }));
   // The key, the paste's Enter notice at once, then the text change once the insertion ran.
   ASSERT_EQ(fixture.m_plistener->m_iaTopic, (std::vector < long long > { KEY_ID_KEY_DOWN, KEY_ID_ENTER_KEY, 0x100015 }));
   EXPECT_EQ(fixture.m_plistener->m_uaSource[1], (unsigned long long) ::user::e_source_paste_notification);

   fixture.m_plistener->m_iHandle = KEY_ID_ENTER_KEY;

   pedit->press(::user::e_key_v, { ::user::e_key_left_control });

   EXPECT_EQ(pedit->text(), "codecode");
   EXPECT_EQ(fixture.m_pparent->m_straAction.size(), 1u) << "the listener handled it";

}


TEST(PlainEditKeyboard, BackspaceWhileComposingClosesTheCompositionAndDeletesBeforeTheCaret)
{

   key_fixture fixture("ab", true);

   auto pedit = fixture.m_pedit;

   auto pclient = ::pointer < ::plain_edit_test::composing_client >::adopt(new ::plain_edit_test::composing_client());

   pclient->m_bActive = true;

   pedit->m_ptextcompositionclient = pclient;

   pedit->select(2, 2);

   pedit->InputConnectionSetComposingText("xy", 1, false);

   pedit->run_frame();

   ASSERT_EQ(std::string(pedit->get_composing_text().c_str()), "xy");

   // While composing, the caret keys do nothing.
   pedit->press(::user::e_key_left);

   EXPECT_EQ(pedit->selection(), key_selection(4, 4));

   pedit->press(::user::e_key_back);

   EXPECT_EQ(pedit->text(), "abx");

   EXPECT_EQ(std::string(pedit->get_composing_text().c_str()), "") << "the composed text stays, the composition is closed";

   pedit->m_ptextcompositionclient.release();

}
