#pragma once

#include "socket_test_support.h"

#include "veru/payload_text/parsed_url.h"
#include "veru/sockets/http_client_socket.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>


namespace http_client_test
{


   // Counts the completion hook and the handler's delete.
   template < typename BASE >
   class counting :
      public BASE
   {
   public:


      int m_iBodyComplete = 0;
      int m_iDelete = 0;


      using BASE::BASE;


      void on_body_complete() override
      {

         m_iBodyComplete++;

      }


      void OnDelete() override
      {

         m_iDelete++;

         BASE::OnDelete();

      }


   };


   template < typename SOCKET_TYPE >
   ::pointer < SOCKET_TYPE > new_client(::particle * pparticleOwner)
   {

      auto psocket = ::pointer < SOCKET_TYPE >::adopt(new SOCKET_TYPE());

      psocket->initialize(pparticleOwner);

      return psocket;

   }


   // Each value a source tells, in order.
   class progress_step_listener :
      public ::scalar_source::listener
   {
   public:


      std::vector < std::pair < unsigned int, double > > m_calls;


      long long on_set_scalar(::scalar_source *, unsigned int escalar, ::number number, int) override
      {

         m_calls.emplace_back(escalar, ::number::as_double(number));

         return 1;

      }


   };


   // The port of the test's HTTP server (test/networking_bsd/http_test_server.py), which the
   // outside check starts; 0 without one.
   inline int test_server_port()
   {

      auto psz = std::getenv("VESTREL_HTTP_TEST_PORT");

      return psz ? std::atoi(psz) : 0;

   }


   inline ::string test_server_url(const char * pszPath)
   {

      ::string strUrl;

      strUrl.format("http://127.0.0.1:%d%s", test_server_port(), pszPath);

      return strUrl;

   }


   // One transfer from the test server, stepped by the fixture's handler. Without a
   // preparation the socket's URL is the path on the server.
   template < typename SOCKET_TYPE >
   class client_case
   {
   public:


      networking_test::socket_fixture m_fixture;
      ::pointer < SOCKET_TYPE > m_psocket;


      explicit client_case(const char * pszPath, const std::function < void(SOCKET_TYPE *) > & prepare = {})
      {

         m_psocket = new_client < SOCKET_TYPE >(m_fixture.m_system.m_psystem);

         if (prepare)
         {

            prepare(m_psocket);

         }
         else
         {

            m_psocket->set_url(::url::parsed_url(test_server_url(pszPath)));

         }

         m_psocket->SetFlushBeforeClose(false);

         m_psocket->open_connection(false);

         m_fixture.m_phandler->add(m_psocket);

      }


      ~client_case()
      {

         m_psocket->SetCloseAndDelete(true);

         networking_test::run_until(m_fixture.m_phandler, [&]() { return m_psocket->m_iDelete > 0; });

         m_psocket->finalize();

      }


      bool run()
      {

         return networking_test::run_until(m_fixture.m_phandler, [&]() { return m_psocket->m_bComplete; });

      }


      std::string body()
      {

         return std::string((const char *) m_psocket->body_data(), (size_t) m_psocket->body_size());

      }


   };


} // namespace http_client_test


#define SKIP_WITHOUT_TEST_SERVER() if (!::http_client_test::test_server_port()) GTEST_SKIP() << "run by networking_bsd_http_client_outside_server"
