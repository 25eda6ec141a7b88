#include "veru/exception/interface_only.h"
#include "veru/file/listing.h"
#include "veru/file/listing_enumerator.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // Overrides neither default.
   class bare_enumerator :
      public ::file::enumerator
   {
   };


   // Lists a folder "a" and a file "b" in any folder, by names.
   class names_enumerator :
      public ::file::enumerator
   {
   public:


      std::string m_strFolderAsked;


      bool enumerate_names(::string_array & straName, const ::scoped_string & scopedstrFolder, unsigned long long) override
      {

         m_strFolderAsked = std::string(scopedstrFolder.m_begin, (size_t) scopedstrFolder.length());

         straName.add("a/");

         straName.add("b");

         return m_strFolderAsked != "missing";

      }


   };


   // Lists a folder "a" and a file "b" in any folder, by paths.
   class paths_enumerator :
      public ::file::enumerator
   {
   public:


      bool enumerate(::file::listing & listing) override
      {

         if (listing.m_pathFolder == "missing")
         {

            return false;

         }

         for (auto [pszName, iFlags] : { std::pair { "a", ::file::e_flag_folder }, std::pair { "b", ::file::e_flag_file } })
         {

            auto path = listing.m_pathFolder / pszName;

            path.m_eflag = iFlags;

            listing.add(path);

         }

         return true;

      }


   };


   // Lists one file "r/x" with the relative start it is given.
   class relative_start_enumerator :
      public ::file::enumerator
   {
   public:


      long long m_iRelativeStart = -1;


      bool enumerate(::file::listing & listing) override
      {

         auto path = listing.m_pathFolder / "x";

         path.m_eflag = ::file::e_flag_file;

         path.m_iRelativeStart = m_iRelativeStart;

         listing.add(path);

         return true;

      }


   };


   std::string listed_paths(const ::file::listing & listing)
   {

      std::string str;

      for (auto & path : listing)
      {

         str += std::string(path.c_str(), (size_t) path.length()) + ((path.m_eflag & ::file::e_flag_folder) ? "(d) " : "(f) ");

      }

      return str;

   }


} // namespace


TEST(ListingEnumerator, OverridingNeitherDefaultRaisesInterfaceOnlyInsteadOfRecursing)
{

   bare_enumerator enumerator;

   ::file::listing listing;

   listing.m_pathFolder = "r";

   EXPECT_THROW(enumerator.enumerate(listing), ::interface_only);

   ::string_array straName;

   EXPECT_THROW(enumerator.enumerate_names(straName, "r", ::file::e_listing_kind_all), ::interface_only);
   EXPECT_TRUE(straName.is_empty());

}


TEST(ListingEnumerator, DefaultEnumerateListsTheNamesFromTheFolderPath)
{

   names_enumerator enumerator;

   ::file::listing listing;

   listing.m_pathFolder = "r";

   ASSERT_TRUE(enumerator.enumerate(listing));

   EXPECT_EQ(enumerator.m_strFolderAsked, "r");
   EXPECT_EQ(::string(listing.m_pathCurrentFolder), "r");
   EXPECT_EQ(listed_paths(listing), "r/a(d) r/b(f) ");

   ::file::listing listingFiles;

   listingFiles.m_pathFolder = "r";
   listingFiles.m_iKindFlags = ::file::e_listing_kind_files;

   ASSERT_TRUE(enumerator.enumerate(listingFiles));
   EXPECT_EQ(listed_paths(listingFiles), "r/b(f) ");

   ::file::listing listingMissing;

   listingMissing.m_pathFolder = "missing";

   EXPECT_FALSE(enumerator.enumerate(listingMissing));
   EXPECT_TRUE(listingMissing.is_empty());

}


TEST(ListingEnumerator, ListingThatRefusesToStartAnswersTrueWithNothingAdded)
{

   names_enumerator enumerator;

   ::file::listing listing;

   listing.m_pathFolder = "r";
   listing.m_iDepth = -1;

   EXPECT_TRUE(enumerator.enumerate(listing));
   EXPECT_TRUE(listing.is_empty());
   EXPECT_TRUE(enumerator.m_strFolderAsked.empty());

}


TEST(ListingEnumerator, DefaultEnumerateNamesMarksFoldersWithASlash)
{

   paths_enumerator enumerator;

   ::string_array straName;

   ASSERT_TRUE(enumerator.enumerate_names(straName, "r", ::file::e_listing_kind_all));

   EXPECT_EQ(straName.join(","), "a/,b");

   ::string_array straMissing;

   straMissing.add("kept");

   EXPECT_FALSE(enumerator.enumerate_names(straMissing, "missing", ::file::e_listing_kind_all));
   EXPECT_EQ(straMissing.join(","), "kept");

}


// A start inside the path, or exactly at its end (an empty name), cuts the name there; one
// outside it, or unset, leaves the path's own name.
TEST(ListingEnumerator, ANameStartsAtTheRelativeStartWhereThatLiesInThePath)
{

   struct case_t { long long iRelativeStart; const char * pszName; };

   for (auto c : { case_t{ 2, "x" }, case_t{ 1, "/x" }, case_t{ 0, "r/x" }, case_t{ 3, "" }, case_t{ 4, "x" }, case_t{ -1, "x" } })
   {

      relative_start_enumerator enumerator;

      enumerator.m_iRelativeStart = c.iRelativeStart;

      ::string_array straName;

      ASSERT_TRUE(enumerator.enumerate_names(straName, "r", ::file::e_listing_kind_all));

      ASSERT_EQ(straName.get_count(), 1) << c.iRelativeStart;

      EXPECT_EQ(std::string(straName[0].c_str()), c.pszName) << c.iRelativeStart;

   }

}


TEST(ListingEnumerator, NamesComeBackThroughBothDefaultsWithTheirRelativeStart)
{

   names_enumerator enumerator;

   ::file::listing listing;

   listing.m_pathFolder = "r/s";

   ASSERT_TRUE(enumerator.enumerate(listing));

   ASSERT_EQ(listing.get_count(), 2);
   EXPECT_EQ(listing[0].m_iRelativeStart, 4);
   EXPECT_EQ(listing[1].m_iRelativeStart, 4);

}
