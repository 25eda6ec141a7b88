#include "networking_test_support.h"
#include "../apex/apex_layer_fixture.h"
#include "../crypto_openssl/test_tls_server.h"

#include "apex/filesystem/fs/remote_native.h"
#include "apex/filesystem/ifs.h"
#include "apex/filesystem/remote_document_file.h"
#include "networking_bsd/sockets/ssl_client_context.h"
#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/http/context.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   struct received_request
   {
      std::string m_strLine;
      std::string m_strBody;
   };


   // The user file sources of an apex application whose HTTP client reaches an HTTPS server on
   // 127.0.0.1 (for "localhost", signed by a root the client trusts). The server records each
   // request's line and body; the test says what each endpoint answers.
   class RemoteDocumentTransfer :
      public ::testing::Test
   {
   public:


      ::apex_test::apex_layer_fixture m_fixture;
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
      tls_test::key_certificate m_root{ "Vestrel Files Root", nullptr, nullptr };
      tls_test::key_certificate m_leaf{ "localhost", "DNS:localhost", &m_root };
      tls_test::tls_server m_server{ m_leaf, "" };
      tls_test::temporary_file m_fileRoot{ ".pem" };
      std::mutex m_mutex;
      std::vector < received_request > m_requesta;
      // The answer's status line and body, by the request's endpoint.
      std::function < std::pair < std::string, std::string >(const std::string &) > m_functionEndpoint;


      RemoteDocumentTransfer()
      {

         ::veru_windows_common_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::crypto_openssl_factory(m_fixture.m_psystem->m_pfactoryProcess);

         // The apex system looks for the networking component by name; the test has linked it.
         auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(m_fixture.m_psystem->::platform::system::networking());

         auto psslcontext = pnetworking->m_psslclientcontextmap->get_context("", ::TLS_client_method());

         ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(psslcontext->m_pcontext), m_root.m_px509);

         m_phttp->initialize(m_fixture.m_psystem);

         // A whole-document read goes over the crypto engine's own connection, which trusts
         // the roots in this file beside the system's.
         m_root.write_pem(m_fileRoot.m_path);

         m_phttp->m_strCertificateAuthorityFile = m_fileRoot.text().c_str();

         m_fixture.m_papplication->m_pcontext = m_fixture.m_papplication;

         m_fixture.m_papplication->get_file_context()->m_phttp = m_phttp;

         m_server.m_bReadBody = true;

         m_server.m_functionAnswer = [this](const std::string & strRequest) { return answer(strRequest); };

      }


      ~RemoteDocumentTransfer() override
      {

         m_fixture.m_papplication->get_file_context()->m_phttp = nullptr;

         m_phttp->finalize();

         m_fixture.m_psystem->release_networking();

      }


      std::string base() const
      {

         return "https://localhost:" + std::to_string(m_server.m_listener.m_iPort);

      }


      std::string answer(const std::string & strRequest)
      {

         auto iHead = strRequest.find("\r\n\r\n");

         received_request request{ strRequest.substr(0, strRequest.find("\r\n")), strRequest.substr(iHead + 4) };

         {

            std::lock_guard lock(m_mutex);

            m_requesta.push_back(request);

         }

         auto [strStatus, strBody] = m_functionEndpoint ? m_functionEndpoint(request.m_strLine) : std::pair < std::string, std::string >{ "200 OK", "" };

         return "HTTP/1.1 " + strStatus + "\r\nContent-Length: " + std::to_string(strBody.size()) + "\r\nConnection: close\r\n\r\n" + strBody;

      }


      std::vector < received_request > requests()
      {

         std::lock_guard lock(m_mutex);

         return m_requesta;

      }


      template < typename SOURCE >
      ::pointer < SOURCE > new_source()
      {

         auto psource = ::pointer < SOURCE >::initialize_new(m_fixture.m_papplication, new SOURCE(""));

         psource->m_strServiceBase = base().c_str();

         return psource;

      }


      // The user file service's source for "uifs://" paths, the remote machines' for "fs://".
      ::pointer < ::fs::remote_source > source_for(const std::string & strPath)
      {

         if (strPath.rfind("uifs://", 0) == 0)
         {

            return new_source < ::ifs >();

         }

         return new_source < ::fs::remote_native >();

      }


      void clear_requests()
      {

         std::lock_guard lock(m_mutex);

         m_requesta.clear();

      }


      // The bodies of the requests that stored a document.
      std::vector < std::string > stored_bodies()
      {

         std::vector < std::string > stra;

         for (auto & request : requests())
         {

            if (request.m_strLine.find("/set?") != std::string::npos)
            {

               stra.push_back(request.m_strBody);

            }

         }

         return stra;

      }


      static ::pointer < ::memory_file > memory_of(const char * psz)
      {

         return ::pointer < ::memory_file >::adopt(new ::memory_file(psz, (memsize) std::strlen(psz)));

      }


      // An edited document: its whole text and the edit, stored under the service path.
      static ::payload edited_document(const char * pszUrl, const char * pszWhole, const char * pszEdit)
      {

         ::property_set set;

         set.set_property("path", ::payload(::string(pszUrl)));

         set.set_property("url", ::payload(::string(pszUrl)));

         set.set_property("xml", ::payload((::particle *) memory_of(pszWhole).m_p));

         set.set_property("xmledit", ::payload((::particle *) memory_of(pszEdit).m_p));

         ::payload payload;

         payload.assign_property_set(set);

         return payload;

      }


   };


   std::string failure_of(const std::function < void() > & function)
   {

      try
      {

         function();

      }
      catch (const ::exception & exception)
      {

         return std::string(exception.m_strMessage.c_str());

      }

      return "no exception";

   }


} // namespace


TEST_F(RemoteDocumentTransfer, AWrittenUserDocumentGoesWholeOnEveryFlushAndClose)
{

   auto pifs = new_source < ::ifs >();

   auto pfile = pifs->open_file(::payload(::string("uifs://a b/c.hvnx")), ::file::e_open_write, nullptr);

   ASSERT_TRUE(pfile);

   EXPECT_TRUE(requests().empty()) << "nothing is fetched for writing";

   pfile->write("<wall/>", 7);

   pfile->flush();

   pfile->write("<more/>", 7);

   pfile->close();

   auto requesta = requests();

   ASSERT_EQ(requesta.size(), 2u);

   for (auto & request : requesta)
   {

      EXPECT_EQ(request.m_strLine, "PUT /ifs/set?path=uifs%3A%2F%2Fa+b%2Fc.hvnx HTTP/1.1");

   }

   EXPECT_EQ(requesta[0].m_strBody, "<wall/>");
   EXPECT_EQ(requesta[1].m_strBody, "<wall/><more/>");

}


const char * const g_pszaRemoteDocumentPath[] = { "uifs://docs/a.txt", "fs://my-pc/docs/a.txt" };


TEST_F(RemoteDocumentTransfer, ADocumentOpenedForReadingAndWritingStoresTheFetchedTextWithTheWritesInPlace)
{

   m_functionEndpoint = [](const std::string & strLine)
   {
      return std::pair < std::string, std::string >{ "200 OK", strLine.find("/get?") != std::string::npos ? "0123456789" : "" };
   };

   struct edit_case
   {
      const char * m_pszName;
      std::function < void(::file::file *) > m_functionEdit;
      std::vector < std::string > m_straStored;
   };

   const edit_case casea[] =
   {
      { "closed unchanged", [](::file::file *) {}, { "0123456789" } },
      { "AB written at 2", [](::file::file * p) { p->translate(2, ::file::seek_begin); p->write("AB", 2); }, { "01AB456789" } },
      { "X written at the end", [](::file::file * p) { p->translate(0, ::file::seek_end); p->write("X", 1); }, { "0123456789X" } },
      { "x written after reading 3", [](::file::file * p) { char sz[3]; EXPECT_EQ(p->read(sz, 3), 3u); p->write("x", 1); }, { "012x456789" } },
      { "AB at 2, flushed, then C", [](::file::file * p)
         {
            p->translate(2, ::file::seek_begin);
            p->write("AB", 2);
            p->flush();
            EXPECT_EQ(p->get_position(), 4u) << "flush keeps the position";
            p->write("C", 1);
         }, { "01AB456789", "01ABC56789" } },
   };

   for (auto pszPath : g_pszaRemoteDocumentPath)
   {

      for (auto & c : casea)
      {

         SCOPED_TRACE(std::string(pszPath) + ": " + c.m_pszName);

         clear_requests();

         auto pfile = source_for(pszPath)->open_file(::payload(::string(pszPath)), ::file::e_open_read | ::file::e_open_write, nullptr);

         ASSERT_TRUE(pfile);

         c.m_functionEdit(pfile);

         pfile->close();

         EXPECT_EQ(stored_bodies(), c.m_straStored);

      }

   }

}


// A fetch that fails leaves nothing to write into: not the unread document, and not the copy
// of a document the same object held before it was opened again on another name.
TEST_F(RemoteDocumentTransfer, ADocumentWhoseFetchFailedIsNeverStoredOverTheUnreadDocument)
{

   m_functionEndpoint = [](const std::string & strLine)
   {
      if (strLine.find("/get?") == std::string::npos)
      {
         return std::pair < std::string, std::string >{ "200 OK", "" };
      }
      if (strLine.find("b.hvnx") != std::string::npos)
      {
         return std::pair < std::string, std::string >{ "503 Service Unavailable", "" };
      }
      return std::pair < std::string, std::string >{ "200 OK", "<a-document/>" };
   };

   struct failed_fetch_case
   {
      const char * m_pszName;
      const char * m_pszEarlierPath;
      const char * m_pszPath;
   };

   const failed_fetch_case casea[] =
   {
      { "uifs://, opened fresh", nullptr, "uifs://docs/b.hvnx" },
      { "fs://, opened fresh", nullptr, "fs://my-pc/docs/b.hvnx" },
      { "uifs://, reopened after a.hvnx", "uifs://docs/a.hvnx", "uifs://docs/b.hvnx" },
      { "fs://, reopened after a.hvnx", "fs://my-pc/docs/a.hvnx", "fs://my-pc/docs/b.hvnx" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszName);

      clear_requests();

      ::pointer < ::file::exception > pexception;

      ::pointer < ::file::file > pfile;

      if (c.m_pszEarlierPath)
      {

         pfile = source_for(c.m_pszPath)->open_file(::payload(::string(c.m_pszEarlierPath)), ::file::e_open_read | ::file::e_open_write, nullptr);

         ASSERT_TRUE(pfile);

         pfile->translate(0, ::file::seek_end);

         pfile->write("<a-edit/>", 9);

         pfile->close();

         ASSERT_EQ(stored_bodies(), std::vector < std::string >{ "<a-document/><a-edit/>" });

         clear_requests();

         auto pdocument = dynamic_cast < ::fs::remote_document_file * >(pfile.m_p);

         ASSERT_TRUE(pdocument);

         pdocument->open_document(::payload(::string(c.m_pszPath)), ::file::e_open_read | ::file::e_open_write, &pexception);

      }
      else
      {

         pfile = source_for(c.m_pszPath)->open_file(::payload(::string(c.m_pszPath)), ::file::e_open_read | ::file::e_open_write, &pexception);

      }

      ASSERT_TRUE(pfile);

      EXPECT_TRUE(pexception);

      EXPECT_EQ(pfile->get_size(), 0u) << "no earlier document to read";

      char sz[4];

      EXPECT_EQ(pfile->read(sz, sizeof(sz)), 0u);

      EXPECT_EQ(pfile->translate(0, ::file::seek_end), 0u);

      EXPECT_EQ(pfile->get_position(), 0u);

      EXPECT_EQ(failure_of([&] { pfile->write("<b-edit/>", 9); }).rfind("there is no document to write into: ", 0), 0u);

      EXPECT_EQ(failure_of([&] { pfile->close(); }).rfind("there is no document to send to ", 0), 0u);

      EXPECT_TRUE(stored_bodies().empty());

   }

}


TEST_F(RemoteDocumentTransfer, AWrittenDocumentDestroyedUnstoredSendsNothingAndSaysSoOnce)
{

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope tracerscope(&tracer);

   struct change_case
   {
      const char * m_pszName;
      std::function < void(::file::file *) > m_functionChange;
   };

   const change_case casea[] =
   {
      { "written", [](::file::file * p) { p->write("<wall/>", 7); } },
      { "grown", [](::file::file * p) { p->set_size(3); } },
   };

   for (auto pszPath : g_pszaRemoteDocumentPath)
   {

      for (auto & c : casea)
      {

         SCOPED_TRACE(std::string(pszPath) + ": " + c.m_pszName);

         clear_requests();

         auto iTraced = tracer.count_containing("written but never stored, the writes are dropped: " + std::string(pszPath));

         auto pfileStored = source_for(pszPath)->open_file(::payload(::string(pszPath)), ::file::e_open_write, nullptr);

         pfileStored->write("<kept/>", 7);

         pfileStored->close();

         pfileStored.release();

         auto pfile = source_for(pszPath)->open_file(::payload(::string(pszPath)), ::file::e_open_write, nullptr);

         c.m_functionChange(pfile);

         pfile.release();

         EXPECT_EQ(stored_bodies(), std::vector < std::string >{ "<kept/>" });

         EXPECT_EQ(tracer.count_containing("written but never stored, the writes are dropped: " + std::string(pszPath)), iTraced + 1);

      }

   }

   EXPECT_EQ(tracer.count_containing("written but never stored"), 4);

}


TEST_F(RemoteDocumentTransfer, AReadWriteDocumentIsCutInItsUploadAndOneOpenedForReadingCannotBe)
{

   m_functionEndpoint = [](const std::string & strLine)
   {
      return std::pair < std::string, std::string >{ "200 OK", strLine.find("/get?") != std::string::npos ? "<wall/><door/><window/>" : "" };
   };

   struct cut_case
   {
      const char * m_pszName;
      std::function < void(::file::file *) > m_functionCut;
      memsize m_iSize;
      const char * m_pszStored;
   };

   const cut_case casea[] =
   {
      { "set_size 0, then <x/>", [](::file::file * p) { p->translate(0, ::file::seek_begin); p->set_size(0); }, 0, "<x/>" },
      { "set_length 0, then <x/>", [](::file::file * p) { p->translate(0, ::file::seek_begin); EXPECT_TRUE(p->set_length(0)); }, 0, "<x/>" },
      { "set_size 7 at its end, then <x/>", [](::file::file * p) { p->translate(0, ::file::seek_end); p->set_size(7); }, 7, "<wall/><x/>" },
   };

   for (auto pszPath : g_pszaRemoteDocumentPath)
   {

      for (auto & c : casea)
      {

         SCOPED_TRACE(std::string(pszPath) + ": " + c.m_pszName);

         clear_requests();

         auto pfile = source_for(pszPath)->open_file(::payload(::string(pszPath)), ::file::e_open_read | ::file::e_open_write, nullptr);

         ASSERT_TRUE(pfile);

         c.m_functionCut(pfile);

         EXPECT_EQ(pfile->get_size(), c.m_iSize);

         pfile->write("<x/>", 4);

         pfile->close();

         EXPECT_EQ(stored_bodies(), std::vector < std::string >{ c.m_pszStored });

      }

      SCOPED_TRACE(std::string(pszPath) + ": opened for reading");

      clear_requests();

      auto pfile = source_for(pszPath)->open_file(::payload(::string(pszPath)), ::file::e_open_read, nullptr);

      ASSERT_TRUE(pfile);

      EXPECT_EQ(failure_of([&] { pfile->set_size(0); }), "a document opened for reading cannot be cut: " + std::string(pszPath));

      EXPECT_EQ(failure_of([&] { pfile->set_length(0); }), "a document opened for reading cannot be cut: " + std::string(pszPath));

      EXPECT_EQ(std::string(pfile->read_all_text().c_str()), "<wall/><door/><window/>");

      pfile->close();

      EXPECT_TRUE(stored_bodies().empty());

   }

}


TEST_F(RemoteDocumentTransfer, WritesDroppedByOpeningAgainOrByTheRequestsEditAreSaidOnce)
{

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope tracerscope(&tracer);

   for (auto pszPath : g_pszaRemoteDocumentPath)
   {

      SCOPED_TRACE(pszPath);

      clear_requests();

      auto pfile = source_for(pszPath)->open_file(::payload(::string(pszPath)), ::file::e_open_write, nullptr);

      pfile->write("<wall/>", 7);

      auto pdocument = dynamic_cast < ::fs::remote_document_file * >(pfile.m_p);

      ASSERT_TRUE(pdocument);

      pdocument->open_document(::payload(::string(pszPath)), ::file::e_open_write, nullptr);

      pfile->write("<door/>", 7);

      pfile->close();

      pfile.release();

      EXPECT_EQ(stored_bodies(), std::vector < std::string >{ "<door/>" });

      EXPECT_EQ(tracer.count_containing("opened again before the writes were stored, the writes are dropped: " + std::string(pszPath)), 1);

   }

   // With an edit in the request, the edit is sent, not what was written into the file.
   auto pfile = new_source < ::ifs >()->open_file(edited_document("docs/a b", "<wall/>", "<edit/>"), ::file::e_open_write, nullptr);

   pfile->write("<mine/>", 7);

   pfile->flush();

   pfile->close();

   pfile.release();

   EXPECT_EQ(tracer.count_containing("the request's edit is stored in their place, the writes are dropped: docs/a b"), 1);

   EXPECT_EQ(tracer.count_containing("the writes are dropped"), 3) << "nothing more on destruction";

}


TEST_F(RemoteDocumentTransfer, AnEditIsSentFirstAndTheWholeDocumentOnlyWhenTheServicesDigestDiffers)
{

   // MD5 of "<wall/>" in upper-case hexadecimal.
   std::string strDigest = std::string(m_fixture.m_papplication->get_file_context()->md5_hex(::payload((::particle *) memory_of("<wall/>").m_p)).c_str());

   ASSERT_EQ(strDigest.size(), 32u);

   std::string strLower(strDigest);

   for (auto & ch : strLower)
   {

      ch = (char) std::tolower((unsigned char) ch);

   }

   struct digest_case
   {
      std::string m_strReply;
      size_t m_iRequests;
   };

   for (auto & c : std::vector < digest_case >{ { "md5=" + strDigest, 1 }, { "md5=" + strLower, 2 }, { "size=7", 2 }, { "", 2 } })
   {

      SCOPED_TRACE(c.m_strReply);

      {

         std::lock_guard lock(m_mutex);

         m_requesta.clear();

      }

      m_functionEndpoint = [&c](const std::string &) { return std::pair < std::string, std::string >{ "200 OK", c.m_strReply }; };

      auto pifs = new_source < ::ifs >();

      auto pfile = pifs->open_file(edited_document("docs/a b", "<wall/>", "<edit/>"), ::file::e_open_write, nullptr);

      pfile->close();

      auto requesta = requests();

      ASSERT_EQ(requesta.size(), c.m_iRequests);

      EXPECT_EQ(requesta[0].m_strLine, "PUT /ifs/xmledit?path=docs%2Fa+b HTTP/1.1");
      EXPECT_EQ(requesta[0].m_strBody, "<edit/>");

      if (c.m_iRequests == 2)
      {

         EXPECT_EQ(requesta[1].m_strLine, "PUT /ifs/set?path=docs%2Fa+b HTTP/1.1");
         EXPECT_EQ(requesta[1].m_strBody, "<wall/>");

      }

   }

}


TEST_F(RemoteDocumentTransfer, AReadDocumentComesFromTheGetEndpointAndARefusedUploadIsAFailure)
{

   std::string strRemote = "<remote wall/>";

   m_functionEndpoint = [&strRemote](const std::string & strLine)
   {
      if (strLine.find("/fs/get?path=%2Fgone") != std::string::npos)
      {
         return std::pair < std::string, std::string >{ "404 Not Found", "" };
      }
      if (strLine.find("/fs/get?") != std::string::npos)
      {
         return std::pair < std::string, std::string >{ "200 OK", strRemote };
      }
      return std::pair < std::string, std::string >{ "507 Insufficient Storage", "" };
   };

   auto premote = new_source < ::fs::remote_native >();

   auto pfile = premote->open_file(::payload(::string("fs://my-pc/shows/x%41.hvnx")), ::file::e_open_read, nullptr);

   ASSERT_TRUE(pfile);

   EXPECT_EQ(std::string(pfile->read_all_text().c_str()), "<remote wall/>");

   // Changed on the service: the next read sees it, never a kept copy.
   strRemote = "<changed wall/>";

   auto pfileAgain = premote->open_file(::payload(::string("fs://my-pc/shows/x%41.hvnx")), ::file::e_open_read, nullptr);

   EXPECT_EQ(std::string(pfileAgain->read_all_text().c_str()), "<changed wall/>");

   // A document the service refuses: thrown to an opener without an out-pointer, kept as a file
   // exception with its text for one that gives one.
   EXPECT_EQ(failure_of([&] { premote->open_file(::payload(::string("fs://my-pc/gone.hvnx")), ::file::e_open_read, nullptr); }).rfind("the document could not be fetched: ", 0), 0u);

   ::pointer < ::file::exception > pexception;

   EXPECT_TRUE(premote->open_file(::payload(::string("fs://my-pc/gone.hvnx")), ::file::e_open_read, &pexception));

   ASSERT_TRUE(pexception);

   EXPECT_NE(std::string(pexception->m_strMessage.c_str()).find("the document could not be fetched: fs://my-pc/gone.hvnx"), std::string::npos);

   auto pfileWrite = premote->open_file(::payload(::string("fs://my-pc/shows/x%41.hvnx")), ::file::e_open_write, nullptr);

   pfileWrite->write("<wall/>", 7);

   EXPECT_EQ(failure_of([&] { pfileWrite->close(); }).rfind("the document was not stored: ", 0), 0u);

   auto requesta = requests();

   ASSERT_EQ(requesta.size(), 5u);

   // The same name for reading and storing: the escape is decoded before encoding in both.
   EXPECT_EQ(requesta[0].m_strLine, "GET /fs/get?path=%2Fshows%2FxA.hvnx&host=my-pc HTTP/1.1");
   EXPECT_EQ(requesta.back().m_strLine, "PUT /fs/set?path=%2Fshows%2FxA.hvnx&host=my-pc HTTP/1.1");

}
