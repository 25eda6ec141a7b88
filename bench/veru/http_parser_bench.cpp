// The HTTP parser against a plain scan for CR LF over the same bytes, in the same run:
// 100 MiB of chunked body arriving in 16 KiB reads, and 100,000 small requests with ten
// header lines each on one kept-alive connection. Storing a head's distinct header lines is
// measured at 5,000 and 40,000 lines: eight times the lines should cost about eight times. The parser gets its lines from the test's
// line splitter (the TCP layer's own is Windows-only), which the scan does not pay for.
#include "../../test/veru/http/line_fed_http_socket.h"

#include "veru/platform/system.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>


namespace
{


   constexpr size_t g_iChunkedBody = 100u * 1024u * 1024u;
   constexpr size_t g_iRead = 16384;
   constexpr int g_iRequests = 100000;


   class counting_http_socket :
      public http_parser_test::line_fed_http_socket
   {
   public:


      long long m_iBodyBytes = 0;
      long long m_iMessages = 0;


      void OnBodyData(char *, ::memsize iSize) override { m_iBodyBytes += (long long) iSize; }
      void OnChunkEnd() override {}
      void OnFirst() override {}
      void OnHeadersEnd() override {}
      // As a server does after answering a message without a body.
      void OnDataComplete() override
      {

         m_iMessages++;

         if (m_bInHeader)
         {

            reset_message();

         }

      }

      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override { ::sockets::http_socket::OnHeaderField(atomKey, strValue); }


   };


   const std::string & chunked_message()
   {

      static std::string str = []()
      {

         std::string strMessage = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

         std::string strChunk(8192, 'c');

         for (size_t i = 0; i < g_iChunkedBody; i += strChunk.size())
         {

            strMessage += "2000\r\n" + strChunk + "\r\n";

         }

         return strMessage + "0\r\n\r\n";

      }();

      return str;

   }


   const std::string & small_requests()
   {

      static std::string str = []()
      {

         std::string strRequest = "GET /index.html?a=1 HTTP/1.1\r\n";

         for (int i = 0; i < 10; i++)
         {

            strRequest += "X-Header-" + std::to_string(i) + ": value number " + std::to_string(i) + "\r\n";

         }

         strRequest += "\r\n";

         std::string strAll;

         strAll.reserve(strRequest.size() * g_iRequests);

         for (int i = 0; i < g_iRequests; i++)
         {

            strAll += strRequest;

         }

         return strAll;

      }();

      return str;

   }


   void http_parse_in_reads(benchmark::State & state, const std::string & strInput, long long iExpectedMessages)
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      std::string strBuffer(g_iRead + 1, '\0');

      for (auto _ : state)
      {

         auto psocket = ::pointer < counting_http_socket >::adopt(new counting_http_socket());

         psocket->initialize(psystem);

         for (size_t i = 0; i < strInput.size(); i += g_iRead)
         {

            auto iSize = strInput.size() - i < g_iRead ? strInput.size() - i : g_iRead;

            ::memcpy(strBuffer.data(), strInput.data() + i, iSize);

            psocket->OnRawData(strBuffer.data(), (::memsize) iSize);

         }

         if (psocket->m_iMessages != iExpectedMessages)
         {

            state.SkipWithError("the parser lost a message");

         }

         psocket->finalize();

      }

      state.SetBytesProcessed((long long) state.iterations() * (long long) strInput.size());

   }


   void crlf_scan_in_reads(benchmark::State & state, const std::string & strInput)
   {

      std::string strBuffer(g_iRead + 1, '\0');

      for (auto _ : state)
      {

         long long iLines = 0;

         for (size_t i = 0; i < strInput.size(); i += g_iRead)
         {

            auto iSize = strInput.size() - i < g_iRead ? strInput.size() - i : g_iRead;

            ::memcpy(strBuffer.data(), strInput.data() + i, iSize);

            for (size_t j = 0; j + 1 < iSize; j++)
            {

               if (strBuffer[j] == '\r' && strBuffer[j + 1] == '\n')
               {

                  iLines++;

               }

            }

         }

         benchmark::DoNotOptimize(iLines);

      }

      state.SetBytesProcessed((long long) state.iterations() * (long long) strInput.size());

   }


   void BM_HttpHeadDistinctLines(benchmark::State & state)
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      auto iLines = (int) state.range(0);

      std::vector < ::string > straKey;

      for (int i = 0; i < iLines; i++)
      {

         straKey.push_back(("x-header-" + std::to_string(i)).c_str());

      }

      ::string strValue("value");

      for (auto _ : state)
      {

         auto psocket = ::pointer < counting_http_socket >::adopt(new counting_http_socket());

         psocket->initialize(psystem);

         psocket->OnLine("GET / HTTP/1.1");

         for (auto & strKey : straKey)
         {

            psocket->OnHeaderField(::atom(strKey), strValue);

         }

         if (psocket->m_request.m_setHeader.get_count() != iLines)
         {

            state.SkipWithError("a header line was lost");

         }

         psocket->finalize();

      }

      state.SetItemsProcessed((long long) state.iterations() * iLines);

   }


   void BM_HttpChunkedBody100MiB(benchmark::State & state) { http_parse_in_reads(state, chunked_message(), 1); }
   void BM_CrLfScanChunkedBody100MiB(benchmark::State & state) { crlf_scan_in_reads(state, chunked_message()); }
   void BM_HttpSmallRequests100000(benchmark::State & state) { http_parse_in_reads(state, small_requests(), g_iRequests); }
   void BM_CrLfScanSmallRequests100000(benchmark::State & state) { crlf_scan_in_reads(state, small_requests()); }


} // namespace


BENCHMARK(BM_HttpChunkedBody100MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HttpHeadDistinctLines)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrLfScanChunkedBody100MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HttpSmallRequests100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrLfScanSmallRequests100000)->Unit(benchmark::kMillisecond);
