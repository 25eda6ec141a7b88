#include "recording_windowing.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/micro/user.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/display.h"
#include "veru/windowing/message_box_style.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Records what reaches the platform's wallpaper operations.
   class windowing_test_wallpaper_display :
      public ::veru::windowing::display
   {
   public:


      std::vector < std::string > m_straSet;


      ::string _get_wallpaper(::collection::index iIndex) override
      {

         return iIndex == 0 ? "first.png" : "other.png";

      }


      void _set_wallpaper(::collection::index iIndex, const ::string & str) override
      {

         m_straSet.push_back(std::to_string(iIndex) + " " + str.c_str());

      }


   };


   // Counts the displays made, to tell one made twice.
   class counted_display :
      public ::veru::windowing::display
   {
   public:


      static inline std::atomic < int > s_iMade{ 0 };


      counted_display() { s_iMade++; }


   };


   ::pointer < ::platform::system > windowing_test_system()
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      psystem->m_pfactoryProcess->add_factory_item < ::windowing_test::recording_windowing, ::veru::windowing::windowing >();

      psystem->m_pfactoryProcess->add_factory_item < ::veru::windowing::display, ::veru::windowing::display >();

      return psystem;

   }


} // namespace


TEST(Display, BaseAnswersTheSmallestScreenTheThemeNameAndNoWallpaper)
{

   auto pdisplay = ::pointer < ::veru::windowing::display >::adopt(new ::veru::windowing::display());

   EXPECT_EQ((::size_i32 { 800, 600 }), pdisplay->get_main_screen_size());

   EXPECT_STREQ("System Theme", pdisplay->system_theme_name().c_str());

   ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

   EXPECT_FALSE(pdisplay->get_monitor_rectangle(0, rectangle)) << "the base knows no monitor";

   auto stra = pdisplay->get_wallpapers();

   ASSERT_EQ(1, stra.get_count());

   EXPECT_TRUE(stra[0].is_empty());

}


TEST(Display, WallpapersGoThroughIndexZeroOnly)
{

   auto pdisplay = ::pointer < windowing_test_wallpaper_display >::adopt(new windowing_test_wallpaper_display());

   auto stra = pdisplay->get_wallpapers();

   ASSERT_EQ(1, stra.get_count());

   EXPECT_STREQ("first.png", stra[0].c_str());

   ::string_array straSet;

   pdisplay->set_wallpapers(straSet);

   EXPECT_TRUE(pdisplay->m_straSet.empty()) << "an empty array sets nothing";

   straSet.add("a.png");

   straSet.add("b.png");

   straSet.add("c.png");

   pdisplay->set_wallpapers(straSet);

   EXPECT_EQ((std::vector < std::string > { "0 a.png" }), pdisplay->m_straSet);

}


TEST(Display, WithoutADisplayItemTheRequestThrowsNoFactoryForTheDisplay)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < ::windowing_test::recording_windowing, ::veru::windowing::windowing >();

   auto pwindowing = psystem->veru_windowing();

   ASSERT_NE(nullptr, pwindowing);

   try
   {

      pwindowing->display();

      ADD_FAILURE() << "no display item";

   }
   catch (const ::exception & exception)
   {

      std::string strMessage(exception.m_strMessage.c_str());

      EXPECT_EQ(strMessage.rfind("No factory for type : '", 0), 0u) << strMessage;

      EXPECT_NE(strMessage.find("display'"), std::string::npos) << strMessage;

   }

   psystem->m_pwindowing.release();

}


TEST(Display, SendAndPostReachTheSystemsWindowingAsCallKinds)
{

   auto psystem = windowing_test_system();

   auto pwindowing = dynamic_cast < ::windowing_test::recording_windowing * >(psystem->veru_windowing());

   ASSERT_NE(nullptr, pwindowing);

   EXPECT_EQ(pwindowing, psystem->veru_windowing()) << "made once";

   auto pdisplay = pwindowing->display();

   ASSERT_NE(nullptr, pdisplay);

   EXPECT_EQ(pdisplay, pwindowing->display()) << "made once";

   int iRun = 0;

   pdisplay->main_send(::procedure_of([&iRun]() { iRun++; }));

   pdisplay->main_post(::procedure_of([&iRun]() { iRun++; }));

   EXPECT_EQ(2, iRun);

   EXPECT_EQ((std::vector < std::string > { "send", "post" }), pwindowing->m_straCall);

   pwindowing->finalize();

   EXPECT_FALSE(pwindowing->m_pdisplay) << "the end lets the display go";

}


TEST(Display, AskedFirstOnTwoThreadsAtOnceItIsMadeOnceAndBothGetIt)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < counted_display, ::veru::windowing::display >();

   int iMadeTwice = 0;

   int iHandedTwo = 0;

   // The first request of each fresh windowing on two threads released together.
   for (int i = 0; i < 200; i++)
   {

      auto pwindowing = ::pointer < ::windowing_test::recording_windowing >::adopt(new ::windowing_test::recording_windowing());

      counted_display::s_iMade = 0;

      std::atomic < int > iGate{ 0 };

      ::veru::windowing::display * pdisplayOther = nullptr;

      std::thread thread([&]()
      {

         iGate++;

         while (iGate < 2) {}

         pdisplayOther = pwindowing->display();

      });

      iGate++;

      while (iGate < 2) {}

      auto pdisplay = pwindowing->display();

      thread.join();

      iMadeTwice += counted_display::s_iMade > 1;

      iHandedTwo += pdisplay != pdisplayOther;

      pwindowing->finalize();

   }

   EXPECT_EQ(iMadeTwice, 0);

   EXPECT_EQ(iHandedTwo, 0);

}


TEST(Windowing, ItsSynchronizationStepInitializesTheWindowingOnce)
{

   class initialized_windowing :
      public ::windowing_test::recording_windowing
   {
   public:


      int m_iInitialized = 0;


      void initialize_windowing() override { m_iInitialized++; }


   };

   auto pwindowing = ::pointer < initialized_windowing >::adopt(new initialized_windowing());

   EXPECT_EQ(pwindowing->m_iInitialized, 0) << "not by its construction";

   pwindowing->initialize_synchronization();

   EXPECT_EQ(pwindowing->m_iInitialized, 1);

   pwindowing->initialize_synchronization();

   EXPECT_EQ(pwindowing->m_iInitialized, 1) << "once";

}


TEST(Windowing, BaseSendAndPostAreHandedToTheSystemTarget)
{

   auto pwindowing = ::pointer < ::veru::windowing::windowing >::adopt(new ::veru::windowing::windowing());

   bool bRun = false;

   auto procedure = ::procedure_of([&bRun]() { bRun = true; });

   EXPECT_THROW(pwindowing->call_by_kind(::e_call_kind_post_to_self, procedure), ::exception);

   EXPECT_THROW(pwindowing->call_by_kind(::e_call_kind_post_to_self_b, procedure), ::exception);

   EXPECT_FALSE(bRun);

   EXPECT_TRUE(pwindowing->init_threads());

   EXPECT_FALSE(pwindowing->create_activation_token());

   EXPECT_FALSE(pwindowing->is_dark_mode()) << "the base knows no dark mode";

   ASSERT_EQ(::platform::current_system(), nullptr);

   EXPECT_NO_THROW(pwindowing->set_background_color(true, ::color::color(0, 0, 0, 0))) << "without a system only the windows are told";

}


TEST(Windowing, SystemStoresAChangedBackgroundColourWithItsDarkFlag)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   struct case_t { ::color::color color; bool bDark; };

   const case_t cases[] = { { { 0, 0, 0, 255 }, true }, { { 255, 255, 255, 255 }, false }, { { 130, 130, 120, 255 }, true }, { { 130, 130, 130, 255 }, false } };

   for (const auto & c : cases)
   {

      psystem->set_background_color(c.color);

      EXPECT_TRUE(psystem->m_colorBackground == c.color) << (int) c.color.m_uchRed;

      EXPECT_EQ(c.bDark, psystem->m_bDarkBackground) << (int) c.color.m_uchRed;

   }

}


TEST(MessageBoxStyle, EachFieldPassesOnlyTheValuesWindowsKnows)
{

   struct case_t { int iFlags; unsigned int uStyle; };

   const case_t cases[] =
   {
      { 0x1234, 0x4 | 0x30 | 0x200 },
      { 0x104, 0x4 | 0x100 },
      { 0x7, 0 },
      { 0x50, 0 },
      { 0x400, 0 },
      { 0x6 | 0x40 | 0x300, 0x6 | 0x40 | 0x300 },
      { 0x1 | 0x10, 0x1 | 0x10 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.uStyle, ::veru::windowing::message_box_style(c.iFlags)) << std::hex << c.iFlags;

   }

}


TEST(MouseMessage, FreshMessageHasItsPointsAtTheOriginAndIsNotHandled)
{

   auto pparticleWindow = ::pointer < ::user::activation_token >::adopt(new ::user::activation_token());

   auto pmouse = ::create_mouse_message(pparticleWindow);

   ASSERT_TRUE(pmouse);

   EXPECT_EQ((::point_i32 {}), pmouse->m_pointClient);

   EXPECT_EQ((::point_i32 {}), pmouse->m_pointScreen);

   EXPECT_FALSE(pmouse->m_bHandled);

   EXPECT_FALSE(pparticleWindow->matches(pparticleWindow)) << "a plain token matches nothing";

}


TEST(Windowing, TheCaptureWindowIsTheOneThatHoldsTheCaptureUntilItIsDestroyed)
{

   auto psystem = windowing_test_system();

   auto pwindowing = psystem->veru_windowing();

   auto pwindowCapturing = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   auto pwindowOther = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   pwindowing->add_window(pwindowCapturing);

   pwindowing->add_window(pwindowOther);

   pwindowing->add_window(pwindowOther);

   EXPECT_EQ(2, pwindowing->m_windowa.get_count());

   pwindowing->m_pwindowCapture = pwindowCapturing;

   EXPECT_TRUE(pwindowCapturing->has_mouse_capture());

   EXPECT_FALSE(pwindowOther->has_mouse_capture());

   EXPECT_EQ(pwindowing->m_uThreadId, pwindowOther->windowing_thread_id());

   auto pwindowPassing = ::pointer < ::veru::windowing::window >::adopt(new ::veru::windowing::window());

   pwindowing->add_window(pwindowPassing);

   pwindowPassing->finalize();

   EXPECT_EQ(pwindowCapturing.m_p, pwindowing->get_capture_window()) << "another window's end leaves the capture";

   pwindowCapturing->finalize();

   EXPECT_EQ(nullptr, pwindowing->get_capture_window());

   EXPECT_EQ(1, pwindowing->m_windowa.get_count());

   pwindowOther->finalize();

   EXPECT_EQ(0, pwindowing->m_windowa.get_count());

}


namespace
{


   // Counts the topics that reach it by id.
   class topic_counting_window :
      public ::veru::windowing::window
   {
   public:

      std::vector < long long > m_iaTopic;

      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_iaTopic.push_back(ptopic->m_atom.m_iId);

      }

   };


   // A background colour chosen by the test.
   class chosen_background_windowing :
      public ::windowing_test::recording_windowing
   {
   public:

      ::color::color m_color;

      ::color::color get_background_color() override { return m_color; }

   };


} // namespace


TEST(Windowing, TheBuiltInDepartmentPassesTheWindowTopicAndTheColourChangeThroughTheWindowing)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < chosen_background_windowing >::adopt(new chosen_background_windowing());

   psystem->m_pwindowing = pwindowing;

   auto pwindowA = ::pointer < topic_counting_window >::adopt(new topic_counting_window());

   auto pwindowB = ::pointer < topic_counting_window >::adopt(new topic_counting_window());

   pwindowing->m_windowa.add(pwindowA.m_p);

   pwindowing->m_windowa.add(pwindowB.m_p);

   auto puser = ::micro::system_user();

   puser->handle_topic(::pointer < ::topic >::adopt(new ::topic(::atom(0, 0x100098))), nullptr);

   puser->handle_topic(::pointer < ::topic >::adopt(new ::topic(::atom(0, 0x100099))), nullptr);

   EXPECT_EQ(pwindowA->m_iaTopic, (std::vector < long long >{ 0x100098 })) << "once, and only that topic";

   EXPECT_EQ(pwindowB->m_iaTopic, (std::vector < long long >{ 0x100098 }));

   puser->set_background_color(true, { 0, 0, 0, 0 });

   EXPECT_TRUE(psystem->m_bDarkBackground) << "a transparent colour sets the dark flag";

   EXPECT_EQ(pwindowA->m_iaTopic, (std::vector < long long >{ 0x100098, 0x100097 }));

   pwindowing->m_windowa.erase_all();

   psystem->m_pwindowing.release();

}


TEST(Windowing, BackgroundUpdatesGiveTheSystemTheColourAndEveryWindowTheChangeTopic)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   // The base answers the light background: its update leaves the system light.
   auto pwindowingBase = ::pointer < ::windowing_test::recording_windowing >::adopt(new ::windowing_test::recording_windowing());

   EXPECT_TRUE(pwindowingBase->get_background_color() == ::color::color(255, 255, 255, 255));

   pwindowingBase->update_background_color();

   EXPECT_FALSE(psystem->dark_mode());

   EXPECT_TRUE(psystem->background_color() == ::color::color(255, 255, 255, 255));

   auto pwindowing = ::pointer < chosen_background_windowing >::adopt(new chosen_background_windowing());

   EXPECT_FLOAT_EQ(pwindowing->point_to_pixel(12.0f), 16.0f);

   auto pwindowA = ::pointer < topic_counting_window >::adopt(new topic_counting_window());

   auto pwindowB = ::pointer < topic_counting_window >::adopt(new topic_counting_window());

   pwindowing->m_windowa.add(pwindowA.m_p);

   pwindowing->m_windowa.add(pwindowB.m_p);

   struct case_t { ::color::color color; bool bDark; };

   const case_t cases[] = { { { 255, 255, 255, 255 }, false }, { { 0, 0, 0, 255 }, true }, { { 128, 127, 127, 255 }, true } };

   for (const auto & c : cases)
   {

      pwindowing->m_color = c.color;

      pwindowing->update_background_color();

      EXPECT_TRUE(psystem->background_color() == c.color) << (int) c.color.m_uchRed;

      EXPECT_EQ(psystem->dark_mode(), c.bDark) << (int) c.color.m_uchRed;

   }

   EXPECT_EQ(pwindowA->m_iaTopic, (std::vector < long long >{ 0x100097, 0x100097, 0x100097 }));

   pwindowing->set_background_color(false, { 0, 0, 0, 0 });

   EXPECT_FALSE(psystem->dark_mode()) << "a transparent colour sets only the dark flag";

   EXPECT_TRUE(psystem->background_color() == ::color::color(128, 127, 127, 255));

   pwindowA->m_iaTopic.clear();

   pwindowB->m_iaTopic.clear();

   pwindowing->handle_topic(::pointer < ::topic >::adopt(new ::topic(::atom(0, 0x100098))), nullptr);

   pwindowing->handle_topic(::pointer < ::topic >::adopt(new ::topic(::atom(0, 0x100099))), nullptr);

   pwindowing->handle_topic(::pointer < ::topic >::adopt(new ::topic(::atom("0x100098"))), nullptr);

   EXPECT_EQ(pwindowA->m_iaTopic, (std::vector < long long >{ 0x100098 }));

   EXPECT_EQ(pwindowB->m_iaTopic, (std::vector < long long >{ 0x100098 }));

   pwindowing->m_windowa.erase_all();

}



TEST(Windowing, TheThemeStampIsReadWholeWhileTheWindowingThreadSetsIt)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < ::windowing_test::recording_windowing >::adopt(new ::windowing_test::recording_windowing());

   psystem->m_pwindowing = pwindowing;

   std::atomic < bool > bSetting{ true };

   std::atomic < int > iTorn{ 0 };

   // Every stamp written has equal seconds and nanoseconds: a read of half of one is torn.
   std::thread thread([&]()
   {

      for (long long i = 1; i <= 20000; i++)
      {

         ::veru::time time;

         time.m_iSecond = i;

         time.m_iNanosecond = i;

         pwindowing->set_theme_change_time(time);

      }

      bSetting = false;

   });

   while (bSetting)
   {

      auto time = psystem->theme_stamp();

      iTorn += time.m_iSecond != time.m_iNanosecond;

   }

   thread.join();

   EXPECT_EQ(iTorn.load(), 0);

   EXPECT_EQ(psystem->theme_stamp().m_iSecond, 20000);

   psystem->m_pwindowing.release();

}
