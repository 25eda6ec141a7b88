#include "../apex_layer_fixture.h"

#include "apex/filesystem/fs/data.h"
#include "apex/filesystem/fs/link.h"
#include "apex/filesystem/fs/native.h"
#include "apex/filesystem/fs/remote_native.h"
#include "apex/filesystem/fs/set.h"
#include "apex/filesystem/ifs.h"
#include "apex/node/node.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/filesystem/file_system_options.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>


#ifdef _WIN32
void veru_windows_common_factory(::factory::factory * pfactory);
#else
void veru_posix_factory(::factory::factory * pfactory);
#endif


namespace
{


   using ::apex_test::text_of;


   // The platform's own file, as the program registers it.
   void register_platform_file(::factory::factory * pfactory)
   {

#ifdef _WIN32
      ::veru_windows_common_factory(pfactory);
#else
      ::veru_posix_factory(pfactory);
#endif

   }


   // The platform's move, as a rename.
   class renaming_file_context :
      public ::file_context
   {
   public:

      void move(const ::file::path & pathNew, const ::file::path & pathExisting) override
      {

         std::filesystem::rename(text_of(pathExisting), text_of(pathNew));

      }

   };


   // Reports the roots it is given, and answers every question about its paths with its name.
   class named_source :
      public ::fs::data
   {
   public:

      std::vector < std::string > m_straRoot;
      int m_iFolderAnswer = 0;

      ::file::listing & list_roots(::file::listing & listing) override
      {
         for (auto & str : m_straRoot)
         {
            listing.add(::file::path(str.c_str()));
            listing.m_straExtraA.add(str.c_str());
         }
         return listing;
      }

      int is_folder(const ::file::path &) override { return m_iFolderAnswer; }

      // Answers that no default gives, so that the set is seen to ask.
      bool has_sub_folder(const ::file::path &) override { return true; }
      unsigned int path_type(const ::file::path &) override { return ::file::e_flag_file; }

      int m_iMoves = 0;
      bool move_file(const ::file::path &, const ::file::path &) override { m_iMoves++; return true; }

      bool enumerate(::file::listing & listing) override
      {
         listing.add(::file::path("listed"));
         return true;
      }

      int m_iFinalized = 0;
      long long finalize() override { m_iFinalized++; return ::fs::data::finalize(); }

   };


   // A source made within the fixture's application, which is its own context as in the program.
   template < typename SOURCE >
   ::pointer < SOURCE > new_in_application(::apex_test::apex_layer_fixture & fixture, SOURCE * psource)
   {

      fixture.m_papplication->m_pcontext = fixture.m_papplication;

      return ::pointer < SOURCE >::initialize_new(fixture.m_papplication, psource);

   }


   ::pointer < named_source > new_source(std::vector < std::string > straRoot, int iFolderAnswer)
   {

      auto psource = ::pointer < named_source >::adopt(new named_source());

      psource->m_straRoot = straRoot;

      psource->m_iFolderAnswer = iFolderAnswer;

      return psource;

   }


   // Lists its folder as the file enumerations do: full paths, with sizes.
   class full_path_listing_source :
      public ::fs::data
   {
   public:

      std::vector < std::string > m_straFolder;
      std::vector < int > m_iaDepth;

      bool enumerate(::file::listing & listing) override
      {
         m_straFolder.push_back(listing.m_pathFolder.c_str());
         m_iaDepth.push_back(listing.m_iDepth);
         for (auto [psz, iSize] : { std::pair < const char *, long long > { "C:/walls/Front.hvnx", 1234 }, { "C:/walls/back.hvnx", -1 }, { "side.hvnx", 7 } })
         {
            ::file::path path(psz);
            path.m_iSize = iSize;
            listing.add(path);
         }
         return true;
      }

   };


} // namespace


TEST(FsSources, ALinkSuffixInAnyCaseNamesAShortcut)
{

   ::apex_test::apex_system_fixture fixture;

   auto pdata = ::pointer < ::fs::data >::adopt(new ::fs::data());

   struct case_t { const char * m_psz; bool m_bExpected; };

   const case_t casea[] = { { "a.lnk", true }, { "A.LNK", true }, { ".LnK", true }, { "lnk", false }, { "", false }, { "a.lnkx", false }, { "a.ln", false } };

   for (auto & c : casea)
   {

      EXPECT_EQ(pdata->is_link(::file::path(c.m_psz)), c.m_bExpected) << c.m_psz;

   }

   EXPECT_EQ(pdata->is_folder("x"), -1) << "a source that overrides nothing does not know";

   EXPECT_TRUE(pdata->file_size("x/y").is_null()) << "a name no listing holds: the null payload";

   EXPECT_EQ(pdata->provider_for(::payload(::file::path("x"))).m_p, pdata.m_p);

   EXPECT_EQ(pdata->leaf_provider_for("x").m_p, pdata.m_p);

   EXPECT_FALSE(pdata->has_sub_folder("x"));

   EXPECT_FALSE(pdata->quick_has_sub_folder("x"));

   EXPECT_EQ(pdata->path_type("x"), 0u);

   EXPECT_FALSE(pdata->move_file("y", "x"));

   EXPECT_TRUE(pdata->is_local("x"));

   EXPECT_TRUE(pdata->shows_sub_folders("x"));

   ::file::listing listing;

   EXPECT_TRUE(pdata->enumerate(listing)) << "nothing listed is no failure";

   EXPECT_EQ(pdata->list_roots(listing).get_count(), 0);

   EXPECT_FALSE(pdata->open_file(::payload(::file::path("x")), ::file::e_open_read, nullptr));

}


TEST(FsSources, TheDefaultFileQuestionsFindAFullPathEntryByItsNameInAnyCase)
{

   ::apex_test::apex_system_fixture fixture;

   auto psource = ::pointer < full_path_listing_source >::adopt(new full_path_listing_source());

   EXPECT_TRUE(psource->is_file("C:/walls/front.HVNX"));

   EXPECT_EQ(psource->file_size("C:/walls/front.hvnx").as_int64(), 1234);

   EXPECT_EQ(psource->file_size("C:/walls/back.hvnx").as_int64(), -1) << "listed, size unknown";

   EXPECT_TRUE(psource->is_file("C:/walls/side.hvnx")) << "a bare entry still matches";

   EXPECT_FALSE(psource->is_file("C:/walls/front.hvn"));

   EXPECT_FALSE(psource->is_file("C:/walls/gront.hvnx")) << "every letter counts, the first too";

   EXPECT_FALSE(psource->is_file("C:/walls/walls"));

   EXPECT_TRUE(psource->file_size("C:/walls/top.hvnx").is_null());

   ASSERT_FALSE(psource->m_straFolder.empty());

   EXPECT_EQ(psource->m_straFolder.front(), "C:/walls") << "the folder that holds the path is listed";

   EXPECT_EQ(psource->m_iaDepth.front(), 0) << "only the folder itself";

}


TEST(FsSources, TheSetAsksTheMemberOfTheLatestRootsAndTheLaterOfTwoEqualRoots)
{

   ::apex_test::apex_system_fixture fixture;

   auto pset = ::pointer < ::fs::set >::adopt(new ::fs::set());

   auto pfirst = new_source({ "one://", "same://" }, 1);

   auto psecond = new_source({ "same://", "two://" }, 0);

   pset->m_spafsdata.add(pfirst.m_p);

   pset->m_spafsdata.add(psecond.m_p);

   auto pquiet = new_source({}, 0);

   pset->m_spafsdata.add(pquiet.m_p);

   EXPECT_EQ(pset->is_folder("one://x"), -1) << "no member serves a path before the first listing of roots";

   EXPECT_FALSE(pset->has_sub_folder("one://x"));

   ::file::listing listing;

   listing.add(::file::path("kept"));

   pset->list_roots(listing);

   std::vector < std::string > straRoot;

   for (auto & path : listing)
   {
      straRoot.push_back(text_of(path));
   }

   EXPECT_EQ(straRoot, std::vector < std::string >({ "kept", "one://", "same://", "same://", "two://" })) << "appended after what the listing held";

   EXPECT_EQ(pset->provider_for(::payload(::file::path("ONE://x"))).m_p, pfirst.m_p) << "the prefix compared without case";

   EXPECT_EQ(pset->provider_for(::payload(::file::path("same://x"))).m_p, psecond.m_p) << "the later member took the root over";

   EXPECT_EQ(pset->is_folder("two://x"), 0);

   EXPECT_EQ(pset->is_folder("one://x"), 1);

   // A path that says what it is is answered without its member.
   ::file::path pathKnownFile("one://x");

   pathKnownFile.m_eflag = ::file::e_flag_exists | ::file::e_flag_file;

   EXPECT_EQ(pset->is_folder(pathKnownFile), 0);

   EXPECT_EQ(pset->path_type(pathKnownFile), pathKnownFile.m_eflag);

   ::file::path pathKnownFolder("two://x");

   pathKnownFolder.m_eflag = ::file::e_flag_exists | ::file::e_flag_folder;

   EXPECT_EQ(pset->is_folder(pathKnownFolder), 2);

   EXPECT_EQ(pset->path_type("one://x"), (unsigned int) ::file::e_flag_file) << "asked of the member";

   EXPECT_EQ(pset->path_type("other://x"), 0u);

   EXPECT_TRUE(pset->shows_sub_folders("one://x"));

   EXPECT_FALSE(pset->shows_sub_folders("other://x"));

   EXPECT_TRUE(pset->quick_has_sub_folder("one://x"));

   EXPECT_FALSE(pset->quick_has_sub_folder("other://x"));

   EXPECT_TRUE(pset->is_link("one://x.lnk"));

   EXPECT_FALSE(pset->is_link("other://x.lnk"));

   EXPECT_TRUE(pset->move_file("one://b", "one://a")) << "within one member, the member's move";

   EXPECT_EQ(pfirst->m_iMoves, 1);

   ::file::listing listingMember;

   listingMember.m_pathFolder = "one://x";

   EXPECT_TRUE(pset->enumerate(listingMember));

   ASSERT_EQ(listingMember.get_count(), 1);

   EXPECT_EQ(text_of(listingMember.element_at(0)), "listed") << "the member lists the folder";

   ::file::listing listingUnserved;

   listingUnserved.m_pathFolder = "other://x";

   EXPECT_FALSE(pset->enumerate(listingUnserved)) << "no member and nothing held";

   listingUnserved.add(::file::path("held"));

   EXPECT_TRUE(pset->enumerate(listingUnserved));

   EXPECT_FALSE(pset->provider_for(::payload(::file::path("other://x"))));

   EXPECT_EQ(pset->is_folder("other://x"), -1);

   EXPECT_TRUE(pset->is_local("other://x"));

   ::file::listing listingRoots;

   EXPECT_TRUE(pset->enumerate(listingRoots)) << "an empty folder lists the roots";

   EXPECT_EQ(listingRoots.get_count(), 4);

   pset->finalize();

   EXPECT_EQ(pquiet->m_iFinalized, 1) << "a member that reports no root is finalized too";

   EXPECT_GE(pfirst->m_iFinalized, 1);

   EXPECT_TRUE(pset->m_spafsdata.is_empty());

}


TEST(FsSources, ARootReportedAgainChangesHandsButKeepsItsPlaceInTheLookup)
{

   ::apex_test::apex_system_fixture fixture;

   auto pset = ::pointer < ::fs::set >::adopt(new ::fs::set());

   auto pfirst = new_source({ "w://" }, 1);

   auto psecond = new_source({ "w://deep/" }, 1);

   auto pthird = new_source({ "w://" }, 1);

   for (auto & psource : { pfirst, psecond, pthird })
   {
      pset->m_spafsdata.add(psource.m_p);
   }

   ::file::listing listing;

   pset->list_roots(listing);

   EXPECT_EQ(pset->provider_for(::payload(::file::path("w://deep/x"))).m_p, psecond.m_p) << "the newer root is still asked first";

   EXPECT_EQ(pset->provider_for(::payload(::file::path("w://flat"))).m_p, pthird.m_p) << "the later member serves the root it reported again";

}


TEST(FsSources, ALinkOpenedOnTheBookmarksIsOneFolderRootThatAnswersWithoutTheDirectoryService)
{

   ::apex_test::apex_layer_fixture fixture;

   auto plink = new_in_application(fixture, new ::fs::link());

   ::file::listing listingUnopened;

   plink->list_roots(listingUnopened);

   ASSERT_EQ(listingUnopened.get_count(), 1) << "never opened: one empty root";

   EXPECT_EQ(text_of(listingUnopened.element_at(0)), "");

   plink->open_bookmarks();

   ::file::listing listing;

   plink->list_roots(listing);

   ASSERT_EQ(listing.get_count(), 1);

   EXPECT_EQ(text_of(listing.element_at(0)), "bookmark://");

   EXPECT_EQ(text_of(listing.m_straExtraA.element_at(0)), "Bookmark");

   EXPECT_EQ(plink->is_folder("BOOKMARK://"), 1);

   EXPECT_TRUE(plink->has_sub_folder("Bookmark://"));

   EXPECT_FALSE(plink->shows_sub_folders(fixture.m_folder.path()));

   ::file::listing listingOther;

   listingOther.m_pathFolder = fixture.m_folder.path();

   listingOther.add(::file::path("stale"));

   listingOther.m_straExtraA.add("Stale");

   EXPECT_FALSE(plink->enumerate(listingOther));

   EXPECT_EQ(listingOther.get_count(), 0) << "emptied";

   EXPECT_EQ(listingOther.m_straExtraA.get_count(), 0) << "titles too";

   plink->open_link_folder("", "desktop://");

   EXPECT_EQ(text_of(plink->m_pathTitle), "Bookmark") << "an empty title leaves the link as it was";

   plink->open_desktop();

   ::file::listing listingDesktop;

   plink->list_roots(listingDesktop);

   ASSERT_EQ(listingDesktop.get_count(), 1);

   EXPECT_EQ(text_of(listingDesktop.element_at(0)), "desktop://");

   EXPECT_EQ(text_of(listingDesktop.m_straExtraA.element_at(0)), "Desktop");

}


TEST(FsSources, ALinkEnumeratesItsFolderAfreshEachTimeAndOnlyForItsRoot)
{

   ::apex_test::apex_layer_fixture fixture;

   auto plink = new_in_application(fixture, new ::fs::link());

   fixture.m_folder.write("a.lnk", "a");

   plink->m_plisting->m_straExtraA.add("Left over");

   plink->open_link_folder("Links", fixture.m_folder.path());

   EXPECT_EQ(plink->m_plisting->m_straExtraA.get_count(), 0) << "an opened folder keeps nothing of the one before";

   auto count_of_root = [&]()
   {

      ::file::listing listing;

      listing.m_pathFolder = fixture.m_folder.path();

      listing.add(::file::path("stale"));

      EXPECT_TRUE(plink->enumerate(listing));

      return listing.get_count();

   };

   auto iFirst = count_of_root();

   EXPECT_EQ(iFirst, 2) << "the shortcut and the config folder";

   EXPECT_EQ(count_of_root(), iFirst) << "refilled, not added to";

   fixture.m_folder.write("b.lnk", "b");

   EXPECT_EQ(count_of_root(), iFirst + 1) << "the folder read again";

}


// Each enumeration refills the link's own listing: a second thread doing the same must
// neither see a half-filled listing nor free the entries the first is copying.
TEST(FsSources, TwoThreadsEnumeratingOneLinkEachGetTheWholeFolder)
{

   ::apex_test::apex_layer_fixture fixture;

   auto plink = new_in_application(fixture, new ::fs::link());

   for (auto psz : { "a.lnk", "b.lnk", "c.lnk", "d.lnk" })
   {
      fixture.m_folder.write(psz, psz);
   }

   plink->open_link_folder("Links", fixture.m_folder.path());

   const auto iExpected = plink->m_plisting->get_count();

   ASSERT_EQ(iExpected, 5) << "the four shortcuts and the config folder";

   std::atomic < int > iaWrong[2]{ { 0 }, { 0 } };

   auto enumerate_repeatedly = [&](int iThread)
   {
      for (int i = 0; i < 200; i++)
      {
         ::file::listing listing;
         listing.m_pathFolder = fixture.m_folder.path();
         if (!plink->enumerate(listing) || listing.get_count() != iExpected || !plink->is_folder(fixture.m_folder.path()))
         {
            iaWrong[iThread]++;
         }
      }
   };

   std::thread thread(enumerate_repeatedly, 1);

   enumerate_repeatedly(0);

   thread.join();

   EXPECT_EQ(iaWrong[0].load(), 0);

   EXPECT_EQ(iaWrong[1].load(), 0);

}


TEST(FsSources, AMoveBetweenSourcesLeavesNoSourceBehindAndAFailedCopyIsNoMove)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pset = new_in_application(fixture, new ::fs::set());

   fixture.m_folder.write("from.hvnx", "wall");

   EXPECT_TRUE(pset->move_file(fixture.m_folder.path("to.hvnx"), fixture.m_folder.path("from.hvnx")));

   EXPECT_FALSE(std::filesystem::exists(fixture.m_folder.m_path / "from.hvnx")) << "moved, not copied";

   std::ifstream stream(fixture.m_folder.m_path / "to.hvnx", std::ios::binary);

   EXPECT_EQ(std::string(std::istreambuf_iterator < char >(stream), {}), "wall");

   EXPECT_FALSE(pset->move_file(fixture.m_folder.path("other.hvnx"), fixture.m_folder.path("absent.hvnx")));

   EXPECT_FALSE(std::filesystem::exists(fixture.m_folder.m_path / "other.hvnx"));

}


TEST(FsSources, TheRemoteSourcesMoveNothingAndSayNot)
{

   ::apex_test::apex_system_fixture fixture;

   auto pifs = ::pointer < ::ifs >::adopt(new ::ifs("uifs://"));

   auto premote = ::pointer < ::fs::remote_native >::adopt(new ::fs::remote_native("fs://"));

   EXPECT_FALSE(pifs->move_file("uifs://b.hvnx", "uifs://a.hvnx"));

   EXPECT_FALSE(premote->move_file("fs://m/b.hvnx", "fs://m/a.hvnx"));

   EXPECT_FALSE(pifs->is_local("uifs://a.hvnx"));

}


TEST(FsSources, TheLocalFileSystemAnswersFromTheContextsServices)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pnative = new_in_application(fixture, new ::fs::native(1));

   fixture.m_folder.write("present.txt", "x");

   EXPECT_TRUE(pnative->is_file(fixture.m_folder.path("present.txt")));

   EXPECT_FALSE(pnative->is_file(fixture.m_folder.path("absent.txt")));

   EXPECT_EQ(pnative->is_folder(fixture.m_folder.path("config")), 1);

   EXPECT_EQ(pnative->is_folder(fixture.m_folder.path("present.txt")), 0);

   EXPECT_TRUE(pnative->is_link("SHORTCUT.LNK"));

   EXPECT_FALSE(pnative->is_link(fixture.m_folder.path("present.txt")));

   EXPECT_TRUE(pnative->shows_sub_folders(fixture.m_folder.path()));

   EXPECT_TRUE(pnative->has_sub_folder(fixture.m_folder.path()));

   EXPECT_TRUE(pnative->quick_has_sub_folder(fixture.m_folder.path()));

   EXPECT_FALSE(pnative->has_sub_folder(fixture.m_folder.path("config")));

   EXPECT_FALSE(pnative->quick_has_sub_folder(fixture.m_folder.path("config")));

   fixture.m_folder.write("moved.txt", "m");

   // The portable file context has no move: the platform's renames.
   EXPECT_ANY_THROW(pnative->move_file(fixture.m_folder.path("config/moved.txt"), fixture.m_folder.path("moved.txt")));

   auto pfilecontextPortable = fixture.m_papplication->m_pfilecontext;

   fixture.m_papplication->m_pfilecontext = ::pointer < ::file_context >::adopt(new renaming_file_context());

   EXPECT_TRUE(pnative->move_file(fixture.m_folder.path("config/moved.txt"), fixture.m_folder.path("moved.txt")));

   fixture.m_papplication->m_pfilecontext = pfilecontextPortable;

   EXPECT_TRUE(std::filesystem::exists(fixture.m_folder.m_path / "config" / "moved.txt"));

   EXPECT_FALSE(std::filesystem::exists(fixture.m_folder.m_path / "moved.txt"));

   ::file::listing listing;

   listing.m_pathFolder = fixture.m_folder.path();

   EXPECT_TRUE(pnative->enumerate(listing));

   EXPECT_GE(listing.get_count(), 2) << "the folder's file and sub-folder";

}


TEST(FsSources, TheLocalFileSystemListsTheNodesRootsAfterTheListedOnesWithTheirTitlesBeside)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pnative = new_in_application(fixture, new ::fs::native(1));

   auto pnode = ::pointer < ::apex::node >::adopt(new ::apex::node());

   pnode->m_pcontext = fixture.m_papplication;

   // The drives are the platform directory service's.
   fixture.m_papplication->m_pfilesystemoptions->m_bFileSystemRoots = false;

   ::file::listing listingNode;

   pnode->list_root_folders(listingNode);

   ::file::listing listing;

   listing.add(::file::path("bookmark://"));

   listing.m_straExtraA.add("Bookmark");

   {

      auto pnodePrevious = ::platform::system_node();

      ::platform::set_system_node(pnode);

      pnative->list_roots(listing);

      ::platform::set_system_node(pnodePrevious);

   }

   pnode->m_pcontext = nullptr;

   ASSERT_EQ(listingNode.get_count(), 6) << "the well-known folders";

   ASSERT_EQ(listing.get_count(), listingNode.get_count() + 1);

   ASSERT_EQ(listing.m_straExtraA.get_count(), listing.get_count()) << "a title beside every root";

   EXPECT_EQ(text_of(listing.m_straExtraA.element_at(0)), "Bookmark");

   for (::collection::index i = 0; i < listingNode.get_count(); i++)
   {

      EXPECT_EQ(text_of(listing.element_at(i + 1)), text_of(listingNode.element_at(i))) << i;

      EXPECT_EQ(text_of(listing.m_straExtraA.element_at(i + 1)), text_of(listingNode.m_straTitle.element_at(i))) << i;

   }

   EXPECT_EQ(text_of(listing.element_at(1)), "desktop://");

   EXPECT_EQ(text_of(listing.m_straExtraA.element_at(1)), "Desktop");

}


TEST(FsSources, TheLocalFileSystemOpensThePlatformsFileAndWithoutOneNamesTheMissingType)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pnative = new_in_application(fixture, new ::fs::native(1));

   fixture.m_folder.write("present.txt", "x");

   EXPECT_ANY_THROW(pnative->open_file(::payload(fixture.m_folder.path("present.txt")), ::file::e_open_read | ::file::e_open_binary, nullptr));

   EXPECT_EQ(fixture.m_tracer.count_containing("No factory for type : '"), 1);

   register_platform_file(fixture.m_psystem->m_pfactoryProcess);

   auto pfile = pnative->open_file(::payload(fixture.m_folder.path("present.txt")), ::file::e_open_read | ::file::e_open_binary, nullptr);

   ASSERT_TRUE(pfile);

   EXPECT_EQ(text_of(pfile->read_all_text()), "x");

   EXPECT_ANY_THROW(pnative->open_file(::payload(fixture.m_folder.path("absent.txt")), ::file::e_open_read | ::file::e_open_binary, nullptr));

}
