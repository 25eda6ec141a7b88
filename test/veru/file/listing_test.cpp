#include "veru/file/listing.h"
#include "veru/file/listing_enumerator.h"
#include "veru/file/listing_listener.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

   struct entry_t { const char * pszName; bool bFolder; };

   // A folder tree in memory that enumerates as the directory services do.
   class tree_enumerator :
      public ::file::enumerator
   {
   public:

      std::map < std::string, std::vector < entry_t > > m_mapFolder;
      std::vector < std::string > m_straEnumerated;

      bool enumerate(::file::listing & listing) override
      {
         if (listing.m_pathCurrentFolder.is_empty())
         {
            listing.m_pathCurrentFolder = listing.m_pathFolder;
            if (!listing.set_enumerator(this))
            {
               return false;
            }
         }
         std::string strFolder(listing.m_pathCurrentFolder.c_str());
         m_straEnumerated.push_back(strFolder);
         for (const auto & entry : m_mapFolder[strFolder])
         {
            ::file::path path((strFolder + "/" + entry.pszName).c_str());
            path.m_eflag = entry.bFolder ? ::file::e_flag_folder : ::file::e_flag_file;
            listing.add_enumerated_path(path);
         }
         return true;
      }

   };

   tree_enumerator make_tree()
   {
      tree_enumerator tree;
      tree.m_mapFolder["/r"] = { { "a.txt", false }, { "sub", true }, { "b.dat", false } };
      tree.m_mapFolder["/r/sub"] = { { "c.txt", false }, { "deep", true } };
      tree.m_mapFolder["/r/sub/deep"] = { { "d.txt", false }, { "deeper", true } };
      tree.m_mapFolder["/r/sub/deep/deeper"] = { { "e.txt", false } };
      return tree;
   }

   std::vector < std::string > paths_of(const ::file::listing & listing)
   {
      std::vector < std::string > stra;
      for (const auto & path : listing)
      {
         stra.push_back(path.c_str());
      }
      return stra;
   }

   class recording_listener :
      public ::file::listing_listener
   {
   public:

      std::vector < std::string > m_stra;

      void on_listed_path(const ::file::path & path) override { m_stra.push_back(path.c_str()); }

   };

   using strings = std::vector < std::string >;

}

TEST(FileListing, ConstructionDefaults)
{
   ::file::listing listing;
   EXPECT_EQ(listing.m_iKindFlags, 3);
   EXPECT_EQ(listing.m_iDepth, 0);
   EXPECT_TRUE(listing.m_bOptionA);
   EXPECT_TRUE(listing.m_bOptionB);
   EXPECT_EQ(listing.m_uchOption, 0);
   EXPECT_EQ(listing.m_iOptionValue, 1);
   EXPECT_EQ(listing.m_penumerator, nullptr);
   EXPECT_EQ(listing.m_plistener, nullptr);
   EXPECT_TRUE(listing.is_empty());
}

TEST(FileListing, WithoutPatternsAndDepthListsEveryEntryOfTheFolderOnly)
{
   tree_enumerator tree = make_tree();
   ::file::listing listing;
   listing.m_pathFolder = "/r";
   recording_listener listener;
   listing.m_plistener = &listener;
   ASSERT_TRUE(tree.enumerate(listing));
   EXPECT_EQ(paths_of(listing), (strings{ "/r/a.txt", "/r/sub", "/r/b.dat" }));
   EXPECT_EQ(listener.m_stra, paths_of(listing)) << "the listener hears every appended path in order";
   EXPECT_EQ(tree.m_straEnumerated, (strings{ "/r" }));
}

TEST(FileListing, DepthTwoDescendsTwoLevelsAndRestoresTheFolder)
{
   tree_enumerator tree = make_tree();
   ::file::listing listing;
   listing.m_pathFolder = "/r";
   listing.m_iDepth = 2;
   listing.m_iOptionValue = 7;
   ASSERT_TRUE(tree.enumerate(listing));
   EXPECT_EQ(tree.m_straEnumerated, (strings{ "/r", "/r/sub", "/r/sub/deep" }));
   EXPECT_EQ(paths_of(listing), (strings{ "/r/a.txt", "/r/sub", "/r/sub/c.txt", "/r/sub/deep", "/r/sub/deep/d.txt", "/r/sub/deep/deeper", "/r/b.dat" }));
   EXPECT_STREQ(listing.m_pathFolder.c_str(), "/r");
   EXPECT_STREQ(listing.m_pathCurrentFolder.c_str(), "/r");
   EXPECT_EQ(listing.m_iDepth, 2);
   EXPECT_EQ(listing.m_iOptionValue, 7);
}

TEST(FileListing, KindFlagsChooseWhatIsAppendedFoldersAreDescendedAnyway)
{
   struct case_t { int iKindFlags; int iDepth; const char * pszPattern; strings straExpected; };
   const case_t cases[] = {
      { ::file::e_listing_kind_files, 1, nullptr, { "/r/a.txt", "/r/sub/c.txt", "/r/b.dat" } },
      { ::file::e_listing_kind_folders, 5, nullptr, { "/r/sub", "/r/sub/deep", "/r/sub/deep/deeper" } },
      // A folder that does not match the patterns is still descended into.
      { ::file::e_listing_kind_all, 1, "*.txt", { "/r/a.txt", "/r/sub/c.txt" } },
   };
   for (const auto & c : cases)
   {
      tree_enumerator tree = make_tree();
      ::file::listing listing;
      listing.m_pathFolder = "/r";
      listing.m_iKindFlags = c.iKindFlags;
      listing.m_iDepth = c.iDepth;
      if (c.pszPattern)
      {
         listing.m_straPattern.add(::string(c.pszPattern));
      }
      ASSERT_TRUE(tree.enumerate(listing));
      EXPECT_EQ(paths_of(listing), c.straExpected) << "kind " << c.iKindFlags << " depth " << c.iDepth;
   }
}

TEST(FileListing, PatternsMatchTheWholeFileNameAsWildcardsWithoutCase)
{
   struct case_t { std::vector < const char * > patterns; const char * pszName; bool bMatch; };
   const case_t cases[] = {
      { { "*.txt" }, "notes.txt", true },
      { { "*.txt" }, "notes.txt.bak", false },
      { { "*" }, "anything", true },
      { { "abc.txt" }, "c.txt", false },
      { { "abc.txt" }, "abc.txt", true },
      { { "abc.txt" }, "abd.txt", false },
      { { "a?c.*" }, "abc.dat", true },
      { { "a?c.*" }, "ac.dat", false },
      { { "*.TXT" }, "notes.txt", true },
      { { "*.png" }, "HOLIDAY.PNG", true },
      { { "*.txt" }, "notes.txt.txt", true },
      { { "" }, "notes.txt", true },
      { { "*.*" }, "readme", true },
      { { "*.dat", "*.txt" }, "notes.txt", true },
      { { "*a*b*" }, "xxaxxbxx", true },
      { { "*a*b" }, "xxaxxbxx", false },
   };
   for (const auto & c : cases)
   {
      ::file::listing listing;
      for (const char * pszPattern : c.patterns)
      {
         listing.m_straPattern.add(::string(pszPattern));
      }
      ::file::path path((std::string("C:\\dir/") + c.pszName).c_str());
      path.m_eflag = ::file::e_flag_file;
      listing.add_enumerated_path(path);
      EXPECT_EQ(listing.get_count() == 1, c.bMatch) << c.patterns[0] << " against " << c.pszName;
   }
}

TEST(FileListing, PathWithoutSeparatorIsItsOwnName)
{
   ::file::listing listing;
   listing.m_straPattern.add(::string("*.txt"));
   ::file::path path("plain.txt");
   path.m_eflag = ::file::e_flag_file;
   listing.add_enumerated_path(path);
   EXPECT_EQ(listing.get_count(), 1);
}

TEST(FileListing, UnmarkedPathsAreIgnored)
{
   ::file::listing listing;
   listing.add_enumerated_path(::file::path("/r/x"));
   EXPECT_TRUE(listing.is_empty());
}

TEST(FileListing, NormalizePattern)
{
   struct case_t { const char * pszPattern; const char * pszExpected; };
   const case_t cases[] = { { "*.*", "*" }, { "", "*" }, { "*.txt", "*.txt" }, { "*", "*" } };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(::file::listing::normalize_pattern(c.pszPattern).c_str(), c.pszExpected) << '"' << c.pszPattern << '"';
   }
}

TEST(FileListing, SetEnumerator)
{
   tree_enumerator tree;
   tree_enumerator treeOther;
   ::file::listing listingNegative;
   listingNegative.m_iDepth = -1;
   EXPECT_FALSE(listingNegative.set_enumerator(&tree));
   EXPECT_EQ(listingNegative.m_penumerator, &tree) << "stored even when refused";

   ::file::listing listingKept;
   EXPECT_TRUE(listingKept.set_enumerator(&tree));
   EXPECT_TRUE(listingKept.set_enumerator(&treeOther));
   EXPECT_EQ(listingKept.m_penumerator, &tree) << "an enumerator already set is kept";

   ::file::listing listingNoKind;
   listingNoKind.m_iKindFlags = 0;
   EXPECT_TRUE(listingNoKind.set_enumerator(&tree));
   EXPECT_EQ(listingNoKind.m_iKindFlags, 3);
}

TEST(FileListing, NegativeDepthEnumeratesNothing)
{
   tree_enumerator tree = make_tree();
   ::file::listing listing;
   listing.m_pathFolder = "/r";
   listing.m_iDepth = -1;
   EXPECT_FALSE(tree.enumerate(listing));
   EXPECT_TRUE(listing.is_empty());
}

TEST(FileListing, CopyConstructionKeepsPathsEnumeratorAndOptionsOnly)
{
   tree_enumerator tree;
   recording_listener listener;
   ::file::listing listing;
   listing.add(::file::path("/r/a"));
   listing.m_penumerator = &tree;
   listing.m_bOptionA = false;
   listing.m_uchOption = 5;
   listing.m_iOptionValue = 9;
   listing.m_pathFolder = "/r";
   listing.m_iDepth = 3;
   listing.m_straPattern.add(::string("*.txt"));
   listing.m_plistener = &listener;

   ::file::listing listingCopy(listing);
   EXPECT_EQ(paths_of(listingCopy), (strings{ "/r/a" }));
   EXPECT_EQ(listingCopy.m_penumerator, &tree);
   EXPECT_FALSE(listingCopy.m_bOptionA);
   EXPECT_EQ(listingCopy.m_uchOption, 5);
   EXPECT_EQ(listingCopy.m_iOptionValue, 9);
   EXPECT_TRUE(listingCopy.m_pathFolder.is_empty());
   EXPECT_EQ(listingCopy.m_iKindFlags, 0);
   EXPECT_TRUE(listingCopy.m_straPattern.is_empty());
   EXPECT_EQ(listingCopy.m_plistener, nullptr);

   ::file::listing listingAssigned;
   listingAssigned = listing;
   EXPECT_EQ(paths_of(listingAssigned), (strings{ "/r/a" }));
   EXPECT_STREQ(listingAssigned.m_pathFolder.c_str(), "/r");
   EXPECT_EQ(listingAssigned.m_iDepth, 3);
   EXPECT_EQ(listingAssigned.m_straPattern.get_count(), 1);
   EXPECT_EQ(listingAssigned.m_plistener, nullptr) << "the listener is not copied";
}

TEST(FileListing, SetListingStartsAFreshRequest)
{
   ::file::listing listing;
   tree_enumerator tree;
   listing.m_penumerator = &tree;
   listing.m_pathCurrentFolder = "/old/current";
   listing.set_listing(::file::path("/r/sub/"), 2, ::file::e_listing_kind_files);
   EXPECT_EQ(listing.m_penumerator, nullptr);
   EXPECT_STREQ(listing.m_pathFolder.c_str(), ::file::path("/r/sub/").c_str());
   EXPECT_TRUE(listing.m_pathFolder.is_folder());
   EXPECT_TRUE(listing.m_pathCurrentFolder.is_empty());
   EXPECT_EQ(listing.m_iDepth, 2);
   EXPECT_EQ(listing.m_iKindFlags, ::file::e_listing_kind_files);
}
