#include "axis_application_fixture.h"

#include "aura/theme/theme.h"
#include "axis/application/application.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/watch.h"
#include "veru/file/watcher.h"
#include "veru/message/action_context.h"
#include "veru/message/command.h"
#include "veru/task/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <fstream>
#include <thread>
#include <vector>


namespace
{


   unsigned int color_value(const ::color::color & color)
   {

      return (unsigned int) color.m_uchRed | ((unsigned int) color.m_uchGreen << 8) | ((unsigned int) color.m_uchBlue << 16) | ((unsigned int) color.m_uchAlpha << 24);

   }


   std::string theme_text(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   // Counts its calls; one may throw.
   class counting_listener :
      public ::aura::theme_listener
   {
   public:

      std::atomic < int > m_iCalls{ 0 };
      bool m_bThrow = false;

      void on_ambient_theme_change() override
      {
         m_iCalls++;
         if (m_bThrow)
         {
            throw ::exception(::error_failed, "listener failed");
         }
      }

   };


   // An axis application with its real data database, started through init1 as the program
   // starts it; the file watcher's watches are the common ones (no thread), so a test hands
   // notices to the real watch the theme registered.
   class ThemeApplication :
      public ::axis_test::axis_application_fixture
   {
   public:

      void SetUp() override
      {
         ::axis_test::axis_application_fixture::SetUp();
         std::filesystem::create_directories(m_folder.m_path / "home");
         m_psystem->m_pfactoryProcess->add_factory_item < ::file::watcher, ::file::watcher >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::file::watch, ::file::watch >();
         m_psystem->file_watcher()->m_bStartOnDemand = false;
      }

      void TearDown() override
      {
         if (m_papplication->m_ptheme)
         {
            m_papplication->m_ptheme->finalize();
            m_papplication->m_ptheme.release();
         }
         ::axis_test::axis_application_fixture::TearDown();
         m_psystem->m_pwatcher.release();
      }

      std::filesystem::path ambient_file() const
      {
         return m_folder.m_path / "home" / ".ambient" / "ambient.txt";
      }

      void write_ambient(const std::string & str) const
      {
         std::filesystem::create_directories(ambient_file().parent_path());
         std::ofstream stream(ambient_file(), std::ios::binary | std::ios::trunc);
         stream << str;
      }

      // The data server's own texts under every key that ends with the name, from its file.
      std::vector < std::string > stored_under(const std::string & strKeyEnd)
      {
         ::simpledb_test::outside_reader reader(database_file().string());
         return reader.texts("select value from blobtable where substr(id, -length(?1)) = ?1", { strKeyEnd });
      }

      ::aura::theme * start(bool bTheme)
      {
         m_papplication->m_bTheme = bTheme;
         m_papplication->init1();
         return m_papplication->m_ptheme;
      }

      void notice(::aura::theme * ptheme, const char * pszPath)
      {
         ASSERT_TRUE(ptheme->m_pwatch);
         auto paction = ::pointer < ::file::action >::adopt(new ::file::action());
         paction->m_pwatch = ptheme->m_pwatch;
         paction->m_pathFolder = ptheme->m_pwatch->m_pathFolder;
         paction->m_pathFile = ::file::path(pszPath);
         ptheme->m_pwatch->dispatch(paction);
      }

      static bool wait_for(const std::function < bool() > & function)
      {
         for (int i = 0; i < 2000 && !function(); i++)
         {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
         }
         return function();
      }

   };


} // namespace


TEST_F(ThemeApplication, WithoutAmbientFileOrChoiceTheFolderIsMadeAndLiteApplies)
{

   auto ptheme = start(true);

   ASSERT_TRUE(ptheme);

   EXPECT_TRUE(std::filesystem::is_directory(m_folder.m_path / "home" / ".ambient"));

   EXPECT_EQ(theme_text(ptheme->get_theme()), "lite");
   EXPECT_EQ(theme_text(ptheme->get_ambient_theme()), "lite");
   EXPECT_EQ(theme_text(ptheme->get_theme_folder()), theme_text(::file::path("theme") / "lite"));

   ASSERT_GE(ptheme->m_straTheme.get_count(), 3);
   EXPECT_EQ(theme_text(ptheme->m_straTheme[0]), "blue");
   EXPECT_EQ(theme_text(ptheme->m_straTheme[1]), "dark");
   EXPECT_EQ(theme_text(ptheme->m_straTheme[2]), "lite");

   ASSERT_TRUE(ptheme->m_pcolors);
   EXPECT_EQ(ptheme->m_pcolors, ptheme->m_mapColors["lite"]);

   struct case_t { const char * m_pszTheme; unsigned int m_ua[6]; };

   const case_t casea[] =
   {
      { "dark", { 0xA01E1916, 0xFF1E1916, 0xFFD0DFDF, 0x971E1916, 0xA0000000, 0xFF9B9B9B } },
      { "blue", { 0xA0885850, 0xFF685840, 0xFFFFFFFF, 0x97B8A8A0, 0xA0FAC8CD, 0xFF503237 } },
      { "lite", { 0xA0FFFFFF, 0xFFFFFFFF, 0xFF000000, 0x8CFFFFFF, 0xA0FFFFFF, 0xFF000000 } },
   };

   for (auto & c : casea)
   {

      auto & pcolors = ptheme->m_mapColors[c.m_pszTheme];

      ASSERT_TRUE(pcolors) << c.m_pszTheme;

      const ::color::color * pcolora[] = { &pcolors->m_color0, &pcolors->m_color1, &pcolors->m_color2, &pcolors->m_color3, &pcolors->m_color4, &pcolors->m_color5 };

      for (int i = 0; i < 6; i++)
      {

         EXPECT_EQ(color_value(*pcolora[i]), c.m_ua[i]) << c.m_pszTheme << " m_color" << i;

      }

   }

}


TEST_F(ThemeApplication, WithoutTheFlagTheThemeIsMadeButNotInitialisedAndAnswersLiteColours)
{

   auto ptheme = start(false);

   ASSERT_TRUE(ptheme);

   EXPECT_TRUE(ptheme->m_straTheme.is_empty());
   EXPECT_FALSE(ptheme->m_pcolors);
   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "home" / ".ambient"));

   ::color::color colorText(1, 2, 3, 4);
   ::color::color colorBackground(1, 2, 3, 4);

   ptheme->get_theme_colors(colorText, colorBackground);

   EXPECT_EQ(color_value(colorText), 0xFF000000u);
   EXPECT_EQ(color_value(colorBackground), 0xFFFFFFFFu);

   auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(::atom("switch_context_theme"), nullptr));

   auto & tracer = ::apex_test::apex_system_fixture::process_tracer();

   ::trace_test::system_tracer_scope tracerscope(&tracer);

   m_papplication->install_message_routing(m_papplication);
   m_papplication->route_to_command_handlers(pcommand);

   EXPECT_TRUE(pcommand->m_bHandled);
   EXPECT_TRUE(ptheme->get_theme().is_empty()) << "no switch without the flag";
   EXPECT_EQ(tracer.count_containing("changing theme (::aura::theme::switch_contex_theme)"), 0) << "the theme is not even asked";

}


TEST_F(ThemeApplication, TheAmbientThemeAndTheChoicesStoredPerAmbientThemeDecide)
{

   write_ambient("dark");

   auto ptheme = start(true);

   EXPECT_EQ(theme_text(ptheme->get_theme()), "dark");

   ::color::color colorText;
   ::color::color colorBackground;

   ptheme->get_theme_colors(colorText, colorBackground);

   EXPECT_EQ(color_value(colorText), 0xFF9B9B9Bu);
   EXPECT_EQ(color_value(colorBackground), 0xFF1E1916u);

   // The user's switch through the application's command.
   auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(::atom("switch_context_theme"), nullptr));

   m_papplication->install_message_routing(m_papplication);
   m_papplication->route_to_command_handlers(pcommand);

   EXPECT_TRUE(pcommand->m_bHandled);
   EXPECT_EQ(theme_text(ptheme->get_theme()), "lite");
   EXPECT_EQ(theme_text(m_papplication->get_data("theme-dark", "none")), "lite");

   // Written as editors write it, with a line break.
   write_ambient("blue\r\n");
   ptheme->reload_ambient_theme();
   EXPECT_EQ(theme_text(ptheme->get_ambient_theme()), "blue");
   EXPECT_EQ(theme_text(ptheme->get_theme()), "blue");
   EXPECT_EQ(ptheme->m_pcolors, ptheme->m_mapColors["blue"]);

   write_ambient("dark\n");
   ptheme->reload_ambient_theme();
   EXPECT_EQ(theme_text(ptheme->get_theme()), "lite");

   m_papplication->process_term();

   EXPECT_EQ(stored_under("theme-dark"), std::vector < std::string > { "lite" }) << "in the data file";
   EXPECT_TRUE(stored_under("theme-blue").empty());

}


TEST_F(ThemeApplication, SwitchingCyclesThroughTheNamesAndTheCurrentNameStoresNothing)
{

   auto ptheme = start(true);

   struct case_t { const char * m_pszFrom; const char * m_pszTo; };

   const case_t casea[] = { { "blue", "dark" }, { "dark", "lite" }, { "lite", "blue" }, { "green", "blue" } };

   auto & tracer = ::apex_test::apex_system_fixture::process_tracer();

   ::trace_test::system_tracer_scope tracerscope(&tracer);

   for (auto & c : casea)
   {

      ptheme->m_strTheme = c.m_pszFrom;

      ptheme->switch_contex_theme();

      EXPECT_EQ(theme_text(ptheme->get_theme()), c.m_pszTo) << c.m_pszFrom;

   }

   EXPECT_EQ(tracer.count_containing("changing theme (::aura::theme::switch_contex_theme)"), 4);

   EXPECT_EQ(theme_text(m_papplication->get_data("theme-lite", "")), "blue") << "the last switch's choice";

   ::action_context actioncontext;

   actioncontext.m_uFlags = 0x100000;

   m_papplication->set_data("theme-lite", "kept");

   ptheme->set_theme("blue", actioncontext);

   EXPECT_EQ(theme_text(m_papplication->get_data("theme-lite", "")), "kept") << "the current name stores nothing";

   EXPECT_EQ(theme_text(ptheme->get_theme()), "blue");

   EXPECT_EQ(ptheme->m_pcolors, ptheme->m_mapColors["blue"]);

   // Switching to what the choice already gives, the ambient theme itself without a stored
   // choice, stores nothing either.
   m_papplication->set_data("theme-lite", "");

   ptheme->set_theme("lite", actioncontext);

   EXPECT_EQ(theme_text(ptheme->get_theme()), "lite");

   EXPECT_EQ(theme_text(m_papplication->get_data("theme-lite", "")), "") << "no choice stored for the ambient theme's own name";

}


TEST_F(ThemeApplication, OutsideNamesStayOnePlainFolderNameBelowTheThemeFolder)
{

   struct case_t { const char * m_pszAmbient; const char * m_pszExpected; };

   const case_t casea[] =
   {
      { "dark\n", "dark" },
      { "  blue \r\n", "blue" },
      { "", "lite" },
      { "../../Windows", "lite" },
      { "..", "lite" },
      { "a\\b", "lite" },
      { "C:x", "lite" },
      { "dark\nblue", "lite" },
      { "0123456789012345678901234567890123456789012345678901234567890123456789", "lite" },
      { "it's", "it's" },
   };

   auto ptheme = start(true);

   for (auto & c : casea)
   {

      write_ambient(c.m_pszAmbient);

      EXPECT_EQ(theme_text(ptheme->read_ambient_theme()), c.m_pszExpected) << c.m_pszAmbient;

   }

   // A name that is no colour set still becomes the theme; the key holds the quote as it is.
   ::action_context actioncontext;

   actioncontext.m_uFlags = 0x100000;

   ptheme->reload_ambient_theme();

   EXPECT_EQ(theme_text(ptheme->get_theme()), "it's");
   EXPECT_FALSE(ptheme->m_pcolors);
   EXPECT_EQ(theme_text(ptheme->get_theme_folder()), theme_text(::file::path("theme") / "it's"));

   ptheme->set_theme("dark", actioncontext);

   // A stored choice that is no plain name is passed over: the ambient name applies.
   m_papplication->set_data("theme-it's", "../../x");

   EXPECT_EQ(theme_text(ptheme->get_theme_choice()), "it's");

   ptheme->set_theme("..\\..\\x", ::action_context());

   EXPECT_EQ(theme_text(ptheme->get_theme_folder()), theme_text(::file::path("theme") / "dark")) << "no separator reaches the folder";

   m_papplication->process_term();

   EXPECT_EQ(stored_under("theme-it's"), std::vector < std::string > { "../../x" });

}


TEST_F(ThemeApplication, NoticesOfTheAmbientFileReloadItOnceASecondLater)
{

   auto ptheme = start(true);

   struct case_t { const char * m_pszPath; bool m_bReload; };

   const case_t casea[] =
   {
      { "C:\\Users\\u\\.ambient\\AMBIENT.TXT", true },
      { "xambient.txt", true },
      { "ambient.txt", true },
      { "ambient.txt.bak", false },
      { "mbient.txt", false },
      { "", false },
   };

   EXPECT_EQ(ptheme->m_timeReloadDelay, ::veru::time(1, 0));

   std::vector < ::pointer < ::task > > taska;

   // The reloads of earlier notices run meanwhile: the flag and the task are read under the theme's lock.
   auto reload_pending = [ptheme] { std::lock_guard lock(ptheme->m_mutexTheme); return ptheme->m_bReloadPending; };

   auto reload_task = [ptheme] { std::lock_guard lock(ptheme->m_mutexTheme); return ::pointer < ::task >(ptheme->m_ptaskReload); };

   auto clear_reload_pending = [ptheme] { std::lock_guard lock(ptheme->m_mutexTheme); ptheme->m_bReloadPending = false; };

   for (auto & c : casea)
   {

      {

         std::lock_guard lock(ptheme->m_mutexTheme);

         ptheme->m_bReloadPending = false;

         ptheme->m_ptaskReload.release();

      }

      notice(ptheme, c.m_pszPath);

      EXPECT_EQ(reload_pending(), c.m_bReload) << c.m_pszPath;

      EXPECT_EQ((bool) reload_task(), c.m_bReload) << c.m_pszPath;

      taska.push_back(reload_task());

   }

   // The last matching notice's reload is still due; the ones that follow join it.
   clear_reload_pending();

   write_ambient("dark");

   notice(ptheme, "ambient.txt");

   ::pointer < ::task > ptaskFirst = reload_task();

   ASSERT_TRUE(ptaskFirst);

   notice(ptheme, "AMBIENT.TXT");

   EXPECT_EQ(reload_task(), ptaskFirst) << "the second notice joins the reload that is due";

   EXPECT_EQ(theme_text(ptheme->get_ambient_theme()), "lite") << "not before a second has passed";

   EXPECT_TRUE(wait_for([ptheme] { return theme_text(ptheme->get_ambient_theme()) == "dark"; }));

   EXPECT_TRUE(wait_for([&reload_pending] { return !reload_pending(); }));

   EXPECT_EQ(theme_text(ptheme->get_theme()), "dark");

   taska.push_back(ptaskFirst);

   for (auto & ptask : taska)
   {

      EXPECT_TRUE(wait_for([ptask] { return !ptask || !ptask->m_hThread; })) << "every reload's task ends";

   }

}


TEST_F(ThemeApplication, OnlyAChangedAmbientTextTellsTheListenersEachOfThem)
{

   auto ptheme = start(true);

   auto plistenerThrowing = ::pointer < counting_listener >::adopt(new counting_listener());
   auto plistener = ::pointer < counting_listener >::adopt(new counting_listener());

   plistenerThrowing->m_bThrow = true;

   ptheme->m_listenera.add(::pointer < ::aura::theme_listener >(plistenerThrowing));
   ptheme->m_listenera.add(::pointer < ::aura::theme_listener >(plistener));

   write_ambient("dark");
   ptheme->reload_ambient_theme();
   ptheme->reload_ambient_theme();

   EXPECT_EQ(plistenerThrowing->m_iCalls, 1);
   EXPECT_EQ(plistener->m_iCalls, 1) << "told once, after the one that threw";

   // An empty file is "lite": read again it is no change.
   write_ambient("");
   ptheme->reload_ambient_theme();
   ptheme->reload_ambient_theme();
   ptheme->reload_ambient_theme();

   EXPECT_EQ(plistener->m_iCalls, 2);
   EXPECT_EQ(theme_text(ptheme->get_ambient_theme()), "lite");

}


TEST_F(ThemeApplication, FinalizingWhileNoticesReloadAndTellListenersLetsTheirTaskAndListenersGoUnderTheLock)
{

   auto ptheme = start(true);

   ptheme->m_timeReloadDelay = ::veru::time(0, 0);

   auto plistener = ::pointer < counting_listener >::adopt(new counting_listener());

   ptheme->m_listenera.add(::pointer < ::aura::theme_listener >(plistener));

   // The watcher's thread hands notices in as the theme finalizes; each reload reads another text.
   std::atomic < bool > bFinalized{ false };

   std::atomic < int > iNotices{ 0 };

   std::vector < ::pointer < ::task > > taska;

   std::thread threadNotices([&]
   {
      const char * pszaText[] = { "dark", "blue" };
      for (int i = 0; i < 400 && (!bFinalized || i < 40); i++)
      {
         write_ambient(pszaText[i % 2]);
         auto paction = ::pointer < ::file::action >::adopt(new ::file::action());
         paction->m_pathFile = ::file::path("ambient.txt");
         (*ptheme)(paction);
         iNotices++;
         std::lock_guard lock(ptheme->m_mutexTheme);
         taska.push_back(ptheme->m_ptaskReload);
         ptheme->m_bReloadPending = false;
      }
   });

   // A reload runs on its own task: on a busy machine twenty notices may come before the first has told.
   ASSERT_TRUE(wait_for([&] { return iNotices >= 20 && plistener->m_iCalls > 0; }));

   auto pwatcher = m_psystem->file_watcher();

   ASSERT_EQ(pwatcher->m_watcha.size(), 1u);

   ptheme->finalize();

   EXPECT_TRUE(pwatcher->m_watcha.empty()) << "the watch is let go: it held the theme as its listener";

   bFinalized = true;

   threadNotices.join();

   for (auto & ptask : taska)
   {

      EXPECT_TRUE(wait_for([ptask] { return !ptask || !ptask->m_hThread; })) << "every reload's task ends";

   }

   EXPECT_GT(plistener->m_iCalls, 0) << "reloads ran and told the listener before the theme finalized";

   std::lock_guard lock(ptheme->m_mutexTheme);

   EXPECT_TRUE(ptheme->m_listenera.is_empty());

}


TEST_F(ThemeApplication, ReloadsOnSeveralThreadsLeaveTheColoursOfTheCurrentName)
{

   auto ptheme = start(true);

   std::vector < std::thread > threada;

   for (int iThread = 0; iThread < 4; iThread++)
   {

      threada.emplace_back([this, ptheme, iThread]
      {

         for (int i = 0; i < 50; i++)
         {

            if (iThread == 0)
            {

               write_ambient(i % 2 ? "dark" : "blue");

            }

            ptheme->reload_ambient_theme();

            ptheme->switch_contex_theme();

         }

      });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   std::lock_guard lock(ptheme->m_mutexTheme);

   EXPECT_EQ(ptheme->m_pcolors, ptheme->m_mapColors[ptheme->m_strTheme]);
   EXPECT_EQ(theme_text(ptheme->m_pathThemeFolder), theme_text(::file::path("theme") / ptheme->m_strTheme));

}


TEST_F(ThemeApplication, AReloadAndApplyRunsWholeBeforeAnotherChangeOfTheTheme)
{

   // Holds the reload inside its application of the stored choice until told to go on.
   class holding_theme :
      public ::aura::theme
   {
   public:

      std::atomic < bool > m_bHold{ false };
      std::atomic < bool > m_bInside{ false };
      std::atomic < bool > m_bGoOn{ false };

      ::string get_theme_choice() override
      {
         if (m_bHold.exchange(false))
         {
            m_bInside = true;
            while (!m_bGoOn)
            {
               std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
         }
         return ::aura::theme::get_theme_choice();
      }

      // Each change of the current name, in the order the changes happened.
      std::mutex m_mutexOrder;
      std::vector < std::string > m_straChange;

      void on_change_theme() override
      {
         ::aura::theme::on_change_theme();
         std::lock_guard lock(m_mutexOrder);
         m_straChange.push_back(theme_text(m_strTheme));
      }

   };

   start(true);

   auto ptheme = ::pointer < holding_theme >::adopt(new holding_theme());

   ptheme->initialize(m_papplication);

   ptheme->initialize_theme();

   ptheme->m_straChange.clear();

   write_ambient("dark");

   ptheme->m_bHold = true;

   std::thread threadReload([&]
   {
      ptheme->reload_ambient_theme();
   });

   ASSERT_TRUE(wait_for([&] { return ptheme->m_bInside.load(); }));

   std::thread threadSwitch([&]
   {
      ::action_context actioncontext;
      ptheme->set_theme("blue", actioncontext);
   });

   // The other change has had its chance to run in the middle.
   std::this_thread::sleep_for(std::chrono::milliseconds(300));

   ptheme->m_bGoOn = true;

   threadReload.join();

   threadSwitch.join();

   EXPECT_EQ(ptheme->m_straChange, (std::vector < std::string > { "dark", "blue" })) << "the reload's change first";

   EXPECT_EQ(ptheme->m_pcolors, ptheme->m_mapColors["blue"]);

   ptheme->finalize();

}


// The resources' "sphere/theme" is a relative folder; the Windows search turns it into a
// long-path pattern, which takes absolute paths only, so there it lists nothing.
#if !defined(_WIN32)
TEST_F(ThemeApplication, ThemeFoldersAmongTheResourcesJoinTheNamesAfterTheBuiltInOnes)
{

   for (auto pszFolder : { "blue", "green", "dark" })
   {

      std::filesystem::create_directories(m_folder.m_path / "work" / "sphere" / "theme" / pszFolder);

      std::ofstream(m_folder.m_path / "work" / "sphere" / "theme" / pszFolder / "index.txt");

   }

   std::ofstream(m_folder.m_path / "work" / "sphere" / "theme" / "notes.txt");

   auto pathCurrent = std::filesystem::current_path();

   std::filesystem::current_path(m_folder.m_path / "work");

   auto ptheme = start(true);

   std::filesystem::current_path(pathCurrent);

   std::vector < std::string > straTheme;

   for (auto & strTheme : ptheme->m_straTheme)
   {

      straTheme.push_back(theme_text(strTheme));

   }

   EXPECT_EQ(straTheme, (std::vector < std::string > { "blue", "dark", "lite", "green" }));

   ptheme->m_strTheme = "lite";

   ptheme->switch_contex_theme();

   EXPECT_EQ(theme_text(ptheme->get_theme()), "green");

   EXPECT_FALSE(ptheme->m_pcolors) << "a listed theme has no colour set";

}
#endif


TEST_F(ThemeApplication, TheChoiceStoredInOneRunAppliesAtTheNextStart)
{

   auto ptheme = start(true);

   EXPECT_EQ(theme_text(ptheme->get_theme()), "lite");

   ptheme->switch_contex_theme();

   EXPECT_EQ(theme_text(ptheme->get_theme()), "blue");

   ptheme->finalize();

   m_papplication->m_ptheme.release();

   m_papplication->process_term();

   EXPECT_EQ(stored_under("theme-lite"), std::vector < std::string > { "blue" });

   // The next start of the program, on the same folders.
   auto papplication = ::pointer < ::axis::application >::adopt(new ::axis::application());

   papplication->m_pdirectorysystem = m_pdirectorysystem;
   papplication->m_pcontext = papplication;
   papplication->m_strAppId = "Halvern/VestrelPro";
   papplication->m_bTheme = true;

   papplication->init1();

   ASSERT_TRUE(papplication->m_ptheme);

   EXPECT_EQ(theme_text(papplication->m_ptheme->get_theme()), "blue");

   EXPECT_EQ(papplication->m_ptheme->m_pcolors, papplication->m_ptheme->m_mapColors["blue"]);

   papplication->m_ptheme->finalize();
   papplication->m_ptheme.release();
   papplication->process_term();
   papplication->m_pcontext = nullptr;
   papplication->m_pdirectorysystem.release();

}
