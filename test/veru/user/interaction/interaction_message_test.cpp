#include "interaction_test_support.h"

#include "veru/message/geometry_message.h"
#include "veru/message/key.h"
#include "veru/message/particle_message.h"
#include "veru/message/simple_command.h"
#include "veru/message/window_message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <typeinfo>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::test_element;


namespace
{


   struct InteractionFactory :
      public ::testing::Test
   {

      ::pointer < test_element > m_pelement = new_element("top");
      ::pointer < ::interaction_test::fake_window > m_pwindow = give_window(m_pelement);


      ::pointer < ::message::message > build(unsigned int uMessage, unsigned long long wparam, long long lparam, int iPrototype = 0)
      {

         return m_pelement->message_from_os_message((::enum_message) uMessage, wparam, lparam, iPrototype);

      }


      template < typename MESSAGE >
      MESSAGE * build_as(unsigned int uMessage, unsigned long long wparam, long long lparam)
      {

         m_pmessage = build(uMessage, wparam, lparam);

         auto p = dynamic_cast < MESSAGE * >(m_pmessage.m_p);

         EXPECT_NE(p, nullptr) << uMessage;

         return p;

      }


      ::pointer < ::message::message > m_pmessage;


   };


   enum enum_expected_class
   {
      e_class_create,
      e_class_mouse_wheel,
      e_class_mouse,
      e_class_plain,
      e_class_simple_command,
      e_class_user_message,
      e_class_size,
      e_class_key,
   };


   // The most derived class the factory built, among the ones the table tells apart.
   enum_expected_class class_of(::message::message * pmessage)
   {

      if (dynamic_cast < ::message::create * >(pmessage)) return e_class_create;
      if (dynamic_cast < ::message::mouse_wheel * >(pmessage)) return e_class_mouse_wheel;
      if (dynamic_cast < ::message::mouse * >(pmessage)) return e_class_mouse;
      if (dynamic_cast < ::message::size * >(pmessage)) return e_class_size;
      if (dynamic_cast < ::message::key * >(pmessage)) return e_class_key;
      if (dynamic_cast < ::message::simple_command * >(pmessage)) return e_class_simple_command;
      if (typeid(*pmessage) == typeid(::user::message)) return e_class_user_message;
      if (typeid(*pmessage) == typeid(::message::message)) return e_class_plain;
      return (enum_expected_class) -1;

   }


} // namespace


TEST_F(InteractionFactory, TheClassIsChosenByTheIdOrTheExplicitPrototype)
{

   struct case_t { unsigned int m_uMessage; int m_iPrototype; enum_expected_class m_eclass; bool m_bElementSet; };

   const case_t cases[] =
   {
      { 1, 0, e_class_create, true },
      { 129, 0, e_class_create, true },
      { 522, 0, e_class_mouse_wheel, true },
      { 518, 0, e_class_mouse, true },
      { 521, 0, e_class_mouse, true },
      { 512, 0, e_class_mouse, true },
      { 160, 0, e_class_mouse, true },
      { 273, 0, e_class_plain, false },
      { 78, 0, e_class_plain, false },
      { 44, 0, e_class_plain, false },
      { 279, 0, e_class_plain, false },
      { 0x880F, 0, e_class_simple_command, false },
      { 0x8834, 0, e_class_user_message, true },
      { 123, 0, e_class_user_message, true },
      { 264, 0, e_class_user_message, true },
      { 526, 0, e_class_user_message, true },
      { 256, 0, e_class_key, true },
      { 265, 0, e_class_key, true },
      { 0, 3, e_class_size, true },
   };

   for (auto & c : cases)
   {

      auto pmessage = build(c.m_uMessage, 0, 0, c.m_iPrototype);

      EXPECT_EQ(class_of(pmessage), c.m_eclass) << c.m_uMessage << " prototype " << c.m_iPrototype;

      EXPECT_EQ((unsigned int) pmessage->m_emessage, c.m_uMessage);

      EXPECT_FALSE(pmessage->m_bHandled);

      EXPECT_EQ(pmessage->m_lresult, 0);

      auto puser = dynamic_cast < ::user::message * >(pmessage.m_p);

      EXPECT_EQ(puser != nullptr, c.m_bElementSet) << c.m_uMessage;

      if (puser)
      {

         EXPECT_EQ(puser->m_pinteraction, m_pelement.m_p) << c.m_uMessage;

         EXPECT_EQ(puser->m_pwindow, m_pwindow.m_p) << c.m_uMessage;

         EXPECT_EQ(pmessage->m_oswindow, m_pwindow->native_handle()) << c.m_uMessage;

         EXPECT_EQ(pmessage->m_pchannelRouting, static_cast < ::channel * >(m_pelement.m_p)) << c.m_uMessage;

      }

   }

}


TEST_F(InteractionFactory, WordsOfTheParametersAreSignedWhereTheyArePositions)
{

   auto psize = build_as < ::message::size >(5, 2, (long long) 0xFFFFFFFF);

   EXPECT_EQ(psize->m_size, (::size_i32{ -1, -1 }));

   EXPECT_EQ(psize->m_nType, 2u);

   auto pscroll = build_as < ::message::scroll >(277, 0x80000005ull, 0x1234);

   EXPECT_EQ(pscroll->m_dPosition, -32768.0);

   EXPECT_EQ(pscroll->m_ecommand, ::e_scroll_command_thumb_track);

   EXPECT_EQ(pscroll->m_oswindowScrollBar, 0x1234u);

   ::message::scroll scrollUnset;

   EXPECT_EQ(scrollUnset.m_dPosition, -std::numeric_limits < double >::max());

   unsigned long long uBits = 0;

   std::memcpy(&uBits, &scrollUnset.m_dPosition, sizeof(uBits));

   EXPECT_EQ(uBits, 0xffefffffffffffffull);

   auto preposition = build_as < ::message::reposition >(3, 0, (long long) 0x0005FFFE);

   EXPECT_EQ(preposition->m_pointPosition, (::point_i32{ -2, 5 }));

}


TEST_F(InteractionFactory, KeyDataDecodesRepeatFlagsScanAndTheExtendedBit)
{

   struct case_t { unsigned int m_uMessage; unsigned long long m_wparam; long long m_lparam; int m_iRepeat; int m_iFlags; unsigned long long m_uScan; bool m_bExtended; int m_iVirtualKey; };

   const case_t cases[] =
   {
      { 256, 0x0D, 0x011C0001, 1, 0x011C, 0x1C, true, 0x0D },
      // Alt+F4.
      { 260, 0x73, 0x203E0001, 1, 0x203E, 0x3E, false, 0x73 },
      // The right Control key released: the factory alone keeps the generic key.
      { 257, 17, (long long) 0xC11D0001, 1, 0xC11D, 0x1D, true, 17 },
   };

   for (auto & c : cases)
   {

      auto pkey = build_as < ::message::key >(c.m_uMessage, c.m_wparam, c.m_lparam);

      EXPECT_EQ(pkey->m_iKeyCode, c.m_wparam) << c.m_uMessage;
      EXPECT_EQ(pkey->m_iVirtualKey, c.m_iVirtualKey) << c.m_uMessage;
      EXPECT_EQ(pkey->m_iRepeatCount, c.m_iRepeat) << c.m_uMessage;
      EXPECT_EQ(pkey->m_iKeyFlags, c.m_iFlags) << c.m_uMessage;
      EXPECT_EQ(pkey->m_iScanCode, c.m_uScan) << c.m_uMessage;
      EXPECT_EQ(pkey->m_bExtendedKey, c.m_bExtended) << c.m_uMessage;
      EXPECT_EQ(pkey->m_ekey, ::user::e_key_none) << "translation is the windowing's";
      EXPECT_TRUE(pkey->m_strText.is_empty());

   }

}


TEST_F(InteractionFactory, MousePointsAreSignedAndTheWheelHasScreenCoordinates)
{

   m_pwindow->m_pointClientOrigin = { 100, 200 };

   auto pmouse = build_as < ::message::mouse >(513, 0x00010001, (long long) 0x0014FFF6);

   EXPECT_EQ(pmouse->m_pointClient, (::point_i32{ -10, 20 }));

   EXPECT_EQ(pmouse->m_pointScreen, (::point_i32{ 90, 220 }));

   EXPECT_EQ(pmouse->message_id(), ::e_message_left_button_down);

   auto pmove = build_as < ::message::mouse >(512, 0x7FFF0009, 0);

   EXPECT_EQ(pmove->m_iKeyState, 0x7FFF0009) << "all 32 bits";

   auto pwheel = build_as < ::message::mouse_wheel >(522, 0xFF880008, (long long) 0x00C80096);

   EXPECT_EQ(pwheel->m_iWheelDelta, -120);

   EXPECT_EQ(pwheel->m_iKeyState, 8) << "the low word only";

   EXPECT_EQ(pwheel->m_pointScreen, (::point_i32{ 150, 200 }));

   EXPECT_EQ(pwheel->m_pointClient, (::point_i32{ 50, 0 }));

}


TEST_F(InteractionFactory, ActivationKindAndMinimizedComeFromTheWords)
{

   auto pactivate = build_as < ::message::activate >(6, 0x00010002, 0);

   EXPECT_EQ(pactivate->m_iActivation, 2);

   EXPECT_TRUE(pactivate->m_bMinimized);

   EXPECT_EQ(pactivate->m_pinteractionOther, nullptr);

   auto pactivateOther = build_as < ::message::activate >(6, 1, 0x77);

   EXPECT_EQ(pactivateOther->m_pinteractionOther, nullptr) << "a handle of no framework window";

   EXPECT_FALSE(pactivateOther->m_bMinimized);

}


TEST_F(InteractionFactory, TheCarrierTakesItsObjectFromTheWindowsTableAndClearsBothParameters)
{

   auto pmessageCarried = build(277, 0, 0);

   long long lparam = m_pwindow->add_posted_object(pmessageCarried);

   ASSERT_NE(lparam, 0);

   auto pmessage = m_pelement->message_from_os_message(::e_message_private_8811, 0, lparam, 0);

   auto pparticlemessage = dynamic_cast < ::message::particle * >(pmessage.m_p);

   ASSERT_NE(pparticlemessage, nullptr);

   EXPECT_EQ(lparam, 0) << "the caller's lparam";

   EXPECT_EQ(pmessage->m_lparam, 0);

   EXPECT_EQ(pparticlemessage->m_pparticle.m_p, static_cast < ::particle * >(pmessageCarried.m_p));

   // A pointer, or a token no longer live, names nothing.
   for (long long lparamForged : { (long long) pmessageCarried.m_p, (long long) 1, (long long) -1 })
   {

      auto lparamCopy = lparamForged;

      auto pmessageForged = m_pelement->message_from_os_message(::e_message_private_8811, 0, lparamCopy, 0);

      EXPECT_EQ(lparamCopy, 0);

      EXPECT_FALSE(dynamic_cast < ::message::particle * >(pmessageForged.m_p)->m_pparticle) << lparamForged;

   }

   // Releasing a parameter lets the table's reference go and clears the parameter.
   long long lparamReleased = m_pwindow->add_posted_object(pmessageCarried);

   const auto countHeld = pmessageCarried->m_countReference;

   m_pelement->release_lparam_particle(lparamReleased);

   EXPECT_EQ(lparamReleased, 0);

   EXPECT_EQ(pmessageCarried->m_countReference, countHeld - 1);

}


TEST(InteractionMessage, AnElementWithoutAWindowStillGetsTypedMessages)
{

   auto pelement = new_element();

   long long lparam = 0;

   auto pmessage = pelement->message_from_os_message(::e_message_size, 0, lparam, 0);

   auto psize = dynamic_cast < ::message::size * >(pmessage.m_p);

   ASSERT_NE(psize, nullptr);

   EXPECT_EQ(psize->m_pwindow, nullptr);

   EXPECT_EQ(psize->m_oswindow, nullptr);

   EXPECT_EQ(psize->m_pinteraction, pelement.m_p);

}


TEST_F(InteractionFactory, ACopiedMouseMessageTakesTheRoutingAndMouseFieldsButKeepsItsOwnIdAndElement)
{

   m_pwindow->m_pointClientOrigin = { 10, 10 };

   auto psource = build_as < ::message::mouse >(513, 0x0001, (long long) 0x00050004);

   psource->m_point = { 7, 8 };

   psource->m_bHandled = true;

   auto pelementOther = new_element("other");

   ::message::mouse mouseCopy;

   mouseCopy.m_emessage = ::e_message_mouse_move;

   mouseCopy.m_pinteraction = pelementOther;

   mouseCopy = *psource;

   EXPECT_EQ(mouseCopy.m_pointClient, (::point_i32{ 4, 5 }));

   EXPECT_EQ(mouseCopy.m_pointScreen, (::point_i32{ 14, 15 }));

   EXPECT_EQ(mouseCopy.m_iKeyState, 1);

   EXPECT_EQ(mouseCopy.m_point, (::point_i32{ 7, 8 }));

   EXPECT_EQ(mouseCopy.m_pwindow, m_pwindow.m_p);

   EXPECT_EQ(mouseCopy.m_oswindow, m_pwindow->native_handle());

   EXPECT_EQ(mouseCopy.m_emessage, ::e_message_mouse_move) << "the id stays";

   EXPECT_EQ(mouseCopy.m_pinteraction, pelementOther.m_p) << "the element stays";

   EXPECT_FALSE(mouseCopy.m_bHandled);

   EXPECT_EQ(mouseCopy.message_id(), ::e_message_mouse_move);

}


TEST_F(InteractionFactory, ARefusedCreationAnswersMinusOneAndTracesTheText)
{

   class traced_create :
      public ::factory_test::trace_recorder < ::message::create >
   {
   };

   auto pcreate = ::pointer < traced_create >::adopt(new traced_create());

   pcreate->failed("no room");

   EXPECT_EQ(pcreate->m_lresult, -1);

   EXPECT_EQ(pcreate->m_straTrace, (std::vector < std::string >{ "5 no room" }));

}
