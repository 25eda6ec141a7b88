#include "http_client_test_support.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/sockets/http_post_socket.h"
#include "veru/sockets/multipart.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   using counted_post_socket = http_client_test::counting < ::sockets::http_post_socket >;

   using post_case = http_client_test::client_case < counted_post_socket >;


   ::pointer < ::memory_file > post_file(const std::string & str)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      pfile->write(str.data(), (::memsize) str.size());

      pfile->translate(0, ::file::seek_begin);

      return pfile;

   }


   // Claims more bytes than it holds: the length is checked before sending, the reads run short after.
   class short_reading_file :
      public ::memory_file
   {
   public:


      ::memsize m_iClaimed = 0;


      ::memsize remaining_size() override
      {

         return m_iClaimed;

      }


   };


   // The server's echo: its received header lines, a blank line, then the body it received.
   struct post_echo
   {

      std::string m_strHead;
      std::string m_strBody;

      explicit post_echo(const std::string & str)
      {

         auto iBlank = str.find("\r\n\r\n");

         m_strHead = str.substr(0, iBlank + 2);

         m_strBody = iBlank == std::string::npos ? std::string() : str.substr(iBlank + 4);

      }

      bool has_line(const std::string & strLine) const
      {

         return m_strHead.find(strLine + "\r\n") != std::string::npos;

      }

   };


   void post_to(counted_post_socket * psocket, const char * pszPath)
   {

      psocket->set_url(::url::parsed_url(http_client_test::test_server_url(pszPath)));

   }


   ::string content_type_of(counted_post_socket * psocket)
   {

      return psocket->m_request.header("content-type").as_string();

   }


} // namespace


TEST(HttpPostSocket, TheMethodIsPostAndTheUrlMarksThePostSocket)
{

   networking_test::network_system system;

   auto psocket = http_client_test::new_client < counted_post_socket >(system.m_psystem);

   EXPECT_EQ(psocket->m_emethod, ::e_http_method_post);

   psocket->m_emethod = ::e_http_method_get;

   psocket->set_url(::url::parsed_url("http://example/a"));

   EXPECT_EQ(psocket->m_emethod, ::e_http_method_post);
   EXPECT_TRUE(psocket->properties().find_property("this_is_a_http_post_socket")->is_true());

   psocket->finalize();

}


TEST(HttpPostSocket, TheBodyAndContentTypeFollowTheFirstKeyTheFieldsHold)
{

   networking_test::network_system system;

   struct case_t { const char * pszName; const char * pszPresetType; const char * pszBody; const char * pszType; };

   const case_t cases[] =
   {
      { "form", nullptr, "a=1+2&b=x%26y", "application/x-www-form-urlencoded" },
      { "form", "text/plain", "a=1+2&b=x%26y", "application/x-www-form-urlencoded; text/plain" },
      { "form", "Application/X-WWW-Form-Urlencoded", "a=1+2&b=x%26y", "Application/X-WWW-Form-Urlencoded" },
      { "empty", nullptr, "", "application/x-www-form-urlencoded" },
      { "raw", "text/x", "raw body", "" },
      { "raw typed", nullptr, "raw body", "text/csv" },
      { "not a set", "text/x", "", "text/x" },
   };

   for (auto & c : cases)
   {

      auto psocket = http_client_test::new_client < counted_post_socket >(system.m_psystem);

      std::string strName = c.pszName;

      if (strName == "form")
      {

         psocket->fields.set_property("a", "1 2");
         psocket->fields.set_property("b", "x&y");

      }
      else if (strName.starts_with("raw"))
      {

         psocket->fields.set_property("raw_text", "raw body");

         if (strName == "raw typed")
         {

            psocket->fields.set_property("raw_text_content_type", "text/csv");

         }

      }
      else if (strName == "not a set")
      {

         psocket->fields.set_property("network_payload", "k=1");

      }

      if (c.pszPresetType)
      {

         psocket->m_request.header("content-type") = c.pszPresetType;

      }

      EXPECT_STREQ(psocket->post_body().c_str(), c.pszBody) << c.pszName << " " << (c.pszPresetType ? c.pszPresetType : "");
      EXPECT_STREQ(content_type_of(psocket).c_str(), c.pszType) << c.pszName << " " << (c.pszPresetType ? c.pszPresetType : "");

      psocket->finalize();

   }

}


// Opens its check of the parts, which decides before anything is sent.
class part_checking_post_socket :
   public counted_post_socket
{
public:


   using ::sockets::http_post_socket::parts_are_whole;


};


TEST(HttpPostSocket, APartIsWholeOnlyWhenItsFileHoldsItsSize)
{

   networking_test::network_system system;

   struct case_t { const char * pszWhat; const char * pszFile; long long iSize; bool bWhole; };

   const case_t cases[] =
   {
      { "exactly held", "xy", 2, true },
      { "fewer bytes", "xy", 3, false },
      { "a negative size", "xy", -1, false },
      { "no file, nothing to send", nullptr, 0, true },
      { "no file, bytes declared", nullptr, 5, false },
   };

   for (auto & c : cases)
   {

      SCOPED_TRACE(c.pszWhat);

      auto psocket = http_client_test::new_client < part_checking_post_socket >(system.m_psystem);

      psocket->multipart = ::pointer < ::sockets::multipart >::adopt(new ::sockets::multipart());

      ::pointer < ::memory_file > pfile;

      if (c.pszFile)
      {

         pfile = post_file(c.pszFile);

      }

      psocket->multipart->add_part("file", pfile, c.iSize);

      EXPECT_EQ(psocket->parts_are_whole(), c.bWhole);

      psocket->finalize();

   }

}


TEST(HttpPostSocket, ANetworkPayloadIsJsonWhoseTextStaysOutOfTheTrace)
{

   networking_test::network_system system;

   auto psocket = http_client_test::new_client < counted_post_socket >(system.m_psystem);

   auto & setPayload = psocket->fields.get_or_add_property("network_payload").as_property_set();

   setPayload.set_property("k", 1);
   setPayload.set_property("password", "hunter2-secret");

   psocket->m_request.header("content-type") = "text/x";

   auto strBody = psocket->post_body();

   EXPECT_EQ(system.m_tracer.count_containing("JSON BODY: " + std::to_string(strBody.length()) + " bytes"), 1);
   EXPECT_EQ(system.m_tracer.count_containing("hunter2-secret"), 0);

   EXPECT_STREQ(content_type_of(psocket).c_str(), "application/json;text/x");

   std::string str(strBody.c_str());

   EXPECT_TRUE(str.starts_with("{\"k\": 1, \r\n")) << str;
   EXPECT_TRUE(str.ends_with("\r\n}")) << str;

   psocket->finalize();

}


TEST(HttpPostSocket, AnXmlObjectAmongTheFieldsRaisesXml)
{

   networking_test::network_system system;

   auto psocket = http_client_test::new_client < counted_post_socket >(system.m_psystem);

   auto pfile = post_file("<a/>");

   psocket->fields.set_property("xml", ::payload(pfile.m_p));

   try
   {

      psocket->post_body();

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "xml");

   }

   psocket->finalize();

}


TEST(HttpPostSocketOnLoopback, AFormArrivesWithItsLengthAndTheDefaultHeadersOnlyWhenAsked)
{

   SKIP_WITHOUT_TEST_SERVER();

   struct case_t { const char * pszPath; ::payload payloadMinimal; bool bDefaults; };

   const case_t cases[] =
   {
      { "/post-form", ::payload(), false },
      { "/post-form-defaults", ::payload(false), true },
   };

   for (auto & c : cases)
   {

      post_case transfer(c.pszPath, [&](counted_post_socket * psocket)
      {

         post_to(psocket, c.pszPath);

         psocket->fields.set_property("a", "1 2");
         psocket->fields.set_property("b", "x&y");

         if (!c.payloadMinimal.is_new())
         {

            psocket->m_request.attribute("minimal_headers") = c.payloadMinimal;

         }

      });

      ASSERT_TRUE(transfer.run()) << c.pszPath;

      post_echo echo(transfer.body());

      EXPECT_EQ(echo.m_strBody, "a=1+2&b=x%26y") << c.pszPath;
      EXPECT_TRUE(echo.has_line("content-length: 13")) << echo.m_strHead;
      EXPECT_TRUE(echo.has_line("content-type: application/x-www-form-urlencoded")) << echo.m_strHead;
      EXPECT_EQ(echo.has_line("user-agent: zv8_netnode"), c.bDefaults) << echo.m_strHead;
      EXPECT_EQ(echo.has_line("accept: text/html, text/plain, application/xml, */*;q=0.01"), c.bDefaults) << echo.m_strHead;
      EXPECT_EQ(echo.m_strHead.find("user_agent"), std::string::npos) << echo.m_strHead;

   }

}


TEST(HttpPostSocketOnLoopback, AMultipartBodyIsExactlyItsDeclaredLength)
{

   SKIP_WITHOUT_TEST_SERVER();

   std::string strLarge(100000, '\0');

   for (size_t i = 0; i < strLarge.size(); i++)
   {

      strLarge[i] = (char) ((i * 7) % 256);

   }

   auto pfileSmall = post_file("xyz");

   pfileSmall->m_path = "C:\\folder\\small.txt";

   auto pfileLarge = post_file(strLarge);

   post_case transfer("/post-multipart", [&](counted_post_socket * psocket)
   {

      post_to(psocket, "/post-multipart");

      psocket->fields.set_property("first", "one");
      psocket->fields.set_property("second", "two");

      psocket->multipart = ::pointer < ::sockets::multipart >::adopt(new ::sockets::multipart());

      psocket->multipart->boundary = "fixedboundary";

      psocket->multipart->add_part("small", pfileSmall, 3, "text/plain");
      psocket->multipart->add_part("large", pfileLarge, (long long) strLarge.size());

   });

   ASSERT_TRUE(transfer.run());

   post_echo echo(transfer.body());

   EXPECT_STREQ(transfer.m_psocket->boundary.c_str(), "fixedboundary");
   EXPECT_TRUE(echo.has_line("content-type: multipart/form-data; boundary=fixedboundary")) << echo.m_strHead;
   EXPECT_TRUE(echo.has_line("content-length: " + std::to_string(echo.m_strBody.size()))) << echo.m_strHead;
   EXPECT_TRUE(echo.m_strBody.starts_with("--fixedboundary\r\nContent-Disposition: form-data; name=\"first\"\r\n\r\none\r\n"));
   EXPECT_NE(echo.m_strBody.find("name=\"small\"; filename=\"small.txt\"\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\nxyz\r\n"), std::string::npos);
   EXPECT_NE(echo.m_strBody.find("\r\n\r\n" + strLarge + "\r\n--fixedboundary--\r\n"), std::string::npos);
   EXPECT_TRUE(echo.m_strBody.ends_with("--fixedboundary--\r\n"));

}


TEST(HttpPostSocketOnLoopback, WithoutABoundaryEachRequestDrawsItsOwn)
{

   SKIP_WITHOUT_TEST_SERVER();

   std::string straBoundary[2];

   for (auto & strBoundary : straBoundary)
   {

      post_case transfer("/post-boundary", [&](counted_post_socket * psocket)
      {

         post_to(psocket, "/post-boundary");

         psocket->fields.set_property("only", "field");

         psocket->multipart = ::pointer < ::sockets::multipart >::adopt(new ::sockets::multipart());

      });

      ASSERT_TRUE(transfer.run());

      strBoundary = transfer.m_psocket->boundary.c_str();

      EXPECT_STREQ(transfer.m_psocket->multipart->boundary.c_str(), strBoundary.c_str());

      post_echo echo(transfer.body());

      EXPECT_GE(strBoundary.size(), 32u);
      EXPECT_TRUE(echo.has_line("content-type: multipart/form-data; boundary=" + strBoundary)) << echo.m_strHead;
      EXPECT_TRUE(echo.m_strBody.starts_with("--" + strBoundary + "\r\n")) << echo.m_strBody;

   }

   EXPECT_NE(straBoundary[0], straBoundary[1]);

}


TEST(HttpPostSocketOnLoopback, AFilePartShorterThanItsSizeAbandonsTheRequest)
{

   SKIP_WITHOUT_TEST_SERVER();

   // Known short before sending: nothing goes out.
   auto pfileShort = post_file("xy");

   post_case transferShort("/post-short", [&](counted_post_socket * psocket)
   {

      post_to(psocket, "/post-short");

      psocket->multipart = ::pointer < ::sockets::multipart >::adopt(new ::sockets::multipart());

      psocket->multipart->add_part("file", pfileShort, 3);

   });

   ASSERT_TRUE(transferShort.run());

   EXPECT_TRUE(transferShort.m_psocket->m_response.attribute("http_status_code").is_empty());

   // Found short while sending: the connection closes before the declared length is met.
   auto pfileCut = ::pointer < short_reading_file >::adopt(new short_reading_file());

   pfileCut->write("abc", 3);

   pfileCut->translate(0, ::file::seek_begin);

   pfileCut->m_iClaimed = 70000;

   post_case transferCut("/post-cut", [&](counted_post_socket * psocket)
   {

      post_to(psocket, "/post-cut");

      psocket->multipart = ::pointer < ::sockets::multipart >::adopt(new ::sockets::multipart());

      psocket->multipart->add_part("file", pfileCut, 70000);

   });

   ASSERT_TRUE(transferCut.run());

   EXPECT_TRUE(transferCut.m_psocket->m_response.attribute("http_status_code").is_empty());

}
