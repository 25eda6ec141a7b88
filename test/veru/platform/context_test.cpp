#include "../factory/trace_recorder.h"
#include "../file/temporary_folder.h"
#include "loopback_http_server.h"
#include "system_test_support.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/link.h"
#include "veru/platform/application.h"
#include "veru/platform/appmatter_cache.h"
#include "veru/platform/node.h"
#include "veru/parallel/fork_count.h"
#include "veru/platform/system.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/text_table/translator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>


namespace
{


   using recorded_context_application = ::factory_test::trace_recorder < ::platform::application >;


   // A system whose factory holds the context services given, and an application that is
   // its own context, initialized by the system.
   struct platform_context_fixture
   {

      ::pointer < ::platform::system > m_psystem;
      ::pointer < recorded_context_application > m_papplication;

      explicit platform_context_fixture(bool bFileContextItem)
      {

         m_psystem = ::system_test::new_system_with_file_services();

         if (!bFileContextItem)
         {

            m_psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::file_context >()) = ::factory::factory::item_pointer();

         }

         m_papplication = ::pointer < recorded_context_application >::adopt(new recorded_context_application());

         m_papplication->m_pcontext = m_papplication.m_p;

         m_papplication->initialize(m_psystem);

      }

      ~platform_context_fixture()
      {

         m_papplication->finalize_services();

         m_papplication->m_pcontext = nullptr;

      }

   };


   // Sums the indexes of its share and counts the shares that ran.
   class summing_work :
      virtual public ::function_base_4 < long long, long long, long long, long long >
   {
   public:


      std::atomic < long long > * m_piSum;
      std::atomic < int > * m_piShares;


      summing_work(std::atomic < long long > * piSum, std::atomic < int > * piShares) : m_piSum(piSum), m_piShares(piShares) {}


      void operator()(long long, long long iStart, long long iEnd, long long iStep) override
      {

         for (auto i = iStart; i < iEnd; i += iStep)
         {

            *m_piSum += i;

         }

         (*m_piShares)++;

      }


   };


   // Answers a fixed processor count for the process's affinity.
   class fixed_affinity_node :
      public ::platform::node
   {
   public:

      int m_iAffinity = 8;

      int processor_affinity_count() override { return m_iAffinity; }

   };


   // Names every ".lnk" path a shortcut, as the operating-system nodes do.
   class shortcut_node :
      public ::platform::node
   {
   public:

      // A folder holds a shortcut by the node's own walk of its folders.
      bool is_shortcut(const ::file::path & path) override { return std::string(path.c_str(), (size_t) path.length()).ends_with("x.lnk"); }

   };


   std::string context_file_text(const ::file::path & path)
   {

      std::ifstream stream(std::string(path.c_str(), (size_t) path.length()), std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


} // namespace


TEST(PlatformContext, TheFirstFileContextRequestMakesTranslatorAndBothContextsAndTheSecondKeepsThem)
{

   platform_context_fixture fixture(true);

   auto papplication = fixture.m_papplication;

   EXPECT_EQ(papplication->m_pparticleContextOwner, fixture.m_psystem.m_p) << "owner taken from the system";

   ASSERT_FALSE(papplication->m_pfilecontext);

   ASSERT_FALSE(papplication->m_pdirectorycontext);

   auto pfilecontext = papplication->get_file_context();

   ASSERT_NE(pfilecontext, nullptr);

   EXPECT_TRUE(papplication->m_ptranslator);

   auto pdirectorycontext = papplication->m_pdirectorycontext.m_p;

   ASSERT_NE(pdirectorycontext, nullptr) << "made with the file context";

   EXPECT_EQ(papplication->get_file_context(), pfilecontext);

   EXPECT_EQ(papplication->get_directory_context(), pdirectorycontext);

   EXPECT_EQ(pdirectorycontext->m_pcontext, papplication.m_p) << "initialized with the context";

   EXPECT_EQ(pdirectorycontext->file_context(), pfilecontext) << "the directory context reads through the context's file context";

   EXPECT_EQ(papplication->get_directory_system(), fixture.m_psystem->directory_system());

}


TEST(PlatformContext, WithoutAFileContextItemTheRequestTracesAndThrowsNoFactory)
{

   platform_context_fixture fixture(false);

   auto papplication = fixture.m_papplication;

   ::string strMessage;

   try
   {

      papplication->get_file_context();

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage;

   }

   EXPECT_EQ(strMessage, ::string("No factory for type : 'file_context'"));

   EXPECT_EQ(papplication->count_of("5 No factory for type : 'file_context'"), 1);

   EXPECT_FALSE(papplication->m_pfilecontext);

   EXPECT_FALSE(papplication->m_pdirectorycontext) << "nothing made after the missing item";

}


TEST(PlatformContext, ForkWorkersAreTheAffinityAtMostTheRangeAndOneWhenTheTaskMayNotFork)
{

   platform_context_fixture fixture(true);

   auto pnode = ::pointer < fixed_affinity_node >::adopt(new fixed_affinity_node());

   auto pnodePrevious = ::platform::system_node();

   ::platform::set_system_node(pnode);

   struct
   {
      long long m_iStart;
      long long m_iEnd;
      int m_iAffinity;
      long long m_iWorkers;
   } casea[] =
   {
      { 0, 0, 8, 1 },
      { 2, 5, 8, 3 },
      { 0, 100, 8, 8 },
      { 0, 100, -1, 1 },
   };

   for (auto & item : casea)
   {

      pnode->m_iAffinity = item.m_iAffinity;

      EXPECT_EQ(fixture.m_papplication->fork_worker_count(item.m_iEnd, item.m_iStart), item.m_iWorkers) << item.m_iStart << ".." << item.m_iEnd;

   }

   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ptask->m_eflagTask |= ::e_task_flag_inherited;

   auto ptaskPrevious = ::current_task();

   ::set_current_task(ptask);

   pnode->m_iAffinity = 8;

   EXPECT_EQ(fixture.m_papplication->fork_worker_count(100, 0), 1);

   ::set_current_task(ptaskPrevious);

   // The work runs over the whole range, in the shares counted above.
   std::atomic < long long > iSum{ 0 };

   std::atomic < int > iShares{ 0 };

   auto pwork = ::pointer < summing_work >::adopt(new summing_work(&iSum, &iShares));

   fixture.m_papplication->fork_count(10, ::fork_count_function(::pointer < ::subparticle >(pwork)), 0);

   for (int i = 0; i < 1000 && iShares < 8; i++)
   {

      ::sleep({ 0, 10'000'000 });

   }

   EXPECT_EQ(iShares, 8);

   EXPECT_EQ(iSum, 45);

   ::platform::set_system_node(pnodePrevious);

}


TEST(PlatformContext, TheAppmatterLookupFillsTheDirectorySystemsCacheFromTheInstalledCopyAndTheService)
{

   platform_context_fixture fixture(true);

   temporary_folder folder("vestrel_context_appmatter_");

   std::filesystem::create_directories(folder.m_path / "cache");

   std::filesystem::create_directories(folder.m_path / "installed");

   folder.write("installed/i.txt", "installed copy");

   auto pdirectorysystem = fixture.m_psystem->directory_system();

   pdirectorysystem->m_pathAppMatterCache = folder.path("cache");

   pdirectorysystem->m_pathAppMatter = folder.path("installed");

   pdirectorysystem->m_bRemoteMatter = true;

   pdirectorysystem->m_bMissingResourceTree = true;

   loopback_test::loopback_http_server server;

   server.start();

   server.m_mapAnswer["/matter/r.txt"] = { 200, "x-fstype: text\r\n", "from the service" };

   auto & application = *fixture.m_papplication;

   ASSERT_EQ(application.get_appmatter_cache(), application.get_appmatter_cache());

   application.get_appmatter_cache()->m_strServiceUrl = (server.base_url() + "/matter").c_str();

   auto pathInstalled = application.appmatter_cache_path(::file::path("appmatter:/i.txt"));

   EXPECT_EQ(::string(pathInstalled), ::string(folder.path("cache") / "i.txt"));

   EXPECT_EQ(context_file_text(pathInstalled), "installed copy");

   auto pathFetched = application.appmatter_cache_path(::file::path("appmatter:/r.txt"));

   EXPECT_EQ(::string(pathFetched), ::string(folder.path("cache") / "r.txt"));

   EXPECT_EQ(context_file_text(pathFetched), "from the service");

   EXPECT_EQ(::string(application.appmatter_cache_path(::file::path("appmatter:/r.txt"))), ::string(pathFetched)) << "answered by the cache";

   EXPECT_EQ(server.request_count(), 1);

   EXPECT_EQ(::string(application.appmatter_cache_path(::file::path("matter://x"))), "matter://x");

}


TEST(PlatformContext, MatterLocatorsAreAddedWithTheirMatterSegmentFromAnyThread)
{

   platform_context_fixture fixture(true);

   auto papplication = fixture.m_papplication;

   papplication->add_matter_locator("Halvern/VestrelPro");

   papplication->m_strAppRoot = "app";

   papplication->m_strAppCode = "main";

   papplication->add_application_matter_locator(papplication);

   // The lock is let go: another thread adds after this one.
   std::thread thread([papplication]() { papplication->add_matter_locator("app/_matter/other"); });

   thread.join();

   ASSERT_EQ(papplication->m_straMatterLocator.get_count(), 3);

   EXPECT_STREQ(papplication->m_straMatterLocator[0].c_str(), "Halvern/_matter/VestrelPro");

   EXPECT_STREQ(papplication->m_straMatterLocator[1].c_str(), "app/_matter/main");

   EXPECT_STREQ(papplication->m_straMatterLocator[2].c_str(), "app/_matter/other");

   // Two threads adding at once lose none.
   auto add_many = [papplication]() { for (int i = 0; i < 500; i++) papplication->add_matter_locator("app/_matter/many"); };

   std::thread threadA(add_many);

   std::thread threadB(add_many);

   threadA.join();

   threadB.join();

   EXPECT_EQ(papplication->m_straMatterLocator.get_count(), 1003);

}


TEST(PlatformContext, FinishingTheServicesLetsTheAppmatterCacheGoAndABareContextHasNoApexOrWindowingSide)
{

   platform_context_fixture fixture(true);

   ::pointer < ::platform::appmatter_cache > pcache(fixture.m_papplication->get_appmatter_cache());

   fixture.m_papplication->finalize_services();

   EXPECT_NE(fixture.m_papplication->get_appmatter_cache(), pcache.m_p);

   EXPECT_FALSE(fixture.m_papplication->is_apex_context());

   EXPECT_FALSE(fixture.m_papplication->track_popup(nullptr)) << "without a windowing no popup is shown";

}


TEST(PlatformContext, TwoThreadsAskingForTheFirstFileContextGetTheSameOne)
{

   for (int i = 0; i < 20; i++)
   {

      platform_context_fixture fixture(true);

      auto papplication = fixture.m_papplication;

      std::atomic < bool > bGo{ false };

      ::file_context * pfilecontextA = nullptr;

      ::directory_context * pdirectorycontextA = nullptr;

      ::file_context * pfilecontextB = nullptr;

      ::directory_context * pdirectorycontextB = nullptr;

      std::thread threadA([&]() { while (!bGo) {} pfilecontextA = papplication->get_file_context(); pdirectorycontextA = papplication->get_directory_context(); });

      std::thread threadB([&]() { while (!bGo) {} pdirectorycontextB = papplication->get_directory_context(); pfilecontextB = papplication->get_file_context(); });

      bGo = true;

      threadA.join();

      threadB.join();

      ASSERT_EQ(pfilecontextA, pfilecontextB) << i;

      ASSERT_EQ(pdirectorycontextA, pdirectorycontextB) << i;

   }

}


TEST(PlatformContext, ShortcutsAreTheNodesAnswer)
{

   platform_context_fixture fixture(true);

   auto pnodePrevious = ::platform::system_node();

   auto pnodeBase = ::pointer < ::platform::node >::adopt(new ::platform::node());

   auto pnodeShortcut = ::pointer < shortcut_node >::adopt(new shortcut_node());

   ::platform::set_system_node(pnodeShortcut);

   EXPECT_TRUE(fixture.m_papplication->is_shortcut(::file::path("C:/a/x.lnk")));

   EXPECT_FALSE(fixture.m_papplication->is_shortcut(::file::path("C:/a/y.lnk")));

   EXPECT_TRUE(fixture.m_papplication->folder_has_shortcut(::file::path("C:/a/x.lnk/b.txt")));

   EXPECT_FALSE(fixture.m_papplication->folder_has_shortcut(::file::path("C:/a/b.txt")));

   EXPECT_FALSE(fixture.m_papplication->get_link(::file::path("C:/a/b.txt"))) << "no shortcut, no link";

   ::platform::set_system_node(pnodeBase);

   EXPECT_FALSE(fixture.m_papplication->is_shortcut(::file::path("C:/a/x.lnk"))) << "the node base answers false";

   EXPECT_FALSE(fixture.m_papplication->folder_has_shortcut(::file::path("C:/a/x.lnk/b.txt")));

   ::platform::set_system_node(nullptr);

   EXPECT_FALSE(fixture.m_papplication->is_shortcut(::file::path("C:/a/x.lnk")));

   EXPECT_FALSE(fixture.m_papplication->folder_has_shortcut(::file::path("C:/a/x.lnk/b.txt")));

   ::platform::set_system_node(pnodePrevious);

}
