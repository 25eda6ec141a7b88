#include "../apex_layer_fixture.h"

#include "apex/networking/application.h"
#include "apex/networking/application_handler.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>


using ::apex_test::text_of;


TEST(GreetingPage, AOneLinePageWithItsHeadTitleAndA19CharacterTimeStamp)
{

   ::apex_test::apex_system_fixture fixture;

   auto phandler = ::pointer < ::networking::application_handler >::adopt(new ::networking::application_handler());

   ::string strPage("kept:");

   ::property_set set;

   EXPECT_EQ(phandler->on_html_page(nullptr, strPage, "/any", set), ::success);

   auto str = text_of(strPage);

   ASSERT_EQ(str.rfind("kept:", 0), 0u) << "appended to what the text held";

   str = str.substr(5);

   EXPECT_EQ(str.rfind("<html><head><meta charset=\"UTF-8\">", 0), 0u) << str;

   EXPECT_NE(str.find("Creating Simple Local Webserver</h1>"), std::string::npos) << str;

   ASSERT_GE(str.size(), 14u);

   EXPECT_EQ(str.substr(str.size() - 14), "</body></html>") << str;

   EXPECT_EQ(str.find_first_of("\r\n"), std::string::npos) << "one line";

   std::smatch match;

   ASSERT_TRUE(std::regex_search(str, match, std::regex("[^0-9]([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})[^0-9]"))) << str;

   EXPECT_EQ(match[1].str().size(), 19u);

   EXPECT_NE(str.find("&lt;3"), std::string::npos) << "the signature line";

   // A request of any path gets the page and counts as handled; the path is not echoed.
   const char * pszaPath[] = { "/any", "/../../etc/passwd", "<script>x</script>" };
   for (auto pszPath : pszaPath)
   {
      ::string strAnswer;
      long long iResult = 0;
      phandler->handle_request(iResult, nullptr, strAnswer, pszPath, set);
      EXPECT_EQ(iResult, 1) << pszPath;
      EXPECT_EQ(text_of(strAnswer).rfind("<html><head>", 0), 0u) << pszPath;
      EXPECT_EQ(text_of(strAnswer).find(pszPath), std::string::npos) << pszPath;
   }

}


TEST(GreetingPage, ANewHandlerHasThePortBounds20000And29999)
{

   ::apex_test::apex_system_fixture fixture;

   auto phandler = ::pointer < ::networking::application_handler >::adopt(new ::networking::application_handler());

   EXPECT_EQ(phandler->m_iPortStart, 20000);

   EXPECT_EQ(phandler->m_iPortEnd, 29999);

   auto pnetworkingapplication = ::pointer < ::networking::application >::adopt(new ::networking::application());

   EXPECT_EQ(pnetworkingapplication->m_iPortStart, 20000) << "the network front end is a handler too";

}


TEST(GreetingPage, TheApexApplicationAnswersStatus4WithoutNetworkingAndPassesThePageOnWithIt)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = fixture.m_papplication;

   ::string strPage;

   ::property_set set;

   EXPECT_EQ(papplication->on_html_page(nullptr, strPage, "/", set).as_i64(), 4);

   EXPECT_TRUE(strPage.is_empty()) << "nothing written";

   papplication->m_pnetworkingapplication = ::pointer < ::networking::application >::adopt(new ::networking::application());

   EXPECT_EQ(papplication->on_html_page(nullptr, strPage, "/", set), ::success);

   EXPECT_NE(text_of(strPage).find("Creating Simple Local Webserver</h1>"), std::string::npos) << "the networking application's page";

   papplication->m_pnetworkingapplication.release();

}
