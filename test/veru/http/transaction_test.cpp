#include "../file/temporary_folder.h"

#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/http/message.h"
#include "veru/http/transaction.h"
#include "veru/platform/context.h"
#include "veru/nano/http/get.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>


namespace
{


   std::string transaction_test_text(const ::string & str)
   {

      return std::string(str.c_str(), (std::size_t) str.length());

   }


   void transaction_test_body(::http::request & request, const char * pszBody)
   {

      request.m_pmemoryfileBody->write(pszBody, (memsize) ::strlen(pszBody));

   }


} // namespace


TEST(http_transaction, full_url_joins_protocol_host_and_uri)
{

   ::http::request request;

   request.header("host") = "h";

   request.attribute("request_uri") = "/a";

   EXPECT_EQ(transaction_test_text(request.full_url()), "://h/a");

   request.attribute("http_protocol") = "https";

   EXPECT_EQ(transaction_test_text(request.full_url()), "https://h/a");

}


TEST(http_transaction, parse_form_without_query_or_referer)
{

   ::http::request request;

   request.m_strRequestUri = "/path";

   // Left by an earlier parse: a new one starts from an empty form.
   request.m_form.m_setGet.set_property("stale", 1);
   request.m_form.m_setPost.set_property("stale", 1);

   // The server's entry: the socket's context, none here.
   request.parse_form((::platform::context *) nullptr);

   EXPECT_EQ(request.m_strQueryString.length(), 0);

   ASSERT_NE(request.m_setAttribute.find_property("query_string"), nullptr);
   EXPECT_EQ(transaction_test_text(request.attribute("query_string").as_string()), "");
   EXPECT_EQ(request.m_form.m_setGet.size(), 0);
   EXPECT_EQ(request.m_form.m_setRequest.size(), 0);
   ASSERT_NE(request.m_setAttribute.find_property("http_referer"), nullptr);
   EXPECT_NE(request.m_setHeader.find_property("referer"), nullptr) << "the read leaves the header behind";

}


TEST(http_transaction, parse_form_merges_query_and_body)
{

   temporary_folder folder("http_transaction_test_");

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   pfilecontext->m_pathUploadFolder = folder.path("upload");

   ::http::request request;

   request.m_strRequestUri = "/f?a=q&b=2";

   request.m_atomMethod = "post";

   request.header("referer") = "r";

   request.header("content-type") = "multipart/form-data; boundary=XYZ";

   transaction_test_body(request, "--XYZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XYZ\r\nContent-Disposition: form-data; name=\"c\"\r\n\r\n3\r\n--XYZ--\r\n");

   request.header("content-length") = (long long) request.m_pmemoryfileBody->get_size();

   request.parse_form(pfilecontext.m_p);

   EXPECT_EQ(transaction_test_text(request.m_strQueryString), "a=q&b=2");
   EXPECT_EQ(transaction_test_text(request.attribute("http_referer").as_string()), "r");
   EXPECT_EQ(transaction_test_text(request.m_form.m_setGet.get_string("a")), "q");
   EXPECT_EQ(transaction_test_text(request.m_form.m_setPost.get_string("a")), "1");
   EXPECT_EQ(transaction_test_text(request.m_form.m_setRequest.get_string("c")), "3");
   EXPECT_EQ(transaction_test_text(request.m_form.m_setRequest.get_string("b")), "2");

}


TEST(http_transaction, put_leaves_the_body_alone)
{

   ::http::request request;

   request.m_strRequestUri = "/f?a=q";

   request.m_atomMethod = "put";

   request.header("content-type") = "application/x-www-form-urlencoded";

   transaction_test_body(request, "a=1&c=3");

   request.parse_form((::file_context *) nullptr);

   EXPECT_EQ(request.m_form.m_setPost.size(), 0);
   EXPECT_EQ(request.m_form.m_setRequest.size(), request.m_form.m_setGet.size());
   EXPECT_EQ(transaction_test_text(request.m_form.m_setRequest.get_string("a")), "q");
   EXPECT_EQ(request.m_pmemoryfileBody->get_size(), 7);

}


TEST(http_transaction, clear_empties_and_keeps_or_recreates_bodies)
{

   ::http::request request;

   request.header("a") = "1";
   request.attribute("b") = "2";
   request.m_cookies.add_set_cookie("c=3");
   request.m_form.m_setPost.set_property("d", 4);
   transaction_test_body(request, "body");

   auto pfileBody = request.m_pmemoryfileBody;

   request.clear();

   EXPECT_EQ(request.m_setHeader.size() + request.m_setAttribute.size() + request.m_cookies.size() + request.m_form.m_setPost.size(), 0);
   EXPECT_EQ(request.m_pmemoryfileBody.m_p, pfileBody.m_p);
   EXPECT_EQ(request.m_pmemoryfileBody->get_size(), 0);

   ::http::response response;

   response.m_cookies.add_set_cookie("c=3");
   response.m_pmemoryfileBody->write("body", 4);
   response.m_iBodyFileFirst = 10;
   response.m_iBodyFileLength = 20;

   auto pfileResponse = response.m_pmemoryfileBody;

   response.clear();

   EXPECT_EQ(response.m_cookies.size(), 0);
   EXPECT_EQ(response.m_pmemoryfileBody.m_p, pfileResponse.m_p);
   EXPECT_EQ(response.m_pmemoryfileBody->get_size(), 0);
   EXPECT_EQ(response.m_iBodyFileFirst, 0);
   EXPECT_EQ(response.m_iBodyFileLength, -1) << "to the file's end";

   response.m_pmemoryfileBody.release();

   response.clear();

   ASSERT_TRUE(response.m_pmemoryfileBody.is_set());
   EXPECT_EQ(response.m_pmemoryfileBody->get_size(), 0);

}


TEST(http_transaction, client_message_starts_with_four)
{

   auto pmessage = ::pointer < ::http::message >::adopt(new ::http::message());

   EXPECT_EQ(static_cast < ::nano::http::get * >(pmessage.m_p)->m_iZero, 4);

   auto pget = ::pointer < ::nano::http::get >::adopt(new ::nano::http::get());

   EXPECT_EQ(pget->m_iZero, 0);

}
