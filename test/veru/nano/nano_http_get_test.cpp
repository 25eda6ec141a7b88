#include "../exception/thrown_test_support.h"
#include "../platform/loopback_http_server.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/http/context.h"
#include "veru/memory/memory.h"
#include "veru/nano/http/get.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   std::string body_text(::nano::http::get & get)
   {

      auto pmemory = get.body_memory();

      return pmemory ? std::string((const char *) pmemory->data(), (size_t) pmemory->size()) : std::string("(none)");

   }


} // namespace


TEST(NanoHttpGet, OutHeadersAreStoredByLowerCaseName)
{

   auto pget = ::pointer < ::nano::http::get >::adopt(new ::nano::http::get());

   pget->set_out_header("Content-Type", "text/plain");

   auto & setOut = pget->properties().get_or_add_property("out_header").as_property_set();

   ASSERT_TRUE(setOut.find_property("content-type"));

   EXPECT_EQ(std::string(setOut.get_string("content-type").c_str()), "text/plain");

   EXPECT_FALSE(setOut.find_property("Content-Type"));

}


TEST(NanoHttpGet, ResponseSizesTheBodyAndCopiesOnlyGivenBytes)
{

   auto pget = ::pointer < ::nano::http::get >::adopt(new ::nano::http::get());

   EXPECT_FALSE(pget->body_memory());

   pget->set_response(200, nullptr, 4);

   EXPECT_EQ(pget->body_memory()->size(), 4) << "sized, not written";

   pget->set_response(204, "abc", 0);

   EXPECT_EQ(pget->body_memory()->size(), 0);

   pget->set_response(200, "abc", 3);

   EXPECT_EQ(body_text(*pget), "abc");

   pget->append_body("de", 2);

   EXPECT_EQ(body_text(*pget), "abcde");

   EXPECT_EQ(pget->properties().find_property("http_status_code")->as_int64(), 200);

   ::memory_file file;

   pget->set_body_memory(&file);

   EXPECT_EQ(pget->body_memory().m_p, file.get_memory().m_p) << "the file's own memory";

   pget->set_response(200, "x", 1);

   EXPECT_EQ(std::string((const char *) file.get_memory()->data(), (size_t) file.get_memory()->size()), "x") << "the response goes into the memory set";

   pget->append_body(nullptr, 5);

   pget->append_body("yz", -1);

   EXPECT_EQ(body_text(*pget), "x") << "no bytes, or no length, append nothing";

   auto pgetAppended = ::pointer < ::nano::http::get >::adopt(new ::nano::http::get());

   pgetAppended->append_body("q", 1);

   EXPECT_EQ(body_text(*pgetAppended), "q") << "a body memory is made for the first bytes";

}


TEST(NanoHttpGet, OnlyHeadersNeedsTheFlagInTheInHeaderSet)
{

   auto pget = ::pointer < ::nano::http::get >::adopt(new ::nano::http::get());

   pget->properties().set_property("only_headers", ::payload(true));

   EXPECT_FALSE(pget->only_headers()) << "no in_header";

   pget->properties().set_property("in_header", ::payload("text"));

   EXPECT_FALSE(pget->only_headers()) << "in_header is no set";

   ::property_set setIn;

   setIn.set_property("only_headers", ::payload(true));

   pget->properties().get_or_add_property("in_header").assign_property_set(::property_set());

   EXPECT_FALSE(pget->only_headers()) << "a set without the flag";

   pget->properties().get_or_add_property("in_header").assign_property_set(setIn);

   EXPECT_TRUE(pget->only_headers());

   pget->properties().set_property("only_headers", ::payload(false));

   EXPECT_FALSE(pget->only_headers()) << "the object's own value decides";

}


TEST(HttpClient, RequestHeadRefusesLineEndsAndColonsInHeaders)
{

   ::property_set set;

   set.set_property("accept", ::payload("text/plain"));

   auto strHead = ::http::get_request_head("127.0.0.1", 8080, "/a?b=c", set);

   EXPECT_EQ(std::string(strHead.c_str()), "GET /a?b=c HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nConnection: close\r\naccept: text/plain\r\n\r\n");

   ::property_set setValue;

   setValue.set_property("x-a", ::payload("v\r\nInjected: 1"));

   EXPECT_THROW(::http::get_request_head("h", 80, "/", setValue), ::exception);

   ::property_set setName;

   setName.set_property("x:a", ::payload("v"));

   EXPECT_THROW(::http::get_request_head("h", 80, "/", setName), ::exception);

   EXPECT_THROW(::http::get_request_head("h", 80, "/a b", ::property_set()), ::exception);

}


TEST(HttpClient, ResponsesWithLengthOrChunksGiveTheirBodies)
{

   struct { const char * m_pszAnswer; long long m_iStatus; const char * m_pszBody; } rowa[] =
   {
      { "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nX-FsType: file\r\n\r\nabcdef", 200, "abc" },
      { "HTTP/1.1 404 Not Found\r\n\r\nmissing", 404, "missing" },
      { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", 200, "abcde" },
   };

   for (auto & row : rowa)
   {

      ::property_set setHeader;

      ::memory memory;

      auto iStatus = ::http::parse_response(setHeader, memory, ::block(row.m_pszAnswer, (memsize) strlen(row.m_pszAnswer)));

      EXPECT_EQ(iStatus, row.m_iStatus);

      EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), row.m_pszBody);

   }

   ::property_set setHeader;

   ::memory memory;

   ::http::parse_response(setHeader, memory, ::block(rowa[0].m_pszAnswer, (memsize) strlen(rowa[0].m_pszAnswer)));

   EXPECT_EQ(std::string(setHeader.get_string("x-fstype").c_str()), "file");

   const char * pszCut = "HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\nabc";

   EXPECT_THROW(::http::parse_response(setHeader, memory, ::block(pszCut, (memsize) strlen(pszCut))), ::exception);

}


TEST(HttpClient, GetsFromALoopbackServerIntoTheBodyFile)
{

   loopback_test::loopback_http_server server;

   server.m_mapAnswer["/matter/a.txt"] = { 200, "X-FsType: text\r\n", "hello" };

   server.start();

   auto pcontext = ::pointer < ::http::context >::adopt(new ::http::context());

   ::memory_file file;

   ::property_set setOptions;

   pcontext->get(&file, ::url::parsed_url((server.base_url() + "/matter/a.txt").c_str()), setOptions, ::veru::time(18000, 0));

   EXPECT_EQ(std::string((const char *) file.data_begin(), (size_t) file.get_size()), "hello");

   EXPECT_EQ(setOptions.find_property("http_status_code")->as_int64(), 200);

   EXPECT_EQ(std::string(setOptions.find_property("get_headers")->held_property_set().get_string("x-fstype").c_str()), "text");

   EXPECT_EQ(server.request_line(0), "GET /matter/a.txt HTTP/1.1");

   EXPECT_THROW(pcontext->get(&file, ::url::parsed_url("https://127.0.0.1/x"), setOptions, ::veru::time(1, 0)), ::exception) << "no TLS engine registered";

}


namespace
{


   // A 200 answer "ok" whose head, blank line included, is the length.
   std::string answer_with_head_of(size_t iHeadLength)
   {

      std::string strStart = "HTTP/1.1 200 OK\r\nX-Pad: ";

      std::string strEnd = "\r\nContent-Length: 2\r\n\r\n";

      return strStart + std::string(iHeadLength - strStart.size() - strEnd.size(), 'p') + strEnd + "ok";

   }


} // namespace


// Interim 1xx heads but 101 come before the answer; a head over 64 KiB is refused.
TEST(HttpClient, InterimHeadsAreSkippedAndAHeadOverItsBoundIsRefused)
{

   loopback_test::loopback_http_server server;

   struct case_t { const char * m_pszPath; std::string m_strAnswer; bool m_bOnlyHeaders; bool m_bThrows; long long m_iStatus; const char * m_pszBody; };

   const case_t casea[] =
   {
      { "/early-hints", "HTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, false, 200, "ok" },
      { "/two-interim", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, false, 200, "ok" },
      { "/early-head", "HTTP/1.1 103 Early Hints\r\n\r\nHTTP/1.1 200 OK\r\nX-FsType: file\r\nContent-Length: 2\r\n\r\nok", true, false, 200, "" },
      { "/switching", "HTTP/1.1 101 Switching Protocols\r\n\r\nafter", false, false, 101, "after" },
      { "/head-at-bound", answer_with_head_of(65536), false, false, 200, "ok" },
      { "/head-over-bound", answer_with_head_of(65537), false, true, 0, "" },
      { "/head-over-bound-only", answer_with_head_of(65537), true, true, 0, "" },
   };

   for (auto & c : casea)
   {

      server.m_mapRawAnswer[c.m_pszPath] = c.m_strAnswer;

   }

   server.start();

   auto pcontext = ::pointer < ::http::context >::adopt(new ::http::context());

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      ::memory_file file;

      ::property_set setOptions;

      setOptions.set_property("only_headers", ::payload(c.m_bOnlyHeaders));

      ::url::parsed_url url((server.base_url() + c.m_pszPath).c_str());

      if (c.m_bThrows)
      {

         EXPECT_THROW(pcontext->get(&file, url, setOptions, ::veru::time(30, 0)), ::exception);

         EXPECT_FALSE(setOptions.find_property("http_status_code"));

         continue;

      }

      pcontext->get(&file, url, setOptions, ::veru::time(30, 0));

      EXPECT_EQ(setOptions.find_property("http_status_code")->as_int64(), c.m_iStatus);

      EXPECT_EQ(std::string((const char *) file.data_begin(), (size_t) file.get_size()), c.m_pszBody);

      EXPECT_FALSE(setOptions.find_property("get_headers")->held_property_set().find_property("link")) << "the interim head's fields are not the answer's";

   }

}


TEST(HttpClient, AskingOnlyForTheHeadReturnsOnceTheHeadIsIn)
{

   loopback_test::loopback_http_server server;

   // The announced body never comes and the connection stays open: a client waiting for
   // more than the head would fail at its time limit.
   server.m_mapRawAnswer["/head"] = "HTTP/1.1 200 OK\r\nX-FsType: file\r\nContent-Length: 1000\r\n\r\n";

   server.m_straKeepOpenPath.push_back("/head");

   server.start();

   auto pcontext = ::pointer < ::http::context >::adopt(new ::http::context());

   ::memory_file file;

   ::property_set setOptions;

   setOptions.set_property("only_headers", ::payload(true));

   pcontext->get(&file, ::url::parsed_url((server.base_url() + "/head").c_str()), setOptions, ::veru::time(2, 0));

   EXPECT_EQ(setOptions.find_property("http_status_code")->as_int64(), 200);

   EXPECT_EQ(std::string(setOptions.find_property("get_headers")->held_property_set().get_string("x-fstype").c_str()), "file");

}


TEST(HttpClient, AnAnswerPastItsSizeLimitStopsTheTransfer)
{

   loopback_test::loopback_http_server server;

   server.m_mapAnswer["/big"] = { 200, "", std::string(1'000'000, 'b') };

   server.start();

   auto pcontext = ::pointer < ::http::context >::adopt(new ::http::context());

   ::url::parsed_url url((server.base_url() + "/big").c_str());

   struct case_t { long long m_iLimit; bool m_bWhole; };

   const case_t casea[] = { { 0, true }, { 2'000'000, true }, { 999'999, false }, { 65'536, false } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_iLimit);

      ::memory_file file;

      ::property_set setOptions;

      if (c.m_iLimit)
      {

         setOptions.set_property("answer_size_limit", ::payload(c.m_iLimit));

      }

      if (c.m_bWhole)
      {

         pcontext->get(&file, url, setOptions, ::veru::time(18000, 0));

         EXPECT_EQ(file.get_size(), 1'000'000);

      }
      else
      {

         // A status of its own: a caller that retries failures must not ask again for it.
         EXPECT_EQ(::thrown_test::thrown_status([&] { pcontext->get(&file, url, setOptions, ::veru::time(18000, 0)); }), ::error_too_large);

         EXPECT_EQ(file.get_size(), 0) << "nothing of a refused answer reaches the body";

      }

   }

}
