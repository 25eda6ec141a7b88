#include "../string_array/string_array_test_support.h"
#include "../file/temporary_folder.h"
#include "../object/object_test_types.h"

#include "veru/component/component.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/listing.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


using string_array_test::texts_of;


namespace
{


   // A file access whose answer is given, recording the path it is asked for.
   class given_file_context :
      public ::file_context
   {
   public:


      ::string_array m_straLines;
      ::file::path m_pathAsked;


      ::string_array lines(const ::payload & payloadFile) override
      {

         m_pathAsked = payloadFile.as_file_path();

         return m_straLines;

      }


   };


   // The directory access pointed at a chosen folder.
   class given_directory_system :
      public ::directory_system
   {
   public:


      ::file::path m_pathFolder;


      ::file::path program_folder() override { return m_pathFolder; }


   };


   class system_node_guard
   {
   public:


      ::platform::node m_node;


      system_node_guard() { ::platform::set_system_node(&m_node); }
      ~system_node_guard() { ::platform::set_system_node(nullptr); }


   };


} // namespace


class ComponentSourcesTest :
   public ::testing::Test
{
public:


   ::pointer < test_application > m_papplication = ::pointer < test_application >::adopt(new test_application());
   ::pointer < ::component > m_pcomponent = ::pointer < ::component >::adopt(new ::component());


   void SetUp() override
   {

      m_pcomponent->m_pcontext = m_papplication.m_p;

      m_pcomponent->m_strName = "draw2d";

      m_pcomponent->m_strComponentPath = "veru/draw2d gdi&x=1";

   }


   // The fetch switch is the second byte of the application's flags.
   void set_fetch_byte(unsigned char uch)
   {

      reinterpret_cast < unsigned char * >(static_cast < ::APPLICATION_FLAGS * >(m_papplication.m_p))[1] = uch;

   }


   std::string fetch_output()
   {

      ::testing::internal::CaptureStdout();

      m_pcomponent->fetch_listed_implementations();

      return ::testing::internal::GetCapturedStdout();

   }


};


TEST_F(ComponentSourcesTest, FetchDoesNothingWhileTheFlagByteIsZero)
{

   auto pfilecontext = ::pointer < given_file_context >::adopt(new given_file_context());

   pfilecontext->m_straLines.add("opengl=3.2");

   m_papplication->m_pfilecontext = pfilecontext;

   EXPECT_EQ(fetch_output(), "");

   EXPECT_TRUE(m_pcomponent->m_straListedImplementations.is_empty());

   EXPECT_TRUE(pfilecontext->m_pathAsked.is_empty());

}


TEST_F(ComponentSourcesTest, FetchPrintsTheEncodedUrlAndListsNothingItCannotFetch)
{

   set_fetch_byte(1);

   m_papplication->m_pfilecontext = ::pointer < given_file_context >::adopt(new given_file_context());

   EXPECT_EQ(fetch_output(), "Going to fetch component implementations for component \"draw2d\".\n"
      "Fetching URL is \"https://components.vestrel.example/component_implementations?component_path=veru%2Fdraw2d%20gdi%26x%3D1\".\n");

   EXPECT_TRUE(m_pcomponent->m_straListedImplementations.is_empty());

   EXPECT_TRUE(m_pcomponent->m_straListedValues.is_empty());

}


TEST_F(ComponentSourcesTest, FetchAsksTheFlaggedUrlPathAndListsOnlyValidLines)
{

   set_fetch_byte(1);

   m_papplication->m_strComponentImplementationHost = "list.test";

   auto pfilecontext = ::pointer < given_file_context >::adopt(new given_file_context());

   for (auto pszLine : { "OpenGL=3.2", "a=", "a=b=c", "plain", "../evil=1" })
   {

      pfilecontext->m_straLines.add(pszLine);

   }

   m_papplication->m_pfilecontext = pfilecontext;

   fetch_output();

   EXPECT_STREQ(pfilecontext->m_pathAsked.c_str(), "https://list.test/component_implementations?component_path=veru%2Fdraw2d%20gdi%26x%3D1");
   EXPECT_EQ(pfilecontext->m_pathAsked.m_etype, ::file::e_path_url);
   EXPECT_TRUE(pfilecontext->m_pathAsked.m_eoption & ::file::e_option_nocache);
   EXPECT_EQ(texts_of(m_pcomponent->m_straListedImplementations), (std::vector < std::string >{ "opengl", "a" }));
   EXPECT_EQ(texts_of(m_pcomponent->m_straListedValues), (std::vector < std::string >{ "3.2", "" }));

}


TEST_F(ComponentSourcesTest, ScanFindsComponentLibrariesOfTheFolder)
{

   system_node_guard nodeguard;

   ::string strSuffix;

   nodeguard.m_node.library_file_suffix(strSuffix);

   temporary_folder folder("component_scan_test_");

   std::string strSuffixText(strSuffix.c_str());

   for (auto strName : { "crypto_openssl" + strSuffixText, "crypto_zlib" + strSuffixText, std::string("crypto.txt"), "other_sodium" + strSuffixText, std::string("crypto_sodium.txt") })
   {

      folder.write(strName.c_str(), "x");

   }

   std::filesystem::create_directories(folder.m_path / ("crypto_folder" + strSuffixText));

   auto pdirectorysystem = ::pointer < given_directory_system >::adopt(new given_directory_system());

   pdirectorysystem->m_pathFolder = folder.path();

   m_papplication->m_pdirectorysystem = pdirectorysystem;

   m_pcomponent->m_strName = "crypto";

   m_pcomponent->find_local_implementations();

   auto straFound = texts_of(m_pcomponent->m_straFoundImplementations);

   std::sort(straFound.begin(), straFound.end());

   EXPECT_EQ(straFound, (std::vector < std::string >{ "openssl", "zlib" }));

   m_pcomponent->m_straFoundImplementations.clear();

   pdirectorysystem->m_pathFolder = folder.path("missing");

   EXPECT_NO_THROW(m_pcomponent->find_local_implementations());

   EXPECT_TRUE(m_pcomponent->m_straFoundImplementations.is_empty());

}
