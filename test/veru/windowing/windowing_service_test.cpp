#include "../file/temporary_folder.h"
#include "../factory/trace_recorder.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/cursor_manager.h"
#include "veru/windowing/icon.h"
#include "veru/user/input/key.h"
#include "veru/windowing/keyboard.h"
#include "veru/windowing/windowing_display.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // The service with its cursors made by the portable cursor class.
   struct CursorManager :
      public ::testing::Test
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::windowing::windowing > m_pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());


      CursorManager()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::windowing::cursor, ::windowing::cursor >();

      }


      // The manager and the service hold each other until the service is finalized.
      ~CursorManager() override { m_pwindowing->finalize(); }


   };


   std::string ascii_of(const ::wstring & wstr)
   {

      std::string str;

      for (long long i = 0; i < wstr.length(); i++)
      {

         str += (char) wstr.c_str()[i];

      }

      return str;

   }


   // A cursor set's folder: the arrow picture decides whether it is one.
   ::file::path cursor_folder(::temporary_folder & folder, bool bWithArrow, const std::string & strHotspots)
   {

      if (bWithArrow)
      {

         folder.write("arrow.png", "not read here");

      }

      folder.write("hotspot.txt", strHotspots);

      return folder.path();

   }


   // A manager that counts the pictures it is given and holds back the first until released.
   class slow_cursor_manager :
      public ::windowing::cursor_manager
   {
   public:


      std::atomic < int > m_iPictures{ 0 };
      std::atomic < bool > m_bRelease{ false };


      bool loads_cursor_pictures() override
      {

         if (m_iPictures++ == 0)
         {

            while (!m_bRelease)
            {

               std::this_thread::yield();

            }

         }

         return true;

      }


   };


} // namespace


TEST(WindowingService, VisibleDisplaysAreTheShownOnesAndUndefined)
{

   auto pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());

   struct case_t { unsigned int m_uDisplay; bool m_bVisible; };

   const case_t cases[] = { { 1, true }, { 7, true }, { 6, false }, { 0x80000001, false }, { 0x80000000, true }, { 0, false }, { 0x80000005, false }, { 1024, true } };

   for (auto & c : cases)
   {

      EXPECT_EQ(pwindowing->is_visible_display((::enum_display) c.m_uDisplay), c.m_bVisible) << std::hex << c.m_uDisplay;

   }

}


TEST(WindowingService, TheWindowClassNameIsTheElementsPropertyOrTheDefault)
{

   auto pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   EXPECT_EQ(ascii_of(pwindowing->get_window_class_name(pinteraction)), "windows_interaction_impl") << "a missing property is added empty";

   EXPECT_TRUE(pinteraction->find_or_add_property("class_name").as_string().is_empty());

   pinteraction->find_or_add_property("class_name") = ::payload(::string("tool_window"));

   EXPECT_EQ(ascii_of(pwindowing->get_window_class_name(pinteraction)), "tool_window");

}


TEST(WindowingService, StepsOverAnArrayOfElements)
{

   ::user::interaction_array array;

   ::user::interaction_ptra ptra;

   ::pointer < ::user::interaction > elementa[3];

   for (auto & p : elementa)
   {

      p = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

      array.m_interactiona.add(p);

      ptra.m_interactiona.push_back(p);

   }

   auto P = elementa[0].m_p, Q = elementa[1].m_p, R = elementa[2].m_p;

   auto pOutside = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   struct case_t { ::user::interaction * m_pFrom; bool m_bNext; bool m_bFound; ::user::interaction * m_pTo; };

   const case_t cases[] =
   {
      { nullptr, true, true, P }, { P, true, true, Q }, { R, true, false, R }, { pOutside, true, false, pOutside },
      { nullptr, false, true, R }, { Q, false, true, P }, { P, false, false, P }, { pOutside, false, false, pOutside },
   };

   for (auto & c : cases)
   {

      ::pointer < ::user::interaction > p(c.m_pFrom);

      EXPECT_EQ(c.m_bNext ? array.get_next(p) : array.get_previous(p), c.m_bFound);

      EXPECT_EQ(p.m_p, c.m_pTo);

      ::user::interaction * pPlain = c.m_pFrom;

      EXPECT_EQ(c.m_bNext ? ptra.get_next(pPlain) : ptra.get_previous(pPlain), c.m_bFound);

      EXPECT_EQ(pPlain, c.m_pTo);

   }

   // An element listed twice: get_next searches from the end, get_previous from the start.
   array.m_interactiona.add(P);

   ptra.m_interactiona.push_back(P);

   ::pointer < ::user::interaction > pTwice(P);

   EXPECT_FALSE(array.get_next(pTwice)) << "found last";

   ::user::interaction * pTwicePlain = P;

   EXPECT_FALSE(ptra.get_next(pTwicePlain));

   ::pointer < ::user::interaction > pQ(Q);

   EXPECT_TRUE(array.get_previous(pQ));

   EXPECT_EQ(pQ.m_p, P);

   ::user::interaction_array arrayEmpty;

   ::pointer < ::user::interaction > pNone;

   EXPECT_FALSE(arrayEmpty.get_next(pNone));

   EXPECT_FALSE(arrayEmpty.get_previous(pNone));

}


TEST(WindowingService, CursorKindsByName)
{

   struct case_t { const char * m_pszName; int m_iKind; };

   const case_t cases[] =
   {
      { " Size_Top_Left ", 8 }, { "size_top", 9 }, { "size_top_middle", 3 }, { "size_", 3 }, { "transfer", 18 },
      { "size_transfer", 3 }, { "", 3 }, { "ARROW", 5 }, { "hand", 6 }, { "text_select", 7 }, { "size_right", 11 },
      { "size_bottom_right", 12 }, { "size_horizontal", 17 }, { "\tsize_vertical\t", 16 }, { "pointer", 3 },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ((int) ::windowing::cursor_manager::cursor_kind_from_name(c.m_pszName), c.m_iKind) << "'" << c.m_pszName << "'";

   }

}


TEST_F(CursorManager, ACursorKindHasOneObjectAndTheManagerIsMadeOnce)
{

   auto pcursor = m_pwindowing->get_cursor(::e_cursor_size_top);

   auto pcursormanager = m_pwindowing->m_pcursormanager.m_p;

   ASSERT_NE(pcursormanager, nullptr);

   EXPECT_EQ(m_pwindowing->get_cursor(::e_cursor_size_top), pcursor);

   EXPECT_EQ(m_pwindowing->m_pcursormanager.m_p, pcursormanager);

   EXPECT_EQ(pcursor->m_ecursor, ::e_cursor_size_top);

   EXPECT_EQ(pcursor->m_pcursormanager, pcursormanager);

   EXPECT_NE(m_pwindowing->get_cursor(::e_cursor_hand), pcursor);

}


TEST_F(CursorManager, TheEndOfTheManagerEndsEveryCursorAndLetsGoOfTheService)
{

   auto pcursor = m_pwindowing->get_cursor(::e_cursor_hand);

   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

   pcursor->set_image(pimage, 3, 4);

   pcursor->set_file("hand.png");

   EXPECT_EQ(pcursor->m_pimage, pimage);

   EXPECT_EQ(pcursor->m_pointHotspot, (::point_i32{ 3, 4 }));

   auto pcursormanager = m_pwindowing->m_pcursormanager;

   pcursormanager->finalize();

   EXPECT_FALSE(pcursor->m_pimage);

   EXPECT_TRUE(pcursor->m_pathFile.is_empty());

   EXPECT_EQ(pcursor->m_pcursormanager, nullptr);

   EXPECT_FALSE(pcursormanager->m_pwindowing) << "the service and the manager hold each other until then";

}


// The base icon keeps its name and leaves the native picture to a platform.
TEST(WindowingService, TheBaseIconHasANameButNoPicture)
{

   auto picon = ::pointer < ::windowing::icon >::adopt(new ::windowing::icon());

   picon->set_name("main");

   EXPECT_EQ(::string(picon->get_name()), ::string("main"));

   picon->set_tray_name("tray");

   EXPECT_EQ(::string(picon->get_name()), ::string("tray"));

   EXPECT_FALSE(picon->attach_os_icon(nullptr));

   EXPECT_THROW(picon->load_file("icon.ico"), ::interface_only);

   EXPECT_THROW(picon->load_app_icon(), ::interface_only);

   ::array < ::size_type < int > > sizea;

   sizea.add({ 16, 16 });

   picon->get_sizes(sizea);

   EXPECT_EQ(sizea.get_count(), 0);

   picon->finalize();

   EXPECT_TRUE(picon->get_name().is_empty());

}


TEST_F(CursorManager, HotSpotsAreParsedByNameAndMalformedLinesAreSkipped)
{

   ::temporary_folder folder("cursor_set");

   auto path = cursor_folder(folder, true, "arrow : 3 , 4\r\nhand:,7\rsize_right:5,6\ntext_select: 1, 2, 3\nsize_top 9,9\nsize_bottom:x,2\nsize_left:4294967301,-5\nsize_vertical:-2147483648,99999999999999999999\n");

   m_pwindowing->load_cursor_set(nullptr, path);

   auto pcursormanager = m_pwindowing->m_pcursormanager;

   struct case_t { ::enum_cursor m_ecursor; ::point_i32 m_point; };

   const case_t cases[] =
   {
      { ::e_cursor_arrow, { 3, 4 } }, { ::e_cursor_hand, { 0, 7 } }, { ::e_cursor_size_right, { 5, 6 } },
      { ::e_cursor_text_select, { 0, 0 } }, { ::e_cursor_size_top, { 0, 0 } }, { ::e_cursor_size_bottom, { 0, 2 } },
      // Past the 32-bit range a number counts as 0, as one that does not parse.
      { ::e_cursor_size_left, { 0, -5 } }, { ::e_cursor_size_vertical, { INT_MIN, 0 } },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(pcursormanager->get_cursor(c.m_ecursor)->m_pointHotspot, c.m_point) << c.m_ecursor;

   }

   EXPECT_EQ(::string(pcursormanager->get_cursor(::e_cursor_size_right)->m_pathFile), ::string(path / "size_right.png")) << "the picture of kind 11";

}


TEST_F(CursorManager, AFolderWithoutTheArrowPictureChangesNothing)
{

   ::temporary_folder folder("cursor_set");

   auto path = cursor_folder(folder, false, "arrow:3,4\n");

   auto parrow = m_pwindowing->get_cursor(::e_cursor_arrow);

   m_pwindowing->load_cursor_set(nullptr, path);

   EXPECT_EQ(parrow->m_pointHotspot, (::point_i32{ 0, 0 }));

   EXPECT_TRUE(parrow->m_pathFile.is_empty());

   EXPECT_FALSE(m_pwindowing->m_bLoadingCursorSet);

}


TEST_F(CursorManager, ASetRequestedWhileOneLoadsDoesNothingAndLoadingAgainAfterwardsWorks)
{

   ::temporary_folder folder("cursor_set");

   auto path = cursor_folder(folder, true, "hand:1,1\n");

   auto pcursormanager = ::pointer < slow_cursor_manager >::adopt(new slow_cursor_manager());

   m_pwindowing->m_pcursormanager = pcursormanager;

   std::thread threadFirst([this, path]() { m_pwindowing->load_cursor_set(nullptr, path); });

   while (pcursormanager->m_iPictures == 0)
   {

      std::this_thread::yield();

   }

   m_pwindowing->load_cursor_set(nullptr, path);

   EXPECT_EQ(pcursormanager->m_iPictures, 1) << "the second request returned at once";

   pcursormanager->m_bRelease = true;

   threadFirst.join();

   EXPECT_EQ(pcursormanager->m_iPictures, 14) << "one picture per kind";

   EXPECT_FALSE(m_pwindowing->m_bLoadingCursorSet);

   m_pwindowing->load_cursor_set(nullptr, path);

   EXPECT_EQ(pcursormanager->m_iPictures, 28) << "after the first has finished a new call loads again";

}


TEST(WindowingService, InitialisationRegistersTheCursorManagerAndDefaultsAnswer)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());

   pwindowing->initialize(psystem);

   pwindowing->initialize_windowing();

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::windowing::cursor_manager >()));

   EXPECT_EQ(pwindowing->m_iWindowingA, 5);

   EXPECT_EQ(pwindowing->m_iWindowingB, 2);

   EXPECT_EQ(pwindowing->get_default_window_size(), (::size_i32{ 300, 300 }));

   EXPECT_EQ(pwindowing->get_caption_height(), 22);

   EXPECT_EQ(pwindowing->window((void *) 0x1234), nullptr);

   bool bThrown = false;

   try
   {

      pwindowing->load_icon_file(nullptr, "icon.png");

   }
   catch (const ::exception &)
   {

      bThrown = true;

   }

   EXPECT_TRUE(bThrown) << "a null icon";

   auto picon = ::pointer < ::windowing::icon >::adopt(new ::windowing::icon());

   EXPECT_NO_THROW(pwindowing->load_icon_file(picon, "icon.png")) << "an icon: nothing to do in this layer";

   // The answers a platform replaces.
   EXPECT_EQ(pwindowing->get_icon_spacing_x(), 76);
   EXPECT_EQ(pwindowing->get_icon_spacing_y(), 98);
   EXPECT_EQ(pwindowing->get_icon_width(), 32);
   EXPECT_EQ(pwindowing->get_icon_height(), 32);
   EXPECT_TRUE(pwindowing->has_screen_positions());
   EXPECT_TRUE(pwindowing->is_display_supported(::e_display_zoomed));
   EXPECT_FALSE(pwindowing->windowing_query());
   EXPECT_FALSE(pwindowing->track_popup(nullptr));
   EXPECT_FALSE(pwindowing->is_point_over_other_window({ 10, 10 }, nullptr, 0));
   EXPECT_FALSE(pwindowing->is_window((void *) 0x1234));

   // Its end ends the keyboard it made.
   struct counted_keyboard : ::windowing::keyboard { int * m_piEnds = nullptr; long long finalize() override { ++*m_piEnds; return ::windowing::keyboard::finalize(); } };

   int iEnds = 0;

   auto pkeyboard = ::pointer < counted_keyboard >::adopt(new counted_keyboard());

   pkeyboard->m_piEnds = &iEnds;

   pwindowing->m_pkeyboard = pkeyboard;

   pwindowing->finalize();

   EXPECT_EQ(iEnds, 1);

   EXPECT_FALSE(pwindowing->m_pkeyboard);

}


// Only the window holding the capture lets it go; a second thread may ask meanwhile.
TEST(WindowingService, TheMouseCaptureIsReleasedOnlyByItsWindow)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());

   pwindowing->initialize(psystem);

   auto pwindowA = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   auto pwindowB = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   std::atomic < bool > bStop{ false };

   std::thread threadReader([&]()
   {

      while (!bStop)
      {

         auto pwindow = pwindowing->get_mouse_capture(nullptr);

         EXPECT_TRUE(pwindow == nullptr || pwindow == pwindowA.m_p || pwindow == pwindowB.m_p);

         std::this_thread::yield();

      }

   });

   for (int i = 0; i < 200; i++)
   {

      pwindowing->set_mouse_capture(nullptr, i % 2 ? pwindowA.m_p : pwindowB.m_p);

   }

   bStop = true;

   threadReader.join();

   EXPECT_EQ(pwindowing->get_mouse_capture(nullptr), pwindowA.m_p);

   EXPECT_FALSE(pwindowing->release_mouse_capture(nullptr, pwindowB));

   EXPECT_FALSE(pwindowing->release_mouse_capture(nullptr, nullptr));

   EXPECT_EQ(pwindowing->get_mouse_capture(nullptr), pwindowA.m_p);

   EXPECT_TRUE(pwindowing->release_mouse_capture(nullptr, pwindowA));

   EXPECT_EQ(pwindowing->get_mouse_capture(nullptr), nullptr);

   pwindowing->finalize();

}


TEST(WindowingService, WithoutAKeyboardItemTheFirstKeyTranslationNamesTheType)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = ::pointer < ::windowing::windowing >::adopt(new ::windowing::windowing());

   pwindowing->initialize(psystem);

   ::user::key key;

   ::string strMessage;

   try
   {

      pwindowing->translate_key_message(&key, nullptr, nullptr, ::e_message_key_down, 'A', 1);

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage;

   }

   EXPECT_EQ(strMessage, ::string("No factory for type : 'windowing::keyboard'"));

   psystem->m_pfactoryProcess->add_factory_item < ::windowing::keyboard, ::windowing::keyboard >();

   pwindowing->translate_key_message(&key, nullptr, nullptr, ::e_message_key_down, 'A', 1);

   ASSERT_TRUE(pwindowing->m_pkeyboard);

   EXPECT_EQ(key.m_ekey, ::user::e_key_none) << "the portable keyboard has an empty table";

   pwindowing->finalize();

}


TEST(WindowingService, TheDisplayAnswersNoWorkspaceWhileTheSystemQueryIsOn)
{

   class platform_display :
      public ::windowing::display
   {
   public:


      long long get_best_workspace(::rectangle_i32 *, const ::rectangle_i32 & rectangle, const ::user::activation &, ::user::interaction *) override { return rectangle.left >= 1000 ? 1 : 0; }


   };

   auto pdisplay = ::pointer < platform_display >::adopt(new platform_display());

   auto pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pelement->m_layout.state(::user::e_layout_lading).m_point = { 1200, 10 };

   pelement->m_layout.state(::user::e_layout_lading).m_size = { 100, 100 };

   EXPECT_EQ(pdisplay->get_workspace_index(pelement), 1) << "the lading rectangle on the screen";

   pdisplay->m_bSystemWorkspaceQuery = true;

   EXPECT_EQ(pdisplay->get_workspace_index(pelement), -1);

   auto pdisplayPlain = ::pointer < ::windowing::display >::adopt(new ::windowing::display());

   EXPECT_EQ(pdisplayPlain->get_workspace_index(pelement), -1) << "no workspace of its own";

   EXPECT_TRUE(pdisplayPlain->is_absolute_pointer_position_readily_gettable()) << "the plain display reads the pointer";

   ::rectangle_i32 rectangle{};

   EXPECT_FALSE(pdisplayPlain->_get_monitor_rectangle(0, rectangle)) << "only a platform knows its monitors";

   EXPECT_FALSE(pdisplayPlain->_get_workspace_rectangle(0, rectangle));

}


TEST(WindowingService, ADisplayTakesTheSystemsWorkspaceQuerySettingWhenItInitialises)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   for (bool bQuery : { true, false })
   {

      psystem->m_bSystemWorkspaceQuery = bQuery;

      auto pdisplay = ::pointer < ::windowing::display >::adopt(new ::windowing::display());

      pdisplay->m_bSystemWorkspaceQuery = !bQuery;

      pdisplay->initialize(psystem);

      EXPECT_EQ(pdisplay->m_bSystemWorkspaceQuery, bQuery);

   }

   // The lower steps run first: the display takes its owner's context.
   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   psystem->m_pcontext = papplication;

   auto pdisplay = ::pointer < ::windowing::display >::adopt(new ::windowing::display());

   pdisplay->initialize(psystem);

   EXPECT_EQ(pdisplay->m_pcontext, papplication.m_p);

   psystem->m_pcontext = nullptr;

}
