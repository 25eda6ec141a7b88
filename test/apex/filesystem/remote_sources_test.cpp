#include "../apex_layer_fixture.h"

#include "apex/filesystem/fs/remote_native.h"
#include "apex/filesystem/ifs.h"
#include "apex/filesystem/remote_document_file.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   using ::apex_test::text_of;


   // Whatever the operation, the failure's own message.
   template < typename FUNCTION >
   std::string failure_of(FUNCTION function)
   {

      try
      {

         function();

      }
      catch (const ::exception & exception)
      {

         return "exception: " + text_of(exception.m_strMessage);

      }

      return "no exception";

   }


   // A user file source whose first initialisation fails as a logged-out service's does.
   template < typename SOURCE >
   class refusing :
      public SOURCE
   {
   public:

      ::string m_strThrown;

      using SOURCE::SOURCE;

      void note_initialized() override
      {
         throw ::string(m_strThrown);
      }

   };


   // Lists nothing: it fails as a stale user file listing does, or answers that it found none.
   class failing_directory_system :
      public ::apex_test::config_directory_system
   {
   public:

      bool m_bThrows = false;

      bool enumerate(::file::listing &) override
      {
         if (m_bThrows)
         {
            throw ::exception(::error_failed, "xml");
         }
         return false;
      }

   };


   ::file::listing listing_of(const char * pszFolder)
   {

      ::file::listing listing;

      listing.set_listing(::file::path(pszFolder), 0, ::file::e_listing_kind_all);

      return listing;

   }


} // namespace


TEST(RemoteSources, TheUserFileRootsAreFoldersWithoutTheCacheAndEveryStaleListingFails)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pifs = ::pointer < ::ifs >::initialize_new(fixture.m_papplication, new ::ifs(""));

   for (auto psz : { "", "uifs://", "UIFS://", "uifs:/", "Uifs:" })
   {

      EXPECT_EQ(pifs->is_folder(::file::path(psz)), 1) << psz;

   }

   EXPECT_EQ(pifs->m_mapdirlisting.get_count(), 0);
   EXPECT_FALSE(pifs->m_bInitialized);

   // The lifetime is zero: every entry is stale.
   EXPECT_TRUE(pifs->quick_has_sub_folder(::file::path("uifs://docs")));

   auto listing = listing_of("uifs://docs");

   EXPECT_EQ(failure_of([&] { pifs->enumerate(listing); }), "exception: xml");
   EXPECT_EQ(failure_of([&] { pifs->has_sub_folder(::file::path("uifs://docs")); }), "exception: xml");
   EXPECT_EQ(failure_of([&] { pifs->is_file(::file::path("uifs://docs/a.hvnx")); }), "exception: xml");
   EXPECT_TRUE(pifs->m_bInitialized);

}


TEST(RemoteSources, AFreshCachedListingAnswersTheUserFileQuestions)
{

   ::apex_test::apex_layer_fixture fixture;

   fixture.m_psystem->m_timeFileListingCache = { 3600, 0 };

   auto pifs = ::pointer < ::ifs >::initialize_new(fixture.m_papplication, new ::ifs(""));

   auto & dirlisting = pifs->m_mapdirlisting[::string("uifs://docs")];

   dirlisting.m_timeLastRefresh = ::veru::time::now();

   dirlisting.add(::file::path("uifs://docs/Shows", ::file::e_flag_exists | ::file::e_flag_folder));

   dirlisting.add(::file::path("uifs://docs/wall.hvnx", ::file::e_flag_exists | ::file::e_flag_file));

   auto & dirlistingEmpty = pifs->m_mapdirlisting[::string("uifs://empty")];

   dirlistingEmpty.m_timeLastRefresh = ::veru::time::now();

   auto listing = listing_of("uifs://docs");

   EXPECT_TRUE(pifs->enumerate(listing));
   ASSERT_EQ(listing.get_count(), 2);
   EXPECT_EQ(text_of(listing.element_at(1)), "uifs://docs/wall.hvnx");

   EXPECT_TRUE(pifs->has_sub_folder(::file::path("uifs://docs")));
   EXPECT_FALSE(pifs->has_sub_folder(::file::path("uifs://empty")));
   EXPECT_FALSE(pifs->quick_has_sub_folder(::file::path("uifs://empty")));

   EXPECT_EQ(pifs->is_folder(::file::path("uifs://docs/shows")), 2) << "the name in any case";
   EXPECT_EQ(pifs->is_folder(::file::path("uifs://docs/WALL.hvnx")), 0);
   EXPECT_EQ(pifs->is_folder(::file::path("uifs://docs/Show")), 0);
   EXPECT_TRUE(pifs->is_file(::file::path("uifs://docs/wall.hvnx")));

   // A stale entry is stale however full it is.
   dirlisting.m_timeLastRefresh = { ::veru::time::now().m_iSecond - 3600, 0 };

   EXPECT_EQ(failure_of([&] { pifs->enumerate(listing); }), "exception: xml");

}


TEST(RemoteSources, AListingRefreshedInTheFutureIsStale)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pifs = ::pointer < ::ifs >::initialize_new(fixture.m_papplication, new ::ifs(""));

   auto & dirlisting = pifs->m_mapdirlisting[::string("uifs://docs")];

   dirlisting.add(::file::path("uifs://docs/wall.hvnx", ::file::e_flag_exists | ::file::e_flag_file));

   struct future_case { long long m_iLifetime; long long m_iAhead; };

   // The clock set back by an hour, with no lifetime and with one shorter than the step.
   for (auto c : { future_case{ 0, 3600 }, future_case{ 60, 3600 }, future_case{ 0, 1 } })
   {

      fixture.m_psystem->m_timeFileListingCache = { c.m_iLifetime, 0 };

      dirlisting.m_timeLastRefresh = { ::veru::time::now().m_iSecond + c.m_iAhead, 0 };

      auto listing = listing_of("uifs://docs");

      EXPECT_EQ(failure_of([&] { pifs->enumerate(listing); }), "exception: xml") << "lifetime " << c.m_iLifetime << " s, refreshed " << c.m_iAhead << " s ahead";

   }

}


TEST(RemoteSources, AFolderQuestionThatFoundNoListingLeavesTheEntryStale)
{

   ::apex_test::apex_layer_fixture fixture;

   fixture.m_psystem->m_timeFileListingCache = { 3600, 0 };

   struct listing_case { const char * m_pszName; bool m_bContext; bool m_bThrows; };

   // Without a context; with a directory service that fails the listing as the user file
   // service itself does while the entry is stale; with one that finds no listing.
   const listing_case casea[] = { { "no context", false, false }, { "a failed listing", true, true }, { "no listing", true, false } };

   for (auto & c : casea)
   {

      auto pdirectorysystem = ::pointer < failing_directory_system >::adopt(new failing_directory_system());

      pdirectorysystem->m_bThrows = c.m_bThrows;

      fixture.m_papplication->m_pcontext = c.m_bContext ? fixture.m_papplication.m_p : nullptr;

      fixture.m_papplication->get_directory_context()->m_pdirectorysystem = pdirectorysystem.m_p;

      auto pifs = ::pointer < ::ifs >::initialize_new(fixture.m_papplication, new ::ifs(""));

      pifs->m_pcontext = c.m_bContext ? fixture.m_papplication.m_p : nullptr;

      EXPECT_EQ(failure_of([&] { pifs->is_folder(::file::path("uifs://docs/Shows")); }), c.m_bThrows ? "exception: xml" : "no exception") << c.m_pszName;

      auto listing = listing_of("uifs://docs");

      EXPECT_EQ(failure_of([&] { pifs->enumerate(listing); }), "exception: xml") << c.m_pszName;

      fixture.m_papplication->get_directory_context()->m_pdirectorysystem = nullptr;

   }

   fixture.m_papplication->m_pcontext = nullptr;

}


TEST(RemoteSources, ARefusedInitialisationNamesTheLoginOrFailsQuietly)
{

   ::apex_test::apex_layer_fixture fixture;

   fixture.m_psystem->m_timeFileListingCache = { 3600, 0 };

   auto pifs = ::pointer < refusing < ::ifs > >::initialize_new(fixture.m_papplication, new refusing < ::ifs >(""));

   auto premote = ::pointer < refusing < ::fs::remote_native > >::initialize_new(fixture.m_papplication, new refusing < ::fs::remote_native >(""));

   auto listing = listing_of("uifs://docs");

   pifs->m_strThrown = "You have not logged in! Exiting!";
   premote->m_strThrown = "You have not logged in! Exiting!";

   EXPECT_EQ(failure_of([&] { pifs->enumerate(listing); }), "exception: uifs:// You have not logged in!");
   EXPECT_EQ(failure_of([&] { premote->enumerate(listing); }), "exception: uifs://You are not authorized!!");

   // Another text: the user file entry counts as refreshed (so it now answers, empty); the
   // remote source answers whether the caller's listing had anything.
   pifs->m_strThrown = "busy";
   premote->m_strThrown = "busy";

   EXPECT_EQ(failure_of([&] { pifs->enumerate(listing); }), "exception: ");
   EXPECT_FALSE(pifs->enumerate(listing));

   auto listingFull = listing_of("fs://m/docs");

   listingFull.add(::file::path("fs://m/docs/a"));

   EXPECT_TRUE(premote->enumerate(listingFull));
   EXPECT_FALSE(premote->enumerate(listing));

}


TEST(RemoteSources, TheRootsAreAddedThroughTheListingsPatternsAndTheirTitlesAlways)
{

   ::apex_test::apex_system_fixture fixture;

   auto pifs = ::pointer < ::ifs >::adopt(new ::ifs(""));

   auto premote = ::pointer < ::fs::remote_native >::adopt(new ::fs::remote_native(""));

   ::file::listing listing;

   pifs->list_roots(listing);

   premote->list_roots(listing);

   ASSERT_EQ(listing.get_count(), 2);
   EXPECT_EQ(text_of(listing.element_at(0)), "uifs://");
   EXPECT_EQ(listing.element_at(0).m_eflag & 0x7u, 0x3u);
   EXPECT_EQ(text_of(listing.element_at(1)), "fs://");
   ASSERT_EQ(listing.m_straExtraA.get_count(), 2);
   EXPECT_EQ(text_of(listing.m_straExtraA[0]), "User Intelligent File psystem");
   EXPECT_EQ(text_of(listing.m_straExtraA[1]), "Remote File psystem");

   ::file::listing listingOther;

   listingOther.m_straPattern.add("*.hvnx");

   pifs->list_roots(listingOther);

   EXPECT_EQ(listingOther.get_count(), 0);
   EXPECT_EQ(listingOther.m_straExtraA.get_count(), 1);

}


TEST(RemoteSources, AMachinesRootIsAFolderWithoutInitialisationAndADeeperPathUnknown)
{

   ::apex_test::apex_layer_fixture fixture;

   auto premote = ::pointer < ::fs::remote_native >::initialize_new(fixture.m_papplication, new ::fs::remote_native(""));

   for (auto psz : { "", "fs://", "FS://", "fs://m", "fs://m/" })
   {

      EXPECT_EQ(premote->is_folder(::file::path(psz)), 1) << psz;

   }

   EXPECT_FALSE(premote->m_bInitialized);

   EXPECT_EQ(premote->is_folder(::file::path("fs://m/shows")), 0);
   EXPECT_TRUE(premote->m_bInitialized);

   EXPECT_TRUE(premote->quick_has_sub_folder(::file::path("fs://m/shows")));
   EXPECT_EQ(failure_of([&] { premote->has_sub_folder(::file::path("fs://m/shows")); }), "exception: xml");
   EXPECT_EQ(failure_of([&] { premote->is_file(::file::path("fs://m/shows/a.hvnx")); }), "exception: xml");

   auto listing = listing_of("fs://m/shows");

   listing.add(::file::path("fs://m/shows/a"));

   EXPECT_EQ(failure_of([&] { premote->enumerate(listing); }), "exception: xml") << "entries of its own change nothing";

   auto premoteAsked = ::pointer < ::fs::remote_native >::initialize_new(fixture.m_papplication, new ::fs::remote_native(""));

   EXPECT_EQ(failure_of([&] { premoteAsked->has_sub_folder(::file::path("fs://m/shows")); }), "exception: xml");

   EXPECT_TRUE(premoteAsked->m_bInitialized) << "the sub-folder question initialises too";

}


TEST(RemoteSources, DocumentAddressesEncodeTheirPathAndEveryEndpointDecodesTheSameWay)
{

   ::ifs_file ifsfile;

   ifsfile.m_strServiceBase = "https://files.test";

   EXPECT_EQ(text_of(ifsfile.endpoint_url("set", "a b/c")), "https://files.test/ifs/set?path=a+b%2Fc");
   EXPECT_EQ(text_of(ifsfile.endpoint_url("get", "uifs://x.hvnx")), "https://files.test/ifs/get?path=uifs%3A%2F%2Fx.hvnx");

   ::fs::remote_native_file remotefile;

   remotefile.m_strServiceBase = "https://remote.test";

   // One name for the document whichever endpoint is asked: the escape is decoded first.
   for (auto psz : { "get", "xmledit", "set" })
   {

      EXPECT_EQ(text_of(remotefile.endpoint_url(psz, "fs://m/x%41")), std::string("https://remote.test/fs/") + psz + "?path=%2FxA&host=m") << psz;

   }

   EXPECT_EQ(text_of(remotefile.endpoint_url("set", "fs://my-pc/a b/c")), "https://remote.test/fs/set?path=%2Fa+b%2Fc&host=my-pc");

}


TEST(RemoteSources, OnlyAnHttpsServiceAddressIsTaken)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pifs = ::pointer < ::ifs >::initialize_new(fixture.m_papplication, new ::ifs(""));

   EXPECT_EQ(failure_of([&] { pifs->open_file(::payload(::string("uifs://a.hvnx")), ::file::e_open_write, nullptr); }),
      "exception: no address is set for the file service \"user_file_service\"");

   fixture.m_psystem->properties().set_property("user_file_service", ::payload(::string("http://files.test")));

   EXPECT_EQ(failure_of([&] { pifs->open_file(::payload(::string("uifs://a.hvnx")), ::file::e_open_write, nullptr); }),
      "exception: the file service \"user_file_service\" must be an https:// address: http://files.test");

   fixture.m_psystem->properties().set_property("user_file_service", ::payload(::string("HTTPS://files.test")));

   auto pfile = pifs->open_file(::payload(::string("uifs://a.hvnx")), ::file::e_open_write, nullptr);

   ASSERT_TRUE(pfile);
   EXPECT_EQ(text_of(dynamic_cast < ::ifs_file * >(pfile.m_p)->m_strServiceBase), "HTTPS://files.test");

   auto premote = ::pointer < ::fs::remote_native >::initialize_new(fixture.m_papplication, new ::fs::remote_native(""));

   premote->m_strServiceBase = "ftp://remote.test";

   EXPECT_EQ(failure_of([&] { premote->open_file(::payload(::string("fs://m/a.hvnx")), ::file::e_open_write, nullptr); }),
      "exception: the file service \"remote_file_service\" must be an https:// address: ftp://remote.test");

}
