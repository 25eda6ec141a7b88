#pragma once

#include "signing_key.h"
#include "../crypto_openssl/test_tls_server.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>


namespace apex_test
{


   // A makers' service on 127.0.0.1 over TLS for "localhost", signed by the test's own root
   // (written to a PEM file for the HTTP client to trust), answering by request path with the
   // answers set, a 404 for any other, and noting each path asked for.
   class https_store
   {
   public:

      tls_test::key_certificate m_authority{ "Vestrel Test Root", nullptr, nullptr };
      tls_test::temporary_file m_fileAuthority{ ".pem" };
      tls_test::key_certificate m_leaf{ "leaf", "DNS:localhost", &m_authority };
      tls_test::tls_server m_server{ m_leaf, "" };
      std::mutex m_mutexAnswer;
      std::map < std::string, std::string > m_mapAnswer;
      std::vector < std::string > m_straPath;

      https_store()
      {
         m_authority.write_pem(m_fileAuthority.m_path);
         m_server.m_functionAnswer = [this](const std::string & strRequest) { return answer(strRequest); };
      }

      std::string authority_file() const { return m_fileAuthority.text(); }

      std::string url(const char * pszPath) const { return m_server.url("localhost", pszPath); }

      std::string answer(const std::string & strRequest)
      {
         auto iStart = strRequest.find(' ') + 1;
         auto strPath = strRequest.substr(iStart, strRequest.find(' ', iStart) - iStart);
         std::lock_guard lock(m_mutexAnswer);
         m_straPath.push_back(strPath);
         auto it = m_mapAnswer.find(strPath);
         return it == m_mapAnswer.end() ? http_answer("404 Not Found", "") : it->second;
      }

      void set_answer(const std::string & strPath, const std::string & strAnswer)
      {
         std::lock_guard lock(m_mutexAnswer);
         m_mapAnswer[strPath] = strAnswer;
      }

      void clear_answers()
      {
         std::lock_guard lock(m_mutexAnswer);
         m_mapAnswer.clear();
      }

      std::vector < std::string > requests()
      {
         std::lock_guard lock(m_mutexAnswer);
         return m_straPath;
      }

   };


} // namespace apex_test
