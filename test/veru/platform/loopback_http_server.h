#pragma once

#include "veru/operating_system/tcp_connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>


namespace loopback_test
{


   // One canned answer of the server: its whole text after the status line's code.
   struct canned_answer
   {

      int m_iStatus = 200;
      std::string m_strHeaders;
      std::string m_strBody;

   };


   // A small HTTP server on 127.0.0.1 for the tests: answers each request path from a table
   // (404 for others), one connection at a time, and records the request heads it read.
   class loopback_http_server
   {
   public:

      ::operating_system::tcp_listener m_listener;
      std::map < std::string, canned_answer > m_mapAnswer;
      // The answer to every path the tables do not hold.
      canned_answer m_answerOther{ 404, "", "not here" };
      // Answers sent as they are (cut or broken ones), looked up before the table above.
      std::map < std::string, std::string > m_mapRawAnswer;
      std::vector < std::string > m_straRequest;
      std::mutex m_mutex;
      std::thread m_thread;
      // While set, a request is read but not answered.
      std::atomic < bool > m_bHold{ false };
      // Paths whose requests are read and the connection closed before any answer.
      std::vector < std::string > m_straClosePath;
      // Paths whose answer is sent and the connection then kept open until the server stops.
      std::vector < std::string > m_straKeepOpenPath;
      std::atomic < bool > m_bStopping{ false };
      // Paths answered by a 102 head every 50 ms, at most 1,200 of them, until the peer goes.
      std::vector < std::string > m_straInterimStreamPath;
      // Per such connection: the heads sent, and whether the peer ended the stream.
      std::vector < std::pair < int, bool > > m_interimstreama;

      loopback_http_server()
      {
         m_listener.listen(0);
      }

      ~loopback_http_server()
      {
         stop();
      }

      loopback_http_server(const loopback_http_server &) = delete;
      loopback_http_server & operator = (const loopback_http_server &) = delete;

      void start()
      {
         m_thread = std::thread([this] { serve(); });
      }

      void stop()
      {
         m_bStopping = true;
         m_listener.close();
         if (m_thread.joinable())
         {
            m_thread.join();
         }
      }

      std::string base_url() const
      {
         return "http://127.0.0.1:" + std::to_string(m_listener.m_iPort);
      }

      int request_count()
      {
         std::lock_guard lock(m_mutex);
         return (int) m_straRequest.size();
      }

      std::string request_line(int i)
      {
         std::lock_guard lock(m_mutex);
         auto & str = m_straRequest[(size_t) i];
         return str.substr(0, str.find("\r\n"));
      }

   private:

      void send_interim_stream(::operating_system::tcp_connection & connection)
      {
         const std::string strHead = "HTTP/1.1 102 Processing\r\n\r\n";
         int iSent = 0;
         bool bPeerEnded = false;
         try
         {
            for (; iSent < 1200 && !m_bStopping; iSent++)
            {
               connection.send(strHead.data(), (long long) strHead.size());
               std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
         }
         catch (...)
         {
            bPeerEnded = true;
         }
         std::lock_guard lock(m_mutex);
         m_interimstreama.push_back({ iSent, bPeerEnded });
      }

      void serve()
      {
         ::operating_system::tcp_connection connection;
         while (m_listener.accept(connection))
         {
            try
            {
               answer(connection);
            }
            catch (...)
            {
            }
            connection.close();
         }
      }

      void answer(::operating_system::tcp_connection & connection)
      {
         std::string strRequest;
         char buffer[4096];
         while (strRequest.find("\r\n\r\n") == std::string::npos)
         {
            auto iReceived = connection.receive(buffer, sizeof(buffer));
            if (iReceived <= 0)
            {
               return;
            }
            strRequest.append(buffer, (size_t) iReceived);
         }
         std::string strRaw;
         canned_answer answer;
         bool bKeepOpen = false;
         bool bInterimStream = false;
         {
            std::lock_guard lock(m_mutex);
            answer = m_answerOther;
            m_straRequest.push_back(strRequest);
            auto iPathStart = strRequest.find(' ') + 1;
            auto strPath = strRequest.substr(iPathStart, strRequest.find(' ', iPathStart) - iPathStart);
            if (auto itRaw = m_mapRawAnswer.find(strPath); itRaw != m_mapRawAnswer.end())
            {
               strRaw = itRaw->second;
            }
            if (auto it = m_mapAnswer.find(strPath); it != m_mapAnswer.end())
            {
               answer = it->second;
            }
            if (std::find(m_straClosePath.begin(), m_straClosePath.end(), strPath) != m_straClosePath.end())
            {
               return;
            }
            bKeepOpen = std::find(m_straKeepOpenPath.begin(), m_straKeepOpenPath.end(), strPath) != m_straKeepOpenPath.end();
            bInterimStream = std::find(m_straInterimStreamPath.begin(), m_straInterimStreamPath.end(), strPath) != m_straInterimStreamPath.end();
         }
         if (bInterimStream)
         {
            send_interim_stream(connection);
            return;
         }
         while (m_bHold)
         {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
         }
         if (!strRaw.empty())
         {
            connection.send(strRaw.data(), (long long) strRaw.size());
            while (bKeepOpen && !m_bStopping)
            {
               std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return;
         }
         auto strAnswer = "HTTP/1.1 " + std::to_string(answer.m_iStatus) + " X\r\n" + answer.m_strHeaders
            + "Content-Length: " + std::to_string(answer.m_strBody.size()) + "\r\nConnection: close\r\n\r\n" + answer.m_strBody;
         connection.send(strAnswer.data(), (long long) strAnswer.size());
      }

   };


} // namespace loopback_test
