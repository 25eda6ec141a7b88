#include "../../image/image_context_test_support.h"

#include "veru/exception/exception.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_list.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/shell/shell.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   constexpr int SHELL_TEST_NOT_YET = (int) 0x80000000;


   // What the fake decision does for a path: reserve an index, fail, or throw.
   enum enum_fake_outcome { e_fake_reserve, e_fake_fail, e_fake_throw };


   // A shell whose per-key decision is scripted by path and can be held at a gate, so that a
   // test sees the key while the worker is still computing it.
   // A list whose strip can grow no further: every reservation is refused (a real one refuses
   // only past about two gigabytes of cells).
   class full_image_list :
      public ::image::image_list
   {
   public:


      int reserve_image(int) override { return -1; }


   };


   class fake_shell :
      public ::user::shell
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      std::map < std::string, enum_fake_outcome > m_mapoutcome;
      std::map < std::string, int > m_mapfetches;
      bool m_bGateOpen = true;
      int m_iComputed = 0;


      bool fetch_image(image_request * prequest) override
      {

         std::string strPath = prequest->m_key.m_strPath.c_str();

         enum_fake_outcome eoutcome;

         {

            std::unique_lock lock(m_mutex);

            m_condition.wait(lock, [this]() { return m_bGateOpen; });

            m_mapfetches[strPath]++;

            eoutcome = m_mapoutcome.count(strPath) ? m_mapoutcome[strPath] : e_fake_reserve;

         }

         finish_fetch_record record(this);

         if (eoutcome == e_fake_throw)
         {

            throw ::exception(::error_failed);

         }

         prequest->m_iImage = eoutcome == e_fake_fail ? -1 : reserve_image(prequest->m_key);

         // The sources may change the key while they work: the worker puts it back.
         prequest->m_key.m_strExtension = "changed";

         return prequest->m_iImage >= 0;

      }


      std::atomic < int > m_iSchemeRegistrations{ 0 };


      void add_scheme_icons(image_request * prequest) override
      {

         m_iSchemeRegistrations++;

         ::user::shell::add_scheme_icons(prequest);

      }


      // Counts the key as computed once the worker has stored its result.
      class finish_fetch_record
      {
      public:

         fake_shell * m_pshell;

         explicit finish_fetch_record(fake_shell * pshell) : m_pshell(pshell) {}

         ~finish_fetch_record() { std::lock_guard lock(m_pshell->m_mutex); m_pshell->m_iComputed++; }

      };


      void set_gate(bool bOpen)
      {

         std::lock_guard lock(m_mutex);

         m_bGateOpen = bOpen;

         m_condition.notify_all();

      }


      int fetches(const std::string & strPath)
      {

         std::lock_guard lock(m_mutex);

         return m_mapfetches[strPath];

      }


      // Polls (never a timed assertion) until the path's answer is no longer "not yet".
      int wait_answer(const ::string & strPath)
      {

         for (int i = 0; i < 2000; i++)
         {

            int iKind = 0;

            auto iImage = get_file_image(strPath, iKind, 0);

            if (iImage != SHELL_TEST_NOT_YET)
            {

               return iImage;

            }

            std::this_thread::sleep_for(std::chrono::milliseconds(2));

         }

         return SHELL_TEST_NOT_YET;

      }


      // Polls until the worker ended that many computations.
      bool wait_computed(int iCount)
      {

         for (int i = 0; i < 2000; i++)
         {

            {

               std::lock_guard lock(m_mutex);

               if (m_iComputed >= iCount)
               {

                  return true;

               }

            }

            std::this_thread::sleep_for(std::chrono::milliseconds(2));

         }

         return false;

      }


   };


   class shell_fixture
   {
   public:


      image_context_test::fixture m_fixture;
      ::pointer < fake_shell > m_pshell = ::pointer < fake_shell >::adopt(new fake_shell());


      void start()
      {

         m_pshell->initialize(m_fixture.m_psystem.get());

      }


      // Fresh lists of these sizes only.
      void reset_with_sizes(std::initializer_list < int > iaSize)
      {

         m_pshell->::object::initialize(m_fixture.m_psystem.get());

         m_pshell->m_iaSize.set_size(0);

         for (int i : iaSize)
         {

            m_pshell->m_iaSize.add(i);

         }

         m_pshell->reset_image_lists();

      }


      ~shell_fixture()
      {

         m_pshell->set_gate(true);

         if (m_pshell->m_bWorkerStarted)
         {

            m_pshell->request_finish();

            for (int i = 0; i < 2000 && m_pshell->has_running_thread(); i++)
            {

               std::this_thread::sleep_for(std::chrono::milliseconds(2));

            }

            EXPECT_FALSE(m_pshell->has_running_thread()) << "a finish request ends the worker";

         }

      }


   };


   // An element that counts the redraws it is asked for.
   class redraw_counter :
      public ::user::interaction
   {
   public:


      int m_iRedraws = 0;


      void post_redraw() override { m_iRedraws++; }


   };


   // Tells what reached it when the test no longer holds it.
   class watched_element :
      public ::user::interaction
   {
   public:


      std::atomic < int > * m_piRedraws;
      std::atomic < bool > * m_pbFreed;


      watched_element(std::atomic < int > * piRedraws, std::atomic < bool > * pbFreed) : m_piRedraws(piRedraws), m_pbFreed(pbFreed) {}
      ~watched_element() override { *m_pbFreed = true; }


      void post_redraw() override { (*m_piRedraws)++; }


   };


} // namespace


TEST(IconShell, TheFirstRequestMakesEveryListAndAnswersNotYetAndASecondOneQueuesNothing)
{

   shell_fixture f;

   f.m_pshell->set_gate(false);

   f.start();

   int iKind = 0;

   EXPECT_EQ(f.m_pshell->get_file_image("a.txt", iKind, 0), SHELL_TEST_NOT_YET);

   for (int iSize : { 16, 24, 32, 48, 256 })
   {

      EXPECT_TRUE(f.m_pshell->image_list(iSize)) << iSize;

      EXPECT_TRUE(f.m_pshell->tinted_image_list(iSize)) << iSize;

   }

   EXPECT_EQ(f.m_pshell->m_mapimagelist.m_count, 5);

   EXPECT_EQ(f.m_pshell->get_file_image("a.txt", iKind, 0), SHELL_TEST_NOT_YET) << "while the worker computes it";

   f.m_pshell->set_gate(true);

   auto iImage = f.m_pshell->wait_answer("a.txt");

   EXPECT_GE(iImage, 0);

   EXPECT_EQ(f.m_pshell->fetches("a.txt"), 1) << "the second request queued nothing";

   EXPECT_TRUE(f.m_pshell->m_keyaQueue.is_empty());

   EXPECT_GE(f.m_pshell->wait_answer("b.txt"), 0);

   EXPECT_EQ(f.m_pshell->m_iSchemeRegistrations, 1) << "once after the lists were made, not once a key";

   EXPECT_EQ(f.m_pshell->image_list(48)->m_iGrow, 10);


}


TEST(IconShell, AResetGivesAnEmptySizeArrayTheSingleSize48AndSortsTheOthers)
{

   struct case_t { std::vector < int > iaSize; std::vector < int > iaExpected; };

   const case_t cases[] =
   {
      { {}, { 48 } },
      { { 32, 16 }, { 16, 32 } },
   };

   for (auto & c : cases)
   {

      shell_fixture f;

      f.m_pshell->::object::initialize(f.m_fixture.m_psystem.get());

      f.m_pshell->m_iaSize.set_size(0);

      for (int i : c.iaSize)
      {

         f.m_pshell->m_iaSize.add(i);

      }

      f.m_pshell->reset_image_lists();

      std::vector < int > iaSize(f.m_pshell->m_iaSize.begin(), f.m_pshell->m_iaSize.end());

      EXPECT_EQ(iaSize, c.iaExpected);

      EXPECT_EQ(f.m_pshell->m_mapimagelist.m_count, (long long) c.iaExpected.size());

      EXPECT_TRUE(f.m_pshell->m_bAddSchemeIcons);

      EXPECT_FALSE(f.m_pshell->m_bResetImageLists);

   }

}


TEST(IconShell, KeysDifferingInCaseAreDifferentAndShareABucketByKindAndIcon)
{

   ::user::shell::image_key keyLower;

   keyLower.m_strPath = "c:/a.txt";

   keyLower.m_iKind = 3;

   keyLower.m_iIcon = 7;

   auto keyUpper = keyLower;

   keyUpper.m_strPath = "c:/A.txt";

   EXPECT_FALSE(keyLower == keyUpper);

   EXPECT_EQ(::collection::key_traits < ::user::shell::image_key >::hash(keyLower), (3u << 16) ^ 7u);

   EXPECT_EQ(::collection::key_traits < ::user::shell::image_key >::hash(keyLower), ::collection::key_traits < ::user::shell::image_key >::hash(keyUpper));

   ::pair_map < ::user::shell::image_key, int > map;

   map.init_hash_table(16383);

   map.set_at(keyLower, 1);

   map.set_at(keyUpper, 2);

   int iLower = 0;

   int iUpper = 0;

   ASSERT_TRUE(map.lookup(keyLower, iLower));

   ASSERT_TRUE(map.lookup(keyUpper, iUpper));

   EXPECT_EQ(iLower, 1);

   EXPECT_EQ(iUpper, 2);

   keyUpper.m_iKind = 4;

   EXPECT_NE(::collection::key_traits < ::user::shell::image_key >::hash(keyUpper) % 16383, ::collection::key_traits < ::user::shell::image_key >::hash(keyLower) % 16383);

}


TEST(IconShell, SetPathFindsTheExtensionAfterTheFirstDotOfTheLastName)
{

   struct case_t { const char * pszPath; bool bWithExtension; const char * pszExtension; };

   const case_t cases[] =
   {
      { "a/b.tar.gz", true, "tar.gz" },
      { "a.d\\b", true, "" },
      { "x/y.txt", false, "" },
      { "c:\\q.v\\r.png", true, "png" },
      { ".profile", true, "profile" },
   };

   for (auto & c : cases)
   {

      ::user::shell::image_key key;

      key.m_strExtension = "old";

      key.set_path(c.pszPath, c.bWithExtension);

      EXPECT_STREQ(key.m_strPath.c_str(), c.pszPath);

      EXPECT_STREQ(key.m_strExtension.c_str(), c.pszExtension) << c.pszPath;

   }

}


TEST(IconShell, AnIndexReservedWithThreeSizesIsTheSameInAllSixLists)
{

   shell_fixture f;

   f.reset_with_sizes({ 16, 32, 48 });

   // One list a step ahead: the others follow its index.
   f.m_pshell->image_list(16)->reserve_image(-1);

   ::user::shell::image_key key;

   key.m_strPath = "p";

   auto iImage = f.m_pshell->reserve_image(key);

   EXPECT_EQ(iImage, 1);

   for (int iSize : { 16, 32, 48 })
   {

      EXPECT_EQ(f.m_pshell->image_list(iSize)->get_image_count(), iImage + 1) << iSize;

      EXPECT_EQ(f.m_pshell->tinted_image_list(iSize)->get_image_count(), iImage + 1) << iSize;

   }

   ::user::shell::image_request request;

   request.m_key = key;

   EXPECT_FALSE(f.m_pshell->get_or_reserve_image(&request)) << "found";

   EXPECT_EQ(request.m_iImage, iImage);

}


TEST(IconShell, AListRefusingTheIndexRefusesTheKeyAndNoOtherListTakesAnUnrelatedOne)
{

   for (int iSizeFull : { 16, 48 })
   {

      shell_fixture f;

      f.reset_with_sizes({ 16, 32, 48 });

      f.m_pshell->m_mapimagelist.set_at(iSizeFull, ::pointer < ::image::image_list >::adopt(new full_image_list()));

      ::user::shell::image_key key;

      key.m_strPath = "p";

      EXPECT_EQ(f.m_pshell->reserve_image(key), -1) << iSizeFull;

      ::user::shell::image_request request;

      request.m_key = key;

      EXPECT_FALSE(f.m_pshell->find_image(&request)) << "no index is kept for the key: " << iSizeFull;

      for (int iSize : { 16, 32, 48 })
      {

         if (iSize > iSizeFull)
         {

            EXPECT_EQ(f.m_pshell->image_list(iSize)->get_image_count(), 0) << iSizeFull << " " << iSize;

            EXPECT_EQ(f.m_pshell->tinted_image_list(iSize)->get_image_count(), 0) << iSizeFull << " " << iSize;

         }

      }

      EXPECT_EQ(f.m_pshell->tinted_image_list(iSizeFull)->get_image_count(), 0) << "the tinted twin reserves nothing: " << iSizeFull;

   }

}


TEST(IconShell, AnImageReadyForAPathRedrawsItsWaitersAndKeepsThoseWaitingForMore)
{

   shell_fixture f;

   f.m_pshell->::object::initialize(f.m_fixture.m_psystem.get());

   auto pelement1 = ::pointer < redraw_counter >::adopt(new redraw_counter());

   auto pelement2 = ::pointer < redraw_counter >::adopt(new redraw_counter());

   auto pelement3 = ::pointer < redraw_counter >::adopt(new redraw_counter());

   ::pointer_array < ::user::interaction > interactiona;

   interactiona.add(pelement1.m_p);

   interactiona.add(pelement2.m_p);

   f.m_pshell->add_waiting("a", interactiona);

   f.m_pshell->add_waiting("a", interactiona);

   ::pointer_array < ::user::interaction > interactionaOther;

   interactionaOther.add(pelement3.m_p);

   f.m_pshell->add_waiting("a", interactionaOther);

   f.m_pshell->add_waiting("b", interactionaOther);

   EXPECT_EQ(f.m_pshell->m_mapwaiting[pelement1.m_p].size(), 1) << "added twice, kept once";

   f.m_pshell->on_image_ready(::file::path("a"));

   EXPECT_EQ(pelement1->m_iRedraws, 1);

   EXPECT_EQ(pelement2->m_iRedraws, 1);

   EXPECT_EQ(pelement3->m_iRedraws, 1);

   EXPECT_EQ(f.m_pshell->m_mapwaiting.m_count, 1);

   ASSERT_TRUE(f.m_pshell->m_mapwaiting.find_node(pelement3.m_p));

   EXPECT_EQ(f.m_pshell->m_mapwaiting[pelement3.m_p].size(), 1);

   f.m_pshell->on_image_ready(::file::path("b"));

   EXPECT_EQ(pelement3->m_iRedraws, 2);

   EXPECT_TRUE(f.m_pshell->m_mapwaiting.is_empty());

}


// The worker calls the waiting elements when it is done, on its own thread: one let go by
// everything else meanwhile is held by the service until then, and let go after.
TEST(IconShell, AnElementLetGoWhileItsIconIsComputedIsHeldUntilItIsRedrawn)
{

   shell_fixture f;

   f.m_pshell->set_gate(false);

   f.start();

   int iKind = 0;

   EXPECT_EQ(f.m_pshell->get_file_image("a.txt", iKind, 0), SHELL_TEST_NOT_YET);

   std::atomic < int > iRedraws{ 0 };

   std::atomic < bool > bFreed{ false };

   {

      auto pelement = ::pointer < watched_element >::adopt(new watched_element(&iRedraws, &bFreed));

      ::pointer_array < ::user::interaction > interactiona;

      interactiona.add(pelement.m_p);

      f.m_pshell->add_waiting("a.txt", interactiona);

   }

   EXPECT_FALSE(bFreed) << "held while it waits";

   f.m_pshell->set_gate(true);

   for (int i = 0; i < 2500 && !bFreed; i++)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(2));

   }

   EXPECT_TRUE(bFreed) << "let go once redrawn";

   EXPECT_EQ(iRedraws, 1);

   ::critical_section_lock lock(&f.m_pshell->m_pcriticalsection);

   EXPECT_TRUE(f.m_pshell->m_mapwaiting.is_empty());

}


TEST(IconShell, FailedAndThrowingKeysAreComputedAgainByTheNextRequest)
{

   for (auto eoutcome : { e_fake_fail, e_fake_throw })
   {

      shell_fixture f;

      f.m_pshell->m_mapoutcome["x"] = eoutcome;

      for (int i = 0; i < 64; i++)
      {

         f.m_pshell->m_mapoutcome["t" + std::to_string(i)] = eoutcome;

      }

      f.start();

      int iKind = 0;

      EXPECT_EQ(f.m_pshell->get_file_image("x", iKind, 0), SHELL_TEST_NOT_YET);

      ASSERT_TRUE(f.m_pshell->wait_computed(1)) << eoutcome;

      // The throwing key is forgotten after the computation ends; poll for it.
      for (int i = 0; i < 2000 && f.m_pshell->fetches("x") < 2; i++)
      {

         f.m_pshell->get_file_image("x", iKind, 0);

         std::this_thread::sleep_for(std::chrono::milliseconds(2));

      }

      EXPECT_GE(f.m_pshell->fetches("x"), 2) << "outcome " << eoutcome;

      // The worker forgets those keys while this thread asks for others.
      for (int iRound = 0; iRound < 4; iRound++)
      {

         for (int i = 0; i < 64; i++)
         {

            f.m_pshell->get_file_image(("t" + std::to_string(i)).c_str(), iKind, 0);

         }

      }

      EXPECT_TRUE(f.m_pshell->wait_computed(65)) << eoutcome;

   }

}


namespace
{


   // A base-decision shell whose icon files are only counted.
   class counting_icon_file_shell :
      public ::user::shell
   {
   public:


      std::vector < std::string > m_straIconFile;


      void load_icon_file(int, const ::file::path & path) override { m_straIconFile.push_back(((::string) path).c_str()); }


   };


   ::pointer < counting_icon_file_shell > new_listed_shell(image_context_test::fixture & fixture)
   {

      auto pshell = ::pointer < counting_icon_file_shell >::adopt(new counting_icon_file_shell());

      pshell->::object::initialize(fixture.m_psystem.get());

      pshell->reset_image_lists();

      return pshell;

   }


} // namespace


TEST(IconShell, RemoteSchemesAreRecognisedInAnyCaseByTheirWholePrefix)
{

   struct case_t { const char * pszPath; bool bScheme; const char * pszIconFile; };

   const case_t cases[] =
   {
      { "UIFS:x", true, "matter://cloud.ico" },
      { "Fs:b", true, "matter://remote.ico" },
      { "ftp:c", true, "matter://ftp.ico" },
      { "uif:x", false, "" },
   };

   for (auto & c : cases)
   {

      image_context_test::fixture fixture;

      auto pshell = new_listed_shell(fixture);

      ::user::shell::image_request request;

      request.m_key.m_strPath = c.pszPath;

      request.m_key.m_iIcon = 0;

      EXPECT_EQ(pshell->fetch_image(&request), c.bScheme) << c.pszPath;

      EXPECT_EQ(request.m_iImage >= 0, c.bScheme) << c.pszPath;

      EXPECT_EQ(pshell->m_straIconFile, c.bScheme ? std::vector < std::string >{ c.pszIconFile } : std::vector < std::string >{}) << c.pszPath;

      EXPECT_TRUE(pshell->fetch_image(&request) == c.bScheme) << "again: " << c.pszPath;

      EXPECT_EQ(pshell->m_straIconFile.size(), c.bScheme ? 1u : 0u) << "a second request stops at the cache: " << c.pszPath;

   }

}


TEST(IconShell, TheImageFileTestLooksAtTheFinalPath)
{

   struct case_t { const char * pszKeyPath; const char * pszFinalPath; bool bImage; };

   const case_t cases[] =
   {
      { "a.txt", "c:/pictures/a.JPG", true },
      { "a.jpg", "c:/pictures/a.jpgx", false },
      { "b", "b.svg", true },
      { "b.png", "b.png.txt", false },
      // Each of the six picture extensions, in any case.
      { "c", "c.jpeg", true },
      { "c", "c.PNG", true },
      { "c", "c.gif", true },
      { "c", "c.Bmp", true },
      { "c", "c.tif", false },
   };

   image_context_test::fixture fixture;

   auto pshell = new_listed_shell(fixture);

   for (auto & c : cases)
   {

      ::user::shell::image_request request;

      request.m_key.m_strPath = c.pszKeyPath;

      request.m_pathResolved = ::file::path(c.pszKeyPath);

      request.m_pathFinal = ::file::path(c.pszFinalPath);

      EXPECT_EQ(pshell->is_image_file(&request), c.bImage) << c.pszFinalPath;

   }

}


// A picture file that does not decode is no icon of its own: nothing is reserved for it.
TEST(IconShell, APictureFileThatDoesNotDecodeIsNoIcon)
{

   image_context_test::fixture fixture;

   auto pshell = new_listed_shell(fixture);

   const auto path = std::filesystem::temp_directory_path() / "icon_shell_broken.png";

   std::ofstream(path, std::ios::binary) << "not a picture";

   ::user::shell::image_request request;

   request.m_key.m_strPath = path.string().c_str();

   EXPECT_FALSE(pshell->load_image_file_icon(&request));

   int iImage = -1;

   EXPECT_FALSE(pshell->m_mapimage.lookup(request.m_key, iImage));

   std::error_code error;

   std::filesystem::remove(path, error);

}


namespace
{


   // Resolves one scheme to itself in capitals and another to a folder.
   class resolving_application :
      public ::platform::application
   {
   public:


      ::file::path resolve_path(::file::path path) override
      {
         const ::string str(path);
         if (str == "bookmark://")
         {
            return ::file::path("BOOKMARK://");
         }
         if (str == "dropbox://")
         {
            return ::file::path("/home/dropbox");
         }
         return path;
      }


   };


} // namespace


// A scheme whose resolution differs from it only in letter case is registered once; one that
// resolves elsewhere is registered under both.
TEST(IconShell, ASchemeIsRegisteredUnderItsResolutionOnlyWhenThatIsAnotherPath)
{

   image_context_test::fixture fixture;

   auto pshell = new_listed_shell(fixture);

   auto papplication = ::pointer < resolving_application >::adopt(new resolving_application());

   auto pcontextBefore = pshell->m_pcontext;

   pshell->m_pcontext = papplication.m_p;

   ::user::shell::image_request request;

   pshell->add_scheme_icons(&request);

   pshell->m_pcontext = pcontextBefore;

   auto has_key = [&pshell](const char * pszPath)
   {
      ::user::shell::image_key key;
      key.m_strPath = pszPath;
      key.m_iKind = 2;
      int iImage = -1;
      return pshell->m_mapimage.lookup(key, iImage);
   };

   EXPECT_TRUE(has_key("bookmark://"));

   EXPECT_FALSE(has_key("BOOKMARK://")) << "the same path in other letters";

   EXPECT_TRUE(has_key("dropbox://"));

   EXPECT_TRUE(has_key("/home/dropbox"));

}


TEST(IconShell, AnIconPathThatNamesNoResourceIsLoadedAsAFileAndTheGenericIconIsFoo)
{

   image_context_test::fixture fixture;

   auto pshell = new_listed_shell(fixture);

   ::user::shell::image_request request;

   EXPECT_GE(pshell->set_icon_direct("x://", 2, 0, "c:/icons/x.ico", &request), 0);

   const std::vector < std::string > straExpected = { ((::string) ::file::path("c:/icons/x.ico")).c_str() };

   EXPECT_EQ(pshell->m_straIconFile, straExpected);

   pshell->set_icon_direct("y://", 2, 0, "c:/icons/x.ico", &request);

   EXPECT_EQ(pshell->m_straIconFile, straExpected) << "the icon path's index is shared";

   request.m_key.m_iKind = 5;

   request.m_key.m_iVariant = 1;

   request.m_key.m_strExtension = "txt";

   pshell->get_generic_file_image(&request);

   ::user::shell::image_key key;

   key.m_strPath = "foo";

   key.m_iKind = 5;

   key.m_iVariant = 1;

   key.m_iIcon = 0;

   key.m_strExtension = "txt";

   int iImage = -1;

   EXPECT_TRUE(pshell->m_mapimage.lookup(key, iImage)) << "a name without an extension, icon 0, the kind, variant and extension kept";

}


TEST(IconShell, SchemeIconsRegisteredTwiceWithoutAResetReuseTheirIndexes)
{

   image_context_test::fixture fixture;

   auto pshell = new_listed_shell(fixture);

   ::user::shell::image_request request;

   pshell->add_scheme_icons(&request);

   auto iCount = pshell->m_mapimage.m_count;

   auto iListCount = pshell->image_list(48)->get_image_count();

   ::user::shell::image_key key;

   key.m_strPath = "bookmark://";

   key.m_iKind = 2;

   int iBookmark = -1;

   ASSERT_TRUE(pshell->m_mapimage.lookup(key, iBookmark));

   pshell->add_scheme_icons(&request);

   EXPECT_EQ(pshell->m_mapimage.m_count, iCount);

   EXPECT_EQ(pshell->image_list(48)->get_image_count(), iListCount) << "nothing reserved again";

   int iAgain = -1;

   ASSERT_TRUE(pshell->m_mapimage.lookup(key, iAgain));

   EXPECT_EQ(iAgain, iBookmark);

   key.m_strPath = "icon://quickaccess";

   int iIcon = -1;

   ASSERT_TRUE(pshell->m_mapimage.lookup(key, iIcon));

   EXPECT_EQ(iIcon, iBookmark) << "the path and its icon path share one index";

}


namespace
{


   // Resource icon pictures from a table of paths instead of files; the lists are real.
   class resource_icon_shell :
      public ::user::shell
   {
   public:


      std::map < std::string, ::pointer < ::image::image > > m_mappicture;
      std::vector < std::string > m_straTried;


      ::file::path resource_icon_folder() override { return ::file::path("icons"); }
      // What each size was given; without a drawing back-end the lists' pixels stay empty.
      std::map < int, ::image::image_source_interface * > m_mapsource;


      void set_image(int iImage, int iSize, const ::image::image_drawing & imagedrawing) override
      {

         m_mapsource[iSize] = imagedrawing.m_pimagesource.get();

         ::user::shell::set_image(iImage, iSize, imagedrawing);

      }


      ::pointer < ::image::image > load_picture(const ::file::path & path) override
      {

         m_straTried.push_back(((::string) path).c_str());

         auto it = m_mappicture.find(((::string) path).c_str());

         return it == m_mappicture.end() ? nullptr : it->second;

      }


   };


} // namespace


TEST(IconShell, AResourceIconFallsBackThroughTheLargerSizesAndKeepsItsPngSuffix)
{

   const std::vector < int > expected16 = { 16, 1024, 512, 256, 128, 64, 48, 32, 24 };

   auto ia16 = ::user::resource_icon_sizes(16);

   EXPECT_EQ(std::vector < int >(ia16.begin(), ia16.end()), expected16);

   auto ia48 = ::user::resource_icon_sizes(48);

   EXPECT_EQ(std::vector < int >(ia48.begin(), ia48.end()), (std::vector < int >{ 48, 1024, 512, 256, 128, 64, 32, 24, 16 }));

   image_context_test::fixture fixture;

   auto pshell = ::pointer < resource_icon_shell >::adopt(new resource_icon_shell());

   pshell->::object::initialize(fixture.m_psystem.get());

   pshell->reset_image_lists();

   const std::string strOnly = ((::string) (::file::path("icons") / "256" / "wall.png.png")).c_str();

   auto pimageOnly = fixture.image_of(256, 256, 0xFF0000FFu);

   pshell->m_mappicture[strOnly] = pimageOnly;

   ::user::shell::image_request request;

   const int iImage = pshell->set_icon_direct("wall://", 2, 0, "icon://wall.png", &request);

   ASSERT_GE(iImage, 0);

   const std::vector < std::string > expectedTried16 =
   {
      ((::string) (::file::path("icons") / "16" / "wall.png.png")).c_str(),
      ((::string) (::file::path("icons") / "1024" / "wall.png.png")).c_str(),
      ((::string) (::file::path("icons") / "512" / "wall.png.png")).c_str(),
      strOnly,
   };

   ASSERT_GE(pshell->m_straTried.size(), 4u);

   EXPECT_EQ(std::vector < std::string >(pshell->m_straTried.begin(), pshell->m_straTried.begin() + 4), expectedTried16) << "16 first, then from 1024 down";

   for (int iSize : { 16, 24, 32, 48, 256 })
   {

      EXPECT_EQ(pshell->m_mapsource[iSize], static_cast < ::image::image_source_interface * >(pimageOnly.get())) << "every size from the 256 picture: " << iSize;

   }

}
