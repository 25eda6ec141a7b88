#include "http_client_test_support.h"

#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/function/callable_function.h"
#include "veru/platform/application.h"
#include "veru/sockets/http_put_socket.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>


namespace
{


   using counted_put_socket = http_client_test::counting < ::sockets::http_put_socket >;

   using put_case = http_client_test::client_case < counted_put_socket >;

   using progress_call = std::tuple < double, long long, long long >;


   // Byte i is i * 7 mod 256: the outside check knows the pattern.
   std::string upload_pattern(size_t iSize)
   {

      std::string str(iSize, '\0');

      for (size_t i = 0; i < iSize; i++)
      {

         str[i] = (char) ((i * 7) % 256);

      }

      return str;

   }


   void put_memory(counted_put_socket * psocket, const char * pszPath, const std::string & strBody, std::vector < progress_call > * pcalls)
   {

      psocket->set_put_url(::url::parsed_url(http_client_test::test_server_url(pszPath)));

      // A copy of its own: the caller's text goes before the upload runs.
      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      pfile->write(strBody.data(), (::memsize) strBody.size());

      psocket->file = pfile;

      psocket->m_ptransferprogress = ::function_of < void(double, long long, long long) >([pcalls](double d, long long iSent, long long iTotal)
      {

         pcalls->emplace_back(d, iSent, iTotal);

      });

   }


} // namespace


TEST(HttpPutSocketOnLoopback, AFileGoesInThirtyTwoKibibytePiecesWithProgress)
{

   SKIP_WITHOUT_TEST_SERVER();

   std::vector < progress_call > calls;

   put_case transfer("/put-big", [&](counted_put_socket * psocket) { put_memory(psocket, "/put-big", upload_pattern(70000), &calls); });

   ASSERT_TRUE(transfer.run());

   EXPECT_EQ(transfer.m_psocket->m_response.attribute("http_status_code").as_int(), 201);

   ASSERT_EQ(calls.size(), 4u);

   const long long iaSent[] = { 0, 32768, 65536, 70000 };

   for (size_t i = 0; i < calls.size(); i++)
   {

      EXPECT_EQ(std::get < 1 >(calls[i]), iaSent[i]) << i;
      EXPECT_EQ(std::get < 2 >(calls[i]), 70000) << i;
      EXPECT_DOUBLE_EQ(std::get < 0 >(calls[i]), (double) iaSent[i] / 70000.0) << i;

   }

}


TEST(HttpPutSocketOnLoopback, AnEmptyFileDeclaresZeroAndReportsOnlyTheStart)
{

   SKIP_WITHOUT_TEST_SERVER();

   std::vector < progress_call > calls;

   put_case transfer("/put-empty", [&](counted_put_socket * psocket) { put_memory(psocket, "/put-empty", {}, &calls); });

   ASSERT_TRUE(transfer.run());

   EXPECT_EQ(calls, (std::vector < progress_call > { progress_call(0.0, 0, 0) }));

}


TEST(HttpPutSocketOnLoopback, AFileNamedByPathIsSentWithItsOwnSize)
{

   SKIP_WITHOUT_TEST_SERVER();

   char szFolder[MAX_PATH];

   ::GetTempPathA(MAX_PATH, szFolder);

   std::string strPath = std::string(szFolder) + "http_put_path_" + std::to_string(::GetCurrentProcessId()) + ".bin";

   {

      std::ofstream stream(strPath, std::ios::binary);

      auto strBody = upload_pattern(40000);

      stream.write(strBody.data(), (std::streamsize) strBody.size());

   }

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   std::vector < progress_call > calls;

   {

      put_case transfer("/put-path", [&](counted_put_socket * psocket)
      {

         psocket->m_pcontext = papplication;

         psocket->set_put_url(::url::parsed_url(http_client_test::test_server_url("/put-path")));

         psocket->file_path = strPath.c_str();

         psocket->m_ptransferprogress = ::function_of < void(double, long long, long long) >([&calls](double d, long long iSent, long long iTotal)
         {

            calls.emplace_back(d, iSent, iTotal);

         });

      });

      ASSERT_TRUE(transfer.run());

      EXPECT_EQ(transfer.m_psocket->m_response.attribute("http_status_code").as_int(), 201);

      EXPECT_TRUE(calls.empty()) << "a named file is sent without progress reports";

      transfer.m_psocket->m_pcontext = nullptr;

   }

   ::DeleteFileA(strPath.c_str());

}


TEST(HttpPutSocketOnLoopback, NothingToSendDeclaresZeroAndAReadContentTypeIsSentOn)
{

   SKIP_WITHOUT_TEST_SERVER();

   put_case transferNothing("/put-nothing", [](counted_put_socket * psocket)
   {

      EXPECT_EQ(psocket->m_iContentLength, -1) << "no length before there is one";

      psocket->set_put_url(::url::parsed_url(http_client_test::test_server_url("/put-nothing")));

      psocket->file_path = "Z:\\no\\such\\file.bin";

   });

   ASSERT_TRUE(transferNothing.run());

   EXPECT_EQ(transferNothing.m_psocket->m_response.attribute("http_status_code").as_int(), 201);

   std::vector < progress_call > calls;

   put_case transferTyped("/put-typed", [&](counted_put_socket * psocket)
   {

      put_memory(psocket, "/put-typed", "abc", &calls);

      psocket->m_strContentType = "text/x";

   });

   ASSERT_TRUE(transferTyped.run());

}


TEST(HttpPutSocketOnLoopback, AFileThatChangesSizeWhileSentNeverBreaksTheDeclaredLength)
{

   SKIP_WITHOUT_TEST_SERVER();

   struct size_case
   {
      const char * pszPath;
      size_t iDeclared;
      size_t iSent;
      int iStatus;
   };

   // Grown: only the declared bytes go, the rest would be read as the next request. Shrunk:
   // the connection ends, the peer would wait for the rest.
   const size_case cases[] =
   {
      { "/put-over", 3, 70000, 201 },
      { "/put-short", 70000, 3, 0 },
   };

   for (auto & c : cases)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      auto strBody = upload_pattern(c.iSent);

      pfile->write(strBody.data(), (::memsize) c.iDeclared);

      put_case transfer(c.pszPath, [&](counted_put_socket * psocket)
      {

         psocket->set_put_url(::url::parsed_url(http_client_test::test_server_url(c.pszPath)));

         psocket->file = pfile;

         // The first report comes after the size is declared, before any byte is read.
         psocket->m_ptransferprogress = ::function_of < void(double, long long, long long) >([&](double, long long iSent, long long)
         {

            if (iSent == 0)
            {

               pfile->set_size(0);

               pfile->translate(0, ::file::seek_begin);

               pfile->write(strBody.data(), (::memsize) strBody.size());

            }

         });

      });

      ASSERT_TRUE(transfer.run()) << c.pszPath;

      EXPECT_EQ(transfer.m_psocket->m_response.attribute("http_status_code").as_int(), c.iStatus) << c.pszPath;

   }

}
