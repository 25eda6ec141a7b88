#include "../string_array/string_array_test_support.h"

#include "veru/component/component.h"
#include "veru/component/implementation_list.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/factory.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using string_array_test::texts_of;


namespace
{


   class basic_widget :
      public ::component_implementation
   {
   };


   void widget_basic_factory(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < basic_widget, ::component_implementation >();

   }


   // A component library that registers no component_implementation.
   void widget_empty_factory(::factory::factory * pfactory)
   {

   }


   ::factory_registration g_factoryregistrationa[] =
   {
      { "widget_basic", &widget_basic_factory, nullptr },
      { "widget_empty", &widget_empty_factory, nullptr },
   };


   const bool g_bLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationa)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


   // A component whose three sources are given texts.
   class given_component :
      public ::component
   {
   public:


      const char * m_pszLines = "";
      ::file::path_array m_pathaFolder;


      void fetch_listed_implementations() override { add_listed_lines(m_pszLines); }
      void find_local_implementations() override { add_found_implementations(m_pathaFolder, ".dll"); }
      void fill_derived_implementations() override { m_straDerivedImplementations.add("basic"); }


   };


   ::pointer < given_component > new_component(const char * pszName)
   {

      auto pcomponent = ::pointer < given_component >::adopt(new given_component());

      pcomponent->m_strName = pszName;

      return pcomponent;

   }


} // namespace


TEST(Component, ListedLinesNeedExactlyOneEqualsAndAValidName)
{

   auto pcomponent = new_component("draw2d");

   pcomponent->add_listed_lines("opengl=3.2\r\na=\na=b=c\nplain\nOpenGL_X=1\n../evil=1\nx y=1\n=1\n"
      "a1234567890123456789012345678901234567890123456789012345678901234=1\n");

   EXPECT_EQ(texts_of(pcomponent->m_straListedImplementations), (std::vector < std::string >{ "opengl", "a", "opengl_x" }));
   EXPECT_EQ(texts_of(pcomponent->m_straListedValues), (std::vector < std::string >{ "3.2", "", "1" }));

}


TEST(Component, ImplementationNamesAreOneToSixtyFourOfLettersDigitsAndUnderscore)
{

   std::string strLongest(64, 'a');

   EXPECT_STREQ(::implementation_list::valid_implementation_name("GDI_plus2").c_str(), "gdi_plus2");
   EXPECT_STREQ(::implementation_list::valid_implementation_name(strLongest.c_str()).c_str(), strLongest.c_str());

   for (auto pszName : { "", "a.b", "a-b", "a/b", "\xC3\xA9" })
   {

      EXPECT_TRUE(::implementation_list::valid_implementation_name(pszName).is_empty()) << pszName;

   }

   EXPECT_TRUE(::implementation_list::valid_implementation_name((strLongest + "a").c_str()).is_empty());

}


TEST(Component, RequestUrlCarriesTheComponentPathPercentEncoded)
{

   EXPECT_STREQ(::implementation_list::request_url("components.example", "a b/c&d=e#f?\xC3\xA9-_.~").c_str(),
      "https://components.example/component_implementations?component_path=a%20b%2Fc%26d%3De%23f%3F%C3%A9-_.~");

}


TEST(Component, FoundFilesNeedTheComponentPrefixAndTheSuffix)
{

   auto pcomponent = new_component("crypto");

   for (auto pszPath : { "C:\\program\\crypto_openssl.dll", "/program/crypto.txt", "CRYPTO_zlib.DLL", "other_openssl.dll", "crypto.dll", "crypto_sodium.txt" })
   {

      pcomponent->m_pathaFolder.add(::file::path(pszPath));

   }

   pcomponent->find_local_implementations();

   EXPECT_EQ(texts_of(pcomponent->m_straFoundImplementations), (std::vector < std::string >{ "openssl", "zlib" }));

}


TEST(Component, RefreshJoinsListedAndFoundOnceInListedOrder)
{

   auto pcomponent = new_component("draw2d");

   pcomponent->m_pszLines = "opengl=3.2\ndirectx=12";

   pcomponent->m_pathaFolder.add(::file::path("draw2d_vulkan.dll"));

   pcomponent->m_pathaFolder.add(::file::path("draw2d_opengl.dll"));

   pcomponent->refresh();

   EXPECT_EQ(texts_of(pcomponent->m_straAllImplementations), (std::vector < std::string >{ "opengl", "directx", "vulkan" }));
   EXPECT_TRUE(pcomponent->has_implementation("VULKAN"));
   EXPECT_TRUE(pcomponent->has_found_implementation("OpenGL"));
   EXPECT_TRUE(pcomponent->has_derived_implementation("Basic"));
   EXPECT_FALSE(pcomponent->has_listed_implementation("vulkan"));

   pcomponent->m_pszLines = "metal=1";

   pcomponent->m_pathaFolder.clear();

   pcomponent->refresh();

   EXPECT_EQ(texts_of(pcomponent->m_straAllImplementations), (std::vector < std::string >{ "metal" }));

}


TEST(Component, ListedQueriesIgnoreCaseButTheValueNeedsALowerCaseName)
{

   auto pcomponent = new_component("draw2d");

   pcomponent->m_straListedImplementations.add("opengl");
   pcomponent->m_straListedValues.add("3.2");

   EXPECT_TRUE(pcomponent->has_listed_implementation("OpenGL"));
   EXPECT_STREQ(pcomponent->listed_value("OpenGL").c_str(), "3.2");

   pcomponent->m_straListedImplementations[0] = "OpenGL";

   EXPECT_TRUE(pcomponent->has_listed_implementation("OpenGL"));
   EXPECT_TRUE(pcomponent->listed_value("OpenGL").is_empty());

   // An implementation the derived component keeps is enabled, the first one too.
   pcomponent->m_straDerivedImplementations.add("gdiplus");
   pcomponent->m_straDerivedImplementations.add("direct2d");

   EXPECT_TRUE(pcomponent->is_implementation_enabled("gdiplus"));
   EXPECT_TRUE(pcomponent->is_implementation_enabled("direct2d"));
   EXPECT_FALSE(pcomponent->is_implementation_enabled("opengl"));

}


TEST(Component, RefreshAndTheDerivedOperationOfAPlainComponentThrow)
{

   auto pcomponent = ::pointer < ::component >::adopt(new ::component());

   pcomponent->m_straAllImplementations.add("stale");

   EXPECT_THROW(pcomponent->refresh(), ::interface_only);

   EXPECT_TRUE(pcomponent->m_straAllImplementations.is_empty());

   EXPECT_THROW(pcomponent->derived_component_operation(), ::interface_only);

}


class ComponentImplementationTest :
   public ::testing::Test
{
public:


   ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


};


TEST_F(ComponentImplementationTest, ImplementationIsMadeOnceAndKept)
{

   auto pcomponent = new_component("widget");

   ::testing::internal::CaptureStdout();

   auto pimplementation = pcomponent->get_implementation("basic");

   auto strFirst = ::testing::internal::GetCapturedStdout();

   ASSERT_NE(dynamic_cast < basic_widget * >(pimplementation), nullptr);
   EXPECT_EQ(strFirst, "Trying to create component implementation for component \"widget\" and for implementation \"basic\".\n");

   ::testing::internal::CaptureStdout();

   EXPECT_EQ(pcomponent->get_implementation("basic"), pimplementation);

   EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

   pcomponent->m_straDerivedImplementations.add("basic");
   pcomponent->m_straDerivedImplementations.add("missing");

   auto implementationa = pcomponent->derived_implementation_objects();

   ASSERT_EQ(implementationa.get_count(), 1);
   EXPECT_EQ(implementationa[0].get(), pimplementation);

}


TEST_F(ComponentImplementationTest, WithoutFactoryTheImplementationIsNullAndAFactoryWithoutTheItemThrows)
{

   auto pcomponent = new_component("widget");

   EXPECT_EQ(pcomponent->get_implementation("missing"), nullptr);

   try
   {

      pcomponent->get_implementation("empty");

      ADD_FAILURE() << "a factory without the item made an implementation";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'component_implementation'");

   }

}
