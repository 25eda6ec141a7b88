#include "interaction_test_support.h"

#include "veru/appearance/appearance.h"
#include "veru/message/action_context.h"
#include "veru/message/command.h"
#include "veru/message/key.h"
#include "veru/message/particle_message.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/input/key_state.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <map>
#include <string>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::release_tree;


namespace
{


   // Records what the element hands it; answers what the test tells it to.
   class keyboard_appearance :
      public ::appearance::appearance
   {
   public:


      std::vector < unsigned int > m_uaCharacter;
      std::vector < long long > m_iaKeyDown;
      std::vector < long long > m_iaKeyUp;
      std::vector < long long > m_iaButtonUp;
      bool m_bTakeKeys = false;


      bool on_character(unsigned int uCharacter) override { m_uaCharacter.push_back(uCharacter); return true; }

      bool on_key_down(long long iKey, long long, long long, const ::string &) override { m_iaKeyDown.push_back(iKey); return m_bTakeKeys; }

      bool on_key_up(long long iKey, long long, long long) override { m_iaKeyUp.push_back(iKey); return m_bTakeKeys; }

      bool on_button_up(long long iButtonKind, const ::point_type < int > &, long long) override { m_iaButtonUp.push_back(iButtonKind); return m_bTakeKeys; }


   };


   class keyboard_key_state :
      public ::user::key_state
   {
   public:


      std::map < long long, bool > m_mapPressed;


      bool is_key_pressed(::user::enum_key ekey) override
      {

         if (ekey == ::user::e_key_alt)
         {

            return is_key_pressed(::user::e_key_left_alt) || is_key_pressed(::user::e_key_right_alt);

         }

         auto it = m_mapPressed.find((long long) ekey);

         return it != m_mapPressed.end() && it->second;

      }

      void set_key_pressed(::user::enum_key ekey, bool bPressed) override { m_mapPressed[(long long) ekey] = bPressed; }


   };


   // The real key handlers with the session's key state, the cursor and the close post
   // recorded.
   class keyboard_element :
      public ::factory_test::trace_recorder < ::user::interaction >
   {
   public:


      ::pointer < keyboard_key_state > m_pkeystate = ::pointer < keyboard_key_state >::adopt(new keyboard_key_state());
      std::vector < int > m_iaCursor;
      std::vector < ::enum_message > m_emessageaPosted;
      std::vector < std::string > m_straCommand;


      ::user::key_state * get_key_state() override { return m_pkeystate; }

      void set_cursor(::enum_cursor ecursor) override { m_iaCursor.push_back((int) ecursor); }

      void post_message(::enum_message emessage, unsigned long long, long long) override { m_emessageaPosted.push_back(emessage); }

      void on_channel_route(::message::message * pmessage) override
      {

         if (auto pcommand = dynamic_cast < ::message::command * >(pmessage))
         {

            m_straCommand.push_back(pcommand->m_atomCommand.as_string().c_str());

         }

         ::user::interaction::on_channel_route(pmessage);

      }


   };


   enum enum_keyboard_switch
   {

      e_keyboard_none,
      e_keyboard_messages,
      e_keyboard_edit_delete,

   };


   ::pointer < keyboard_element > new_keyboard_element(enum_keyboard_switch eswitch, keyboard_appearance * pappearance = nullptr)
   {

      auto pelement = ::pointer < keyboard_element >::adopt(new keyboard_element());

      // The handlers are bound at initialisation by these switches.
      pelement->m_bKeyboardMessages = eswitch == e_keyboard_messages;

      pelement->m_bEditDeleteCommand = eswitch == e_keyboard_edit_delete;

      pelement->on_initialize(0, 0, 0);

      if (pappearance)
      {

         pelement->m_pappearance = pappearance;

      }

      return pelement;

   }


   ::pointer < ::message::key > key_message(::user::interaction * pinteraction, ::enum_message emessage, ::user::enum_key ekey, unsigned long long wparam = 0, const ::string & strText = {})
   {

      long long lparam = 0;

      auto pmessage = pinteraction->message_from_os_message(emessage, wparam, lparam, 0);

      auto pkey = ::pointer < ::message::key >(dynamic_cast < ::message::key * >(pmessage.m_p));

      // The composition message is made in-process as a key message, not from a platform one.
      if (!pkey)
      {

         pkey = ::pointer < ::message::key >::adopt(new ::message::key());

         pkey->m_emessage = emessage;

         pkey->m_wparam = wparam;

      }

      pkey->m_ekey = ekey;

      pkey->m_strText = strText;

      return pkey;

   }


   // Handled flag of the message after the element's handler saw it.
   bool key_handled(::user::interaction * pinteraction, ::enum_message emessage, ::user::enum_key ekey, unsigned long long wparam = 0)
   {

      auto pkey = key_message(pinteraction, emessage, ekey, wparam);

      pinteraction->message_handler(pkey);

      return pkey->m_bHandled;

   }


   std::string thrown_text(::user::interaction * pinteraction, ::message::message * pmessage)
   {

      try
      {

         pinteraction->message_handler(pmessage);

      }
      catch (const ::exception & exception)
      {

         return exception.m_strMessage.c_str();

      }

      return {};

   }


} // namespace


TEST(InteractionKeyboard, MoveModeStepsTheSketchPositionByTenAndEscapeEndsItUnhandled)
{

   auto pelement = new_keyboard_element(e_keyboard_none);

   pelement->m_layout.state(::user::e_layout_design).m_point = { 100, 50 };

   pelement->m_iKeyboardMoveMode = 1;

   struct case_t { ::user::enum_key m_ekey; ::point_i32 m_point; };

   const case_t cases[] =
   {
      { ::user::e_key_right, { 110, 50 } },
      { ::user::e_key_down, { 100, 60 } },
      { ::user::e_key_left, { 90, 50 } },
      { ::user::e_key_up, { 100, 40 } },
   };

   for (auto & c : cases)
   {

      EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, c.m_ekey)) << (long long) c.m_ekey;

      EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).m_point, c.m_point) << (long long) c.m_ekey;

   }

   // A step past the ends of the integers stops there.
   pelement->m_layout.state(::user::e_layout_design).m_point = { INT_MAX - 5, INT_MIN + 5 };

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, ::user::e_key_right));

   EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).m_point, (::point_i32{ INT_MAX, INT_MIN + 5 }));

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, ::user::e_key_up));

   EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).m_point, (::point_i32{ INT_MAX - 5, INT_MIN }));

   // Another key is not the mode's.
   pelement->m_layout.state(::user::e_layout_sketch).m_point = { 1, 1 };

   EXPECT_FALSE(key_handled(pelement, ::e_message_key_down, ::user::e_key_space));

   EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).m_point, (::point_i32{ 1, 1 }));

   pelement->m_iKeyboardSizeEdgeX = 10;

   EXPECT_FALSE(key_handled(pelement, ::e_message_key_down, ::user::e_key_escape));

   EXPECT_EQ(pelement->m_iKeyboardMoveMode, 0);

   EXPECT_EQ(pelement->m_iKeyboardSizeEdgeX, 0);

   EXPECT_EQ(pelement->m_iaCursor, (std::vector < int >{ (int) ::e_cursor_arrow }));

   // The mode is over: arrows move nothing.
   EXPECT_FALSE(key_handled(pelement, ::e_message_key_down, ::user::e_key_right));

   EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).m_point, (::point_i32{ 1, 1 }));

}


TEST(InteractionKeyboard, SizeModePicksAnEdgeByTheFirstArrowOfEachDirection)
{

   auto pelement = new_keyboard_element(e_keyboard_none);

   auto & design = pelement->m_layout.state(::user::e_layout_design);

   pelement->m_iKeyboardMoveMode = 2;

   struct case_t { ::user::enum_key m_ekey; ::rectangle_i32 m_rectangleSketch; int m_iEdgeX; int m_iEdgeY; };

   // Each step starts from the design rectangle {10, 20, 110, 70}.
   const case_t cases[] =
   {
      { ::user::e_key_right, { 10, 20, 120, 70 }, 10, 0 },
      { ::user::e_key_left, { 10, 20, 100, 70 }, 10, 0 },
      { ::user::e_key_down, { 10, 20, 110, 80 }, 0, 10 },
      { ::user::e_key_left, { 0, 20, 110, 70 }, -10, 0 },
      { ::user::e_key_up, { 10, 10, 110, 70 }, 0, -10 },
   };

   for (auto & c : cases)
   {

      design.m_point = { 10, 20 };

      design.m_size = { 100, 50 };

      EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, c.m_ekey)) << (long long) c.m_ekey;

      EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).rectangle(), c.m_rectangleSketch) << (long long) c.m_ekey;

      EXPECT_EQ(pelement->m_iKeyboardSizeEdgeX, c.m_iEdgeX) << (long long) c.m_ekey;

      EXPECT_EQ(pelement->m_iKeyboardSizeEdgeY, c.m_iEdgeY) << (long long) c.m_ekey;

   }

   // The right edge stops at the end of the integers.
   design.m_point = { INT_MAX - 105, 20 };

   design.m_size = { 100, 50 };

   pelement->m_iKeyboardSizeEdgeX = 10;

   pelement->m_iKeyboardSizeEdgeY = 0;

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, ::user::e_key_right));

   EXPECT_EQ(pelement->m_layout.state(::user::e_layout_sketch).rectangle(), (::rectangle_i32{ INT_MAX - 105, 20, INT_MAX, 70 }));

}


TEST(InteractionKeyboard, AltWithKey80ClosesOnlyAParentlessElement)
{

   auto pappearance = ::pointer < keyboard_appearance >::adopt(new keyboard_appearance());

   auto ptop = new_keyboard_element(e_keyboard_messages, pappearance);

   auto pchild = new_keyboard_element(e_keyboard_messages, pappearance);

   pchild->set_parent(ptop);

   // Without Alt the key goes on to the appearance.
   EXPECT_FALSE(key_handled(ptop, ::e_message_key_down, (::user::enum_key) 80));

   EXPECT_TRUE(ptop->m_emessageaPosted.empty());

   // Alt pressed through the element's own key handling records it in the key state.
   key_handled(ptop, ::e_message_key_down, ::user::e_key_left_alt);

   pchild->m_pkeystate = ptop->m_pkeystate;

   EXPECT_TRUE(key_handled(ptop, ::e_message_key_down, (::user::enum_key) 80));

   EXPECT_EQ(ptop->m_emessageaPosted, (std::vector < ::enum_message >{ ::e_message_close }));

   pappearance->m_iaKeyDown.clear();

   EXPECT_FALSE(key_handled(pchild, ::e_message_key_down, (::user::enum_key) 80));

   EXPECT_TRUE(pchild->m_emessageaPosted.empty());

   EXPECT_EQ(pappearance->m_iaKeyDown, (std::vector < long long >{ 80 }));

   // Releasing Alt is recorded too.
   key_handled(ptop, ::e_message_key_up, ::user::e_key_left_alt);

   EXPECT_FALSE(ptop->m_pkeystate->is_key_pressed(::user::e_key_alt));

   release_tree(ptop);

}


TEST(InteractionKeyboard, DeleteRoutesEditDeleteAndItsReleaseIsSwallowed)
{

   auto pelement = new_keyboard_element(e_keyboard_edit_delete);

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, ::user::e_key_delete));

   EXPECT_EQ(pelement->m_straCommand, (std::vector < std::string >{ "edit_delete" }));

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_up, ::user::e_key_delete));

   // Modifiers are not this switch's.
   EXPECT_FALSE(key_handled(pelement, ::e_message_key_down, ::user::e_key_left_shift));

   auto pplain = new_keyboard_element(e_keyboard_messages);

   EXPECT_FALSE(key_handled(pplain, ::e_message_key_down, ::user::e_key_delete));

   EXPECT_FALSE(key_handled(pplain, ::e_message_key_up, ::user::e_key_delete));

   EXPECT_TRUE(pplain->m_straCommand.empty());

}


TEST(InteractionKeyboard, WithKeyboardMessagesShiftAndControlAreHandledAndAltAndCommandAreNot)
{

   auto pelement = new_keyboard_element(e_keyboard_messages);

   auto pnone = new_keyboard_element(e_keyboard_none);

   struct case_t { ::user::enum_key m_ekey; bool m_bHandled; };

   const case_t cases[] =
   {
      { ::user::e_key_left_shift, true },
      { ::user::e_key_right_shift, true },
      { ::user::e_key_shift, true },
      { ::user::e_key_left_control, true },
      { ::user::e_key_right_control, true },
      { ::user::e_key_control, true },
      { ::user::e_key_left_alt, false },
      { ::user::e_key_alt, false },
      { ::user::e_key_left_command, false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(key_handled(pelement, ::e_message_key_down, c.m_ekey), c.m_bHandled) << std::hex << (long long) c.m_ekey;

      EXPECT_EQ(key_handled(pelement, ::e_message_key_up, c.m_ekey), c.m_bHandled) << std::hex << (long long) c.m_ekey;

      EXPECT_FALSE(key_handled(pnone, ::e_message_key_down, c.m_ekey)) << std::hex << (long long) c.m_ekey;

   }

}


TEST(InteractionKeyboard, TheAppearanceTakesKeysFirstAndACharacterIsTypedOnce)
{

   auto pappearance = ::pointer < keyboard_appearance >::adopt(new keyboard_appearance());

   auto pelement = new_keyboard_element(e_keyboard_edit_delete, pappearance);

   pappearance->m_bTakeKeys = true;

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_down, ::user::e_key_delete));

   EXPECT_TRUE(pelement->m_straCommand.empty());

   EXPECT_TRUE(key_handled(pelement, ::e_message_key_up, ::user::e_key_delete));

   EXPECT_EQ(pappearance->m_iaKeyUp, (std::vector < long long >{ (long long) ::user::e_key_delete }));

   // The key's text types the character; the character code stands in only without a text.
   auto pkey = key_message(pelement, ::e_message_char, ::user::e_key_none, 65, "A");

   pelement->message_handler(pkey);

   EXPECT_TRUE(pkey->m_bHandled);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 65 }));

   pappearance->m_uaCharacter.clear();

   pkey = key_message(pelement, ::e_message_char, ::user::e_key_none, 0x42);

   pelement->message_handler(pkey);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 0x42 }));

   // Without an appearance the character stays unhandled.
   auto pbare = new_keyboard_element(e_keyboard_messages);

   pkey = key_message(pbare, ::e_message_char, ::user::e_key_none, 65, "A");

   pbare->message_handler(pkey);

   EXPECT_FALSE(pkey->m_bHandled);

   // The native window hands releases to the element straight: the appearance's answer, false without one.
   for (bool bTake : { true, false })
   {

      pappearance->m_bTakeKeys = bTake;

      pappearance->m_iaKeyUp.clear();

      pappearance->m_iaButtonUp.clear();

      EXPECT_EQ(pelement->on_message_key_up(::user::e_key_delete, 0, 0), bTake);

      EXPECT_EQ(pappearance->m_iaKeyUp, (std::vector < long long >{ (long long) ::user::e_key_delete })) << bTake;

      EXPECT_EQ(pelement->on_message_button_up(::appearance::e_button_kind_left, { 1, 2 }, 0), bTake);

      EXPECT_EQ(pappearance->m_iaButtonUp, (std::vector < long long >{ (long long) ::appearance::e_button_kind_left })) << bTake;

   }

   EXPECT_FALSE(pbare->on_message_key_up(::user::e_key_delete, 0, 0));

   EXPECT_FALSE(pbare->on_message_button_up(::appearance::e_button_kind_left, { 1, 2 }, 0));

}


TEST(InteractionKeyboard, TheCharacterWalkDecodesBoundedAndNamesTheMissingByteOfACutCharacter)
{

   auto pappearance = ::pointer < keyboard_appearance >::adopt(new keyboard_appearance());

   auto pelement = new_keyboard_element(e_keyboard_messages, pappearance);

   struct case_t { std::string m_strText; std::vector < unsigned int > m_uaExpected; const char * m_pszThrown; };

   const case_t cases[] =
   {
      { std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), { 0x61, 0xE9, 0x20AC, 0x1F600 }, "" },
      { std::string("\xC3\x00", 2), {}, "premature end of utf8 encoded string (2)" },
      { std::string("a\xE2\x82\x00", 4), { 0x61 }, "premature end of utf8 encoded string (3)" },
      { std::string("\xF0\x9F\x98", 3), {}, "premature end of utf8 encoded string (4)" },
      // The old five- and six-byte leads, stray and bad continuation bytes are no characters.
      { std::string("\xF8\x88\x80\x80\x80z"), { 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x7A }, "" },
      { std::string("\x80\xC3\x41"), { 0xFFFD, 0xFFFD, 0x41 }, "" },
      // A zero byte where a character starts ends the text.
      { std::string("b\x00q", 3), { 0x62 }, "" },
   };

   for (auto & c : cases)
   {

      pappearance->m_uaCharacter.clear();

      auto pkey = key_message(pelement, ::e_message_char, ::user::e_key_none, 0, ::string(c.m_strText.data(), (long long) c.m_strText.size()));

      EXPECT_EQ(thrown_text(pelement, pkey), c.m_pszThrown) << c.m_strText;

      EXPECT_EQ(pappearance->m_uaCharacter, c.m_uaExpected) << c.m_strText;

   }

}


TEST(InteractionKeyboard, ComposedTextTypesEachCodePointIntoTheInputClientAndIsHandled)
{

   auto pappearance = ::pointer < keyboard_appearance >::adopt(new keyboard_appearance());

   auto pelement = new_keyboard_element(e_keyboard_none, pappearance);

   auto pkey = key_message(pelement, ::e_message_text_composition, ::user::e_key_none, 0, "a\xC3\xA9");

   pelement->message_handler(pkey);

   EXPECT_TRUE(pkey->m_bHandled);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 0x61, 0xE9 }));

   // A cut character ends the text quietly: nothing leaves the handler.
   pappearance->m_uaCharacter.clear();

   pkey = key_message(pelement, ::e_message_text_composition, ::user::e_key_none, 0, ::string("x\xC3", 2));

   EXPECT_EQ(thrown_text(pelement, pkey), "");

   EXPECT_TRUE(pkey->m_bHandled);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 0x78 }));

   EXPECT_EQ(pelement->count_of("4 premature end of utf8 encoded string (2)"), 1) << "the cut is still told";

   auto pbare = new_keyboard_element(e_keyboard_none);

   pkey = key_message(pbare, ::e_message_text_composition, ::user::e_key_none, 0, "a");

   pbare->message_handler(pkey);

   EXPECT_TRUE(pkey->m_bHandled);

}


namespace
{


   // Takes itself off its element from inside each handler, then notes the call in its own
   // member: held only by the element, it is gone by then unless the caller holds it too.
   class leaving_appearance :
      public ::appearance::appearance
   {
   public:


      ::user::interaction * m_pelement = nullptr;
      std::vector < std::string > * m_pstraHeard = nullptr;
      std::string m_strName = "leaving";


      bool leave()
      {

         m_pelement->set_appearance(nullptr);

         m_pstraHeard->push_back(m_strName);

         return true;

      }

      bool on_character(unsigned int) override { return leave(); }

      bool on_key_down(long long, long long, long long, const ::string &) override { return leave(); }

      bool on_key_up(long long, long long, long long) override { return leave(); }

      bool on_button_down(long long, const ::point_type < int > &, long long, bool) override { return leave(); }

      bool on_button_up(long long, const ::point_type < int > &, long long) override { return leave(); }

      bool on_mouse_move(const ::point_type < int > &, bool, long long) override { return leave(); }

      bool on_mouse_wheel(const ::point_type < int > &, double, double) override { return leave(); }

      bool on_mouse_leave() override { return leave(); }


   };


   // An element with its handlers bound whose appearance only it holds.
   ::pointer < keyboard_element > element_left_by_its_appearance(std::vector < std::string > * pstraHeard)
   {

      auto pelement = ::pointer < keyboard_element >::adopt(new keyboard_element());

      pelement->m_bKeyboardMessages = true;

      pelement->m_bMouseInteraction = true;

      pelement->on_initialize(0, 0, 0);

      auto pappearance = ::pointer < leaving_appearance >::adopt(new leaving_appearance());

      pappearance->m_pelement = pelement;

      pappearance->m_pstraHeard = pstraHeard;

      pelement->set_appearance(pappearance);

      return pelement;

   }


} // namespace


TEST(InteractionKeyboard, AnInputClientThatLeavesItsElementFromItsOwnHandlerLivesUntilTheHandlerReturns)
{

   struct case_t { ::enum_message m_emessage; const char * m_pszText; };

   const case_t cases[] =
   {
      { ::e_message_text_composition, "ab" },
      { ::e_message_char, "a" },
      { ::e_message_key_down, "" },
      { ::e_message_key_up, "" },
      { ::e_message_left_button_down, nullptr },
      { ::e_message_left_button_up, nullptr },
      { ::e_message_left_button_double_click, nullptr },
      { ::e_message_right_button_down, nullptr },
      { ::e_message_right_button_up, nullptr },
      { ::e_message_mouse_move, nullptr },
      { ::e_message_mouse_wheel, nullptr },
      { ::e_message_mouse_leave, nullptr },
   };

   for (auto & c : cases)
   {

      std::vector < std::string > straHeard;

      auto pelement = element_left_by_its_appearance(&straHeard);

      long long lparam = 0x00050005;

      auto pmessage = c.m_pszText ? ::pointer < ::message::message >(key_message(pelement, c.m_emessage, ::user::e_key_a, 'a', c.m_pszText)) : pelement->message_from_os_message(c.m_emessage, 0x00780000, lparam, 0);

      pelement->message_handler(pmessage);

      EXPECT_EQ(straHeard, (std::vector < std::string >{ "leaving" })) << std::hex << (unsigned int) c.m_emessage;

      EXPECT_FALSE(pelement->m_pappearance) << std::hex << (unsigned int) c.m_emessage;

   }

   // The same on the native window's straight road to the appearance.
   const std::vector < std::function < bool(::user::interaction *) > > calls =
   {
      [](::user::interaction * p) { return p->on_message_mouse_move({ 1, 1 }, false, 0); },
      [](::user::interaction * p) { return p->on_message_button_down(::appearance::e_button_kind_left, { 1, 1 }, 0, false); },
      [](::user::interaction * p) { return p->on_message_button_up(::appearance::e_button_kind_left, { 1, 1 }, 0); },
      [](::user::interaction * p) { return p->on_message_mouse_wheel({ 1, 1 }, 0.0, 1.0); },
      [](::user::interaction * p) { return p->on_message_mouse_leave(); },
      [](::user::interaction * p) { return p->on_message_key_down(::user::e_key_a, 0, 0, "a"); },
      [](::user::interaction * p) { return p->on_message_key_up(::user::e_key_a, 0, 0); },
      [](::user::interaction * p) { return p->on_message_character('a'); },
   };

   for (size_t i = 0; i < calls.size(); i++)
   {

      std::vector < std::string > straHeard;

      auto pelement = element_left_by_its_appearance(&straHeard);

      EXPECT_TRUE(calls[i](pelement)) << i;

      EXPECT_EQ(straHeard, (std::vector < std::string >{ "leaving" })) << i;

   }

}


TEST(InteractionKeyboard, APressAndReleaseOfEachMouseButtonIsRecordedBeforeAnyHandler)
{

   auto pelement = new_keyboard_element(e_keyboard_none);

   struct case_t { ::enum_message m_emessageDown; ::enum_message m_emessageUp; ::user::enum_key m_ekey; };

   const case_t cases[] =
   {
      { ::e_message_left_button_down, ::e_message_left_button_up, ::user::e_key_left_button },
      { ::e_message_right_button_down, ::e_message_right_button_up, ::user::e_key_right_button },
      { ::e_message_middle_button_down, ::e_message_middle_button_up, ::user::e_key_middle_button },
   };

   for (auto & c : cases)
   {

      long long lparam = 0;

      pelement->message_handler(pelement->message_from_os_message(c.m_emessageDown, 0, lparam, 0));

      EXPECT_TRUE(pelement->m_pkeystate->is_key_pressed(c.m_ekey)) << std::hex << (long long) c.m_ekey;

      pelement->message_handler(pelement->message_from_os_message(c.m_emessageUp, 0, lparam, 0));

      EXPECT_FALSE(pelement->m_pkeystate->is_key_pressed(c.m_ekey)) << std::hex << (long long) c.m_ekey;

   }

}


namespace
{


   // Hears the focus hooks and the redraws they ask for, into one log shared by a tree.
   class focus_element :
      public ::factory_test::trace_recorder < ::user::interaction >
   {
   public:


      std::vector < std::string > * m_pstraLog = nullptr;
      bool m_bTakesFocus = false;


      std::string name() { return m_id.as_string().c_str(); }

      bool takes_focus_on_click() override { return m_bTakesFocus; }

      void on_set_keyboard_focus() override { m_pstraLog->push_back("set " + name()); ::user::interaction::on_set_keyboard_focus(); }

      void on_kill_keyboard_focus() override { m_pstraLog->push_back("kill " + name()); ::user::interaction::on_kill_keyboard_focus(); }

      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw *, const ::function < void() > &, bool) override
      {

         m_pstraLog->push_back((rectanglea.empty() ? "redraw whole " : "redraw part ") + name());

      }

      void post_redraw(bool) override { m_pstraLog->push_back("wake " + name()); }


   };


   struct focus_tree
   {

      std::vector < std::string > m_straLog;
      ::pointer < focus_element > m_ptop = make("top");
      ::pointer < focus_element > m_pa = make("a");
      ::pointer < focus_element > m_pb = make("b");
      ::pointer < ::interaction_test::fake_window > m_pwindow;


      focus_tree()
      {

         m_pa->set_parent(m_ptop);

         m_pb->set_parent(m_ptop);

         m_pwindow = give_window(m_ptop);

      }


      ~focus_tree()
      {

         m_pwindow->m_puserinteractionKeyboardFocus.release();

         release_tree(m_ptop);

         m_pwindow->m_pinteractionHost = nullptr;

      }


      ::pointer < focus_element > make(const char * pszId)
      {

         auto pelement = ::interaction_test::new_element < focus_element >(pszId);

         pelement->m_pstraLog = &m_straLog;

         return pelement;

      }


   };


} // namespace


TEST(InteractionKeyboardFocus, WithoutAWindowTheRequestIsOnlyTraced)
{

   std::vector < std::string > straLog;

   auto pelement = ::interaction_test::new_element < focus_element >("alone");

   pelement->m_pstraLog = &straLog;

   pelement->set_keyboard_focus();

   EXPECT_EQ(pelement->m_straTrace, (std::vector < std::string >{ "3 set_keyboard_focus", "3 set_keyboard_focus No Window" }));

   EXPECT_TRUE(straLog.empty());

   EXPECT_FALSE(pelement->has_keyboard_focus());

}


TEST(InteractionKeyboardFocus, MovingTheFocusKillsTheOldBeforeSettingTheNewEachWithOneWholeRedraw)
{

   focus_tree tree;

   tree.m_pa->set_keyboard_focus();

   EXPECT_TRUE(tree.m_pa->has_keyboard_focus());

   tree.m_straLog.clear();

   tree.m_pb->set_keyboard_focus();

   EXPECT_EQ(tree.m_straLog, (std::vector < std::string >{ "kill a", "redraw whole a", "wake a", "set b", "redraw whole b", "wake b" }));

   EXPECT_TRUE(tree.m_pb->has_keyboard_focus());

   EXPECT_FALSE(tree.m_pa->has_keyboard_focus());

   // The focus again: no hook.
   tree.m_straLog.clear();

   tree.m_pb->set_keyboard_focus();

   EXPECT_TRUE(tree.m_straLog.empty());

}


TEST(InteractionKeyboardFocus, AnElementOutsideTheHostIsRefusedAndTheFocusStays)
{

   focus_tree tree;

   tree.m_pa->set_keyboard_focus();

   tree.m_straLog.clear();

   auto pstranger = tree.make("stranger");

   tree.m_pwindow->set_keyboard_focus(pstranger);

   EXPECT_TRUE(tree.m_straLog.empty());

   EXPECT_TRUE(tree.m_pa->has_keyboard_focus());

}


TEST(InteractionKeyboardFocus, TheNextFocusIsTheNextElementThatTakesItElseNone)
{

   focus_tree tree;

   tree.m_pb->m_bTakesFocus = true;

   tree.m_pa->set_keyboard_focus();

   EXPECT_EQ(tree.m_pa->set_next_keyboard_focus(false, false, false), tree.m_pb.m_p);

   EXPECT_TRUE(tree.m_pb->has_keyboard_focus());

   tree.m_pb->m_bTakesFocus = false;

   tree.m_straLog.clear();

   EXPECT_EQ(tree.m_pb->set_next_keyboard_focus(false, false, false), nullptr);

   EXPECT_EQ(tree.m_straLog, (std::vector < std::string >{ "kill b", "redraw whole b", "wake b" }));

}


TEST(InteractionKeyboardFocus, AKeyMessageReachesTheFocusElementsHandlers)
{

   focus_tree tree;

   tree.m_pb->set_keyboard_focus();

   tree.m_pb->m_iKeyboardMoveMode = 1;

   tree.m_pb->m_layout.state(::user::e_layout_design).m_point = { 5, 5 };

   // Sent to the top element, typed by the focus.
   EXPECT_TRUE(key_handled(tree.m_ptop, ::e_message_key_down, ::user::e_key_right));

   EXPECT_EQ(tree.m_pb->m_layout.state(::user::e_layout_sketch).m_point, (::point_i32{ 15, 5 }));

   EXPECT_EQ(tree.m_ptop->m_layout.state(::user::e_layout_sketch).m_point, (::point_i32{ 0, 0 }));

}


TEST(InteractionKeyboard, InsertingTextTypesOnlyTheInsertedCharactersWhateverTheElementHolds)
{

   auto pappearance = ::pointer < keyboard_appearance >::adopt(new keyboard_appearance());

   auto pelement = new_keyboard_element(e_keyboard_none, pappearance);

   ::action_context actioncontext;

   pelement->set_text_composition("abc");

   pelement->set_text_selection(1, 2);

   ::string strText;

   pelement->::user::text::get_text(strText);

   EXPECT_EQ(std::string(strText.c_str()), "abc");

   long long iFirst = -1;

   long long iSecond = -1;

   pelement->get_selection(iFirst, iSecond);

   EXPECT_EQ(iFirst, 1);

   EXPECT_EQ(iSecond, 2);

   pelement->insert_text("\xC3\xA9", false, actioncontext);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 0xE9 }));

}


TEST(InteractionKeyboardFocus, ComposedTextInACarrierSentToTheTopIsTypedByTheFocusElementsInputClient)
{

   focus_tree tree;

   auto pappearance = ::pointer < keyboard_appearance >::adopt(new keyboard_appearance());

   tree.m_pb->m_pappearance = pappearance;

   tree.m_pb->set_keyboard_focus();

   auto pkey = key_message(tree.m_ptop, ::e_message_text_composition, ::user::e_key_none, 0, "a\xC3\xA9");

   auto pcarrier = ::pointer < ::message::particle >::adopt(new ::message::particle());

   pcarrier->m_emessage = ::e_message_private_8811;

   pcarrier->m_pparticle = pkey.m_p;

   tree.m_ptop->message_handler(pcarrier);

   EXPECT_EQ(tree.m_ptop->count_of("3 message text composition"), 1);

   EXPECT_TRUE(pkey->m_bHandled);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 0x61, 0xE9 }));

   tree.m_pb->m_pappearance.release();

}


TEST(InteractionKeyboardFocus, OnlyAnEnabledElementShownWithEveryParentCanTakeTheFocus)
{

   focus_tree tree;

   struct focus_case { bool bTopShown; bool bShown; bool bEnabled; bool bParentEnabled; bool bExpected; };

   const focus_case casea[] =
   {
      { true, true, true, true, true },
      { true, false, true, true, false },
      { false, true, true, true, false },
      { true, true, false, true, false },
      { true, true, true, false, false },
   };

   for (const auto & c : casea)
   {

      tree.m_ptop->m_layout.sketch().m_edisplay = c.bTopShown ? ::e_display_normal : ::e_display_hide;

      tree.m_pa->m_layout.sketch().m_edisplay = c.bShown ? ::e_display_normal : ::e_display_none;

      auto setEnabled = [](::user::interaction * p, bool b) { p->m_eflag = b ? (p->m_eflag | ::user::e_flag_enabled) : (p->m_eflag & ~::user::e_flag_enabled); };

      setEnabled(tree.m_pa, c.bEnabled);

      setEnabled(tree.m_ptop, c.bParentEnabled);

      EXPECT_EQ(tree.m_pa->can_take_keyboard_focus(), c.bExpected) << c.bTopShown << c.bShown << c.bEnabled << c.bParentEnabled;

   }

}


TEST(InteractionKeyboardFocus, TheFocusIsInsideTheElementHoldingItAndEachOfItsParents)
{

   focus_tree tree;

   EXPECT_FALSE(tree.m_ptop->is_keyboard_focus_inside()) << "no focus";

   tree.m_pa->set_keyboard_focus();

   EXPECT_TRUE(tree.m_pa->is_keyboard_focus_inside());

   EXPECT_TRUE(tree.m_ptop->is_keyboard_focus_inside());

   EXPECT_FALSE(tree.m_pb->is_keyboard_focus_inside()) << "a sibling";

   EXPECT_FALSE(tree.make("stranger")->is_keyboard_focus_inside()) << "no window";

   EXPECT_FALSE(tree.m_pa->accepts_text_input()) << "a plain element takes no text";

   EXPECT_EQ(tree.m_pa->text_input_kind(), 0);

}
