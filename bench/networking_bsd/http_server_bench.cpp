// Requests per second of the local web server on 127.0.0.1: a 1 KiB answer made in memory and a
// 1 MiB file, against a plain blocking accept, read and write loop answering the same bytes in
// the same run. The server closes each connection after its answer, so both sides are measured
// with a new connection per request; the load client is this program's own blocking client.
// Beside them, the private bytes a 256 MiB file answer costs at its peak.
#include <winsock2.h>
#include <windows.h>
#include <psapi.h>

#include "../../test/apex/apex_layer_fixture.h"

#include "apex/networking/application.h"
#include "apex/networking/application_socket.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/open_flags.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


void compress_zlib_factory(::factory::factory * pfactory);
void networking_bsd_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iMemoryAnswer = 1024;
   constexpr int g_iFileAnswer = 1024 * 1024;
   constexpr long long g_iLargeAnswer = 256LL * 1024 * 1024;


   class memory_answer_handler :
      public ::networking::application_handler
   {
   public:


      void handle_request(long long & iResult, ::networking::application_socket *, ::string & strOutput, const ::scoped_string &, ::property_set &) override
      {

         strOutput.append(std::string(g_iMemoryAnswer, 'k').c_str());

         iResult = 0;

      }


   };


   class file_answer_handler :
      public ::networking::application_handler
   {
   public:


      ::file::path m_path;


      void handle_request(long long & iResult, ::networking::application_socket * psocket, ::string &, const ::scoped_string &, ::property_set &) override
      {

         psocket->send_ranged_file(m_path);

         iResult = 0;

      }


   };


   SOCKET connect_loopback(int iPort)
   {

      auto s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

      ::sockaddr_in sockaddr{};

      sockaddr.sin_family = AF_INET;

      sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

      sockaddr.sin_port = ::htons((unsigned short) iPort);

      if (::connect(s, (::sockaddr *) &sockaddr, sizeof(sockaddr)) != 0)
      {

         ::closesocket(s);

         return INVALID_SOCKET;

      }

      return s;

   }


   // Where a request's time goes, summed over the requests: until connected, until the first
   // byte of the answer, until the server closed.
   struct request_phases
   {

      double m_dConnect = 0.0;
      double m_dFirstByte = 0.0;
      double m_dClose = 0.0;

   };


   double seconds_since(std::chrono::steady_clock::time_point time)
   {

      return std::chrono::duration < double > (std::chrono::steady_clock::now() - time).count();

   }


   // One request on a new connection; everything the server sent until it closed.
   std::string answer_on_new_connection(int iPort, const std::string & strRequest, request_phases * pphases = nullptr)
   {

      auto timeStart = std::chrono::steady_clock::now();

      auto s = connect_loopback(iPort);

      if (s == INVALID_SOCKET)
      {

         return {};

      }

      double dConnect = seconds_since(timeStart);

      ::send(s, strRequest.data(), (int) strRequest.size(), 0);

      std::string strAnswer;

      std::vector < char > buffer(64 * 1024);

      double dFirstByte = 0.0;

      int iRead;

      while ((iRead = ::recv(s, buffer.data(), (int) buffer.size(), 0)) > 0)
      {

         if (strAnswer.empty())
         {

            dFirstByte = seconds_since(timeStart);

         }

         strAnswer.append(buffer.data(), (size_t) iRead);

      }

      if (pphases)
      {

         pphases->m_dConnect += dConnect;

         pphases->m_dFirstByte += dFirstByte;

         pphases->m_dClose += seconds_since(timeStart);

      }

      ::closesocket(s);

      return strAnswer;

   }


   // The load client: one request per connection, the answer read whole and its size checked.
   void drive(benchmark::State & state, int iPort, const std::string & strRequest, size_t iAnswer)
   {

      request_phases phases;

      for (auto _ : state)
      {

         if (answer_on_new_connection(iPort, strRequest, &phases).size() != iAnswer)
         {

            state.SkipWithError("an answer was not whole");

            break;

         }

      }

      state.counters["requests"] = benchmark::Counter((double) state.iterations(), benchmark::Counter::kIsRate);

      auto dRequests = (double) std::max < benchmark::IterationCount > (state.iterations(), 1);

      state.counters["connect_us"] = phases.m_dConnect / dRequests * 1e6;

      state.counters["first_byte_us"] = phases.m_dFirstByte / dRequests * 1e6;

      state.counters["closed_us"] = phases.m_dClose / dRequests * 1e6;

   }


   // The reference: accept, read the request head, write the head and body, close; the body
   // of a file is read from the file for each request, as the server does.
   class plain_server
   {
   public:


      SOCKET m_socketListen = INVALID_SOCKET;
      int m_iPort = 0;
      std::string m_strHead;
      std::string m_strBody;
      std::filesystem::path m_pathBody;
      std::atomic < bool > m_bStop{ false };
      std::thread m_thread;


      plain_server(std::string strHead, std::string strBody, std::filesystem::path pathBody) :
         m_strHead(std::move(strHead)),
         m_strBody(std::move(strBody)),
         m_pathBody(std::move(pathBody))
      {

         m_socketListen = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

         ::sockaddr_in sockaddr{};

         sockaddr.sin_family = AF_INET;

         sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

         ::bind(m_socketListen, (::sockaddr *) &sockaddr, sizeof(sockaddr));

         ::listen(m_socketListen, SOMAXCONN);

         int iLength = sizeof(sockaddr);

         ::getsockname(m_socketListen, (::sockaddr *) &sockaddr, &iLength);

         m_iPort = ::ntohs(sockaddr.sin_port);

         m_thread = std::thread([this]() { serve(); });

      }


      ~plain_server()
      {

         m_bStop = true;

         ::closesocket(connect_loopback(m_iPort));

         m_thread.join();

         ::closesocket(m_socketListen);

      }


      void serve()
      {

         std::vector < char > buffer(64 * 1024);

         while (true)
         {

            auto s = ::accept(m_socketListen, nullptr, nullptr);

            if (m_bStop || s == INVALID_SOCKET)
            {

               ::closesocket(s);

               return;

            }

            answer(s, buffer);

            ::closesocket(s);

         }

      }


      void answer(SOCKET s, std::vector < char > & buffer)
      {

         std::string strRequest;

         int iRead;

         while (strRequest.find("\r\n\r\n") == std::string::npos && (iRead = ::recv(s, buffer.data(), (int) buffer.size(), 0)) > 0)
         {

            strRequest.append(buffer.data(), (size_t) iRead);

         }

         ::send(s, m_strHead.data(), (int) m_strHead.size(), 0);

         if (m_pathBody.empty())
         {

            ::send(s, m_strBody.data(), (int) m_strBody.size(), 0);

            return;

         }

         auto pfile = std::fopen(m_pathBody.string().c_str(), "rb");

         size_t iBlock;

         while ((iBlock = std::fread(buffer.data(), 1, buffer.size(), pfile)) > 0)
         {

            ::send(s, buffer.data(), (int) iBlock, 0);

         }

         std::fclose(pfile);

      }


   };


   // Wine counts private bytes as the commit charge.
   unsigned long long private_bytes()
   {

      PROCESS_MEMORY_COUNTERS_EX counters{};

      counters.cb = sizeof(counters);

      ::K32GetProcessMemoryInfo(::GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS *) &counters, sizeof(counters));

      return std::max < unsigned long long >(counters.PrivateUsage, counters.PagefileUsage);

   }


   void write_sparse_file(const std::filesystem::path & path, long long iSize)
   {

      HANDLE hFile = ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      LARGE_INTEGER li{};

      li.QuadPart = iSize;

      ::SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN);

      ::SetEndOfFile(hFile);

      ::CloseHandle(hFile);

   }


   // The local web server with a memory answer under "kib", a file under "mib" and a sparse
   // 256 MiB one under "large".
   class http_server_process
   {
   public:


      ::apex_test::apex_layer_fixture m_fixture;
      ::pointer < ::networking::application > m_papplication = ::pointer < ::networking::application >::adopt(new ::networking::application());
      std::filesystem::path m_pathFile = m_fixture.m_folder.m_path / "answer.bin";
      int m_iPort = -1;


      http_server_process()
      {

         ::veru_windows_common_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::compress_zlib_factory(m_fixture.m_psystem->m_pfactoryProcess);

         m_fixture.m_psystem->::platform::system::networking();

         m_papplication->m_pcontext = m_fixture.m_papplication;

         m_papplication->initialize(m_fixture.m_papplication);

         std::string strFile(g_iFileAnswer, '\0');

         for (size_t i = 0; i < strFile.size(); i++)
         {

            strFile[i] = (char) (i * 7 + i / 251);

         }

         m_fixture.m_folder.write("answer.bin", strFile);

         m_papplication->add_handler("kib", ::pointer < memory_answer_handler >::adopt(new memory_answer_handler()));

         auto phandlerFile = ::pointer < file_answer_handler >::adopt(new file_answer_handler());

         phandlerFile->m_path = m_fixture.m_folder.path("answer.bin");

         m_papplication->add_handler("mib", phandlerFile);

         auto phandlerLarge = ::pointer < file_answer_handler >::adopt(new file_answer_handler());

         phandlerLarge->m_path = m_fixture.m_folder.path("large.bin");

         m_papplication->add_handler("large", phandlerLarge);

         write_sparse_file(m_fixture.m_folder.m_path / "large.bin", g_iLargeAnswer);

         m_papplication->m_iPortStart = 20000;

         m_papplication->m_iPortEnd = 29999;

         m_papplication->start();

         m_iPort = m_papplication->wait_port(::veru::time(20, 0));

      }


      ~http_server_process()
      {

         if (auto pthread = m_papplication->m_pthread)
         {

            pthread->request_finish();

            ::platform::wait_for_task_end(pthread, ::veru::time(10, 0));

         }

         m_papplication->finalize();

      }


      std::string request(const char * pszPath) const
      {

         return std::string("GET ") + pszPath + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_iPort) + "\r\n\r\n";

      }


   };


   std::string head_of(const std::string & strAnswer)
   {

      auto i = strAnswer.find("\r\n\r\n");

      return i == std::string::npos ? std::string() : strAnswer.substr(0, i + 4);

   }


   // The server's own answer, checked once before anything is timed.
   std::string first_answer(benchmark::State & state, const http_server_process & process, const char * pszPath, size_t iBody)
   {

      if (process.m_iPort < 0)
      {

         state.SkipWithError("the server bound no port");

         return {};

      }

      auto strAnswer = answer_on_new_connection(process.m_iPort, process.request(pszPath));

      auto strHead = head_of(strAnswer);

      if (strAnswer.rfind("HTTP/1.1 200 OK\r\n", 0) != 0 || strAnswer.size() != strHead.size() + iBody)
      {

         state.SkipWithError(("an unexpected answer: " + strAnswer.substr(0, 200)).c_str());

         return {};

      }

      return strAnswer;

   }


   void http_server_memory_1_kib(benchmark::State & state)
   {

      http_server_process process;

      auto strAnswer = first_answer(state, process, "/kib", g_iMemoryAnswer);

      if (!strAnswer.empty())
      {

         drive(state, process.m_iPort, process.request("/kib"), strAnswer.size());

      }

   }


   void plain_server_memory_1_kib(benchmark::State & state)
   {

      http_server_process process;

      auto strAnswer = first_answer(state, process, "/kib", g_iMemoryAnswer);

      if (strAnswer.empty())
      {

         return;

      }

      auto strHead = head_of(strAnswer);

      plain_server server(strHead, strAnswer.substr(strHead.size()), {});

      drive(state, server.m_iPort, process.request("/kib"), strAnswer.size());

   }


   void http_server_file_1_mib(benchmark::State & state)
   {

      http_server_process process;

      auto strAnswer = first_answer(state, process, "/mib", g_iFileAnswer);

      if (!strAnswer.empty())
      {

         drive(state, process.m_iPort, process.request("/mib"), strAnswer.size());

      }

      state.SetBytesProcessed(state.iterations() * g_iFileAnswer);

   }


   void plain_server_file_1_mib(benchmark::State & state)
   {

      http_server_process process;

      auto strAnswer = first_answer(state, process, "/mib", g_iFileAnswer);

      if (strAnswer.empty())
      {

         return;

      }

      plain_server server(head_of(strAnswer), {}, process.m_pathFile);

      drive(state, server.m_iPort, process.request("/mib"), strAnswer.size());

      state.SetBytesProcessed(state.iterations() * g_iFileAnswer);

   }


   // Of the server's file answer, the part before any byte is sent: the file opened for its
   // size, then opened again and read whole into a buffer, through the application's file context.
   void server_file_context_read_1_mib(benchmark::State & state)
   {

      http_server_process process;

      auto pfilecontext = process.m_fixture.m_papplication->get_file_context();

      auto path = process.m_fixture.m_folder.path("answer.bin");

      auto eopen = ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary;

      std::vector < char > buffer(g_iFileAnswer);

      for (auto _ : state)
      {

         auto iSize = pfilecontext->get_reader(path, eopen)->get_size();

         auto pfile = pfilecontext->get_reader(path, eopen);

         if ((long long) iSize != g_iFileAnswer || pfile->read(buffer.data(), (::memsize) buffer.size()) != (::memsize) g_iFileAnswer)
         {

            state.SkipWithError("the file was not read whole");

            break;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iFileAnswer);

   }


   // A 256 MiB file answer read whole by a client of the same process: the most private bytes
   // over the idle ones while it goes, sampled at each read of the client.
   void http_server_file_256_mib_peak_memory(benchmark::State & state)
   {

      http_server_process process;

      if (process.m_iPort < 0)
      {

         state.SkipWithError("the server bound no port");

         return;

      }

      auto uIdle = private_bytes();

      unsigned long long uPeak = uIdle;

      std::vector < char > buffer(64 * 1024);

      for (auto _ : state)
      {

         auto s = connect_loopback(process.m_iPort);

         auto strRequest = process.request("/large");

         ::send(s, strRequest.data(), (int) strRequest.size(), 0);

         long long iReceived = 0;

         int iRead;

         while ((iRead = ::recv(s, buffer.data(), (int) buffer.size(), 0)) > 0)
         {

            iReceived += iRead;

            uPeak = std::max(uPeak, private_bytes());

         }

         ::closesocket(s);

         if (iReceived < g_iLargeAnswer)
         {

            state.SkipWithError("the answer was not whole");

            break;

         }

      }

      state.counters["peak_private_mib"] = (double) (uPeak - uIdle) / 1048576.0;

      state.SetBytesProcessed(state.iterations() * g_iLargeAnswer);

   }


} // namespace


BENCHMARK(plain_server_memory_1_kib)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(http_server_memory_1_kib)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(plain_server_file_1_mib)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(http_server_file_1_mib)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(server_file_context_read_1_mib)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(http_server_file_256_mib_peak_memory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
