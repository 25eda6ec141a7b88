#pragma once

#include "networking_test_support.h"

#include "networking_bsd/sockets/base_socket.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "networking_bsd/sockets/tcp_socket.h"
#include "veru/factory/construct.h"
#include "veru/sockets/listen_socket_impl.h"
#include "veru/sockets/tcp_socket.h"

#include <functional>


namespace networking_test
{


   // A protocol socket: records its events; a line may be answered by the test.
   class recording_socket :
      public ::sockets::tcp_socket
   {
   public:


      std::vector < std::string > m_straLine;
      std::string m_strData;
      int m_iAccepts = 0;
      std::function < void(recording_socket *, const std::string &) > m_functionOnLine;


      void OnLine(const ::string & strLine) override
      {

         m_straLine.push_back(std::string(strLine.c_str(), (size_t) strLine.length()));

         if (m_functionOnLine)
         {

            m_functionOnLine(this, m_straLine.back());

         }

      }


      void OnData(char * p, ::memsize iSize) override
      {

         m_strData.append(p, (size_t) iSize);

      }


      void OnAccept() override
      {

         m_iAccepts++;

      }


      ::sockets_bsd::socket * engine_socket()
      {

         return dynamic_cast < ::sockets_bsd::socket * >(base_socket_impl());

      }


   };


   inline ::pointer < recording_socket > new_recording_socket(::particle * pparticleOwner)
   {

      auto psocket = ::pointer < recording_socket >::adopt(new recording_socket());

      psocket->initialize(pparticleOwner);

      return psocket;

   }


   // A server's listening socket: every accepted connection becomes a recording socket.
   class recording_listener :
      public ::sockets::listen_socket_impl
   {
   public:


      ::particle * m_pparticleOwner = nullptr;
      std::vector < ::pointer < recording_socket > > m_socketa;


      ::pointer < ::sockets::base_socket > create_incoming_socket() override
      {

         auto psocket = new_recording_socket(m_pparticleOwner);

         m_socketa.push_back(psocket);

         return psocket;

      }


   };


   class socket_fixture
   {
   public:


      network_system m_system;
      ::pointer < ::sockets::socket_handler > m_phandler;
      ::pointer < recording_listener > m_plistener;


      socket_fixture()
      {

         ::factory::__øconstruct(m_system.m_psystem, m_system.m_psystem->m_pfactoryProcess, m_phandler);

      }


      ~socket_fixture()
      {

         if (m_plistener)
         {

            for (auto & psocket : m_plistener->m_socketa)
            {

               psocket->finalize();

            }

            m_plistener->finalize();

         }

         m_phandler->finalize();

      }


      ::sockets_bsd::socket_handler * engine_handler()
      {

         return dynamic_cast < ::sockets_bsd::socket_handler * >(m_phandler.get());

      }


      // Listening on the host's loopback address at a port the system picks; 0 when it cannot.
      unsigned short listen(const char * pszLoopback, bool bDetachAccepted)
      {

         m_plistener = ::pointer < recording_listener >::adopt(new recording_listener());

         m_plistener->m_pparticleOwner = m_system.m_psystem;

         m_plistener->initialize(m_system.m_psystem);

         if (bDetachAccepted)
         {

            m_plistener->SetDetachAccepted();

         }

         auto paddress = m_system.m_psystem->networking()->create_address(pszLoopback, 0, 0);

         if (m_plistener->Bind(paddress, 8) != 0)
         {

            return 0;

         }

         m_phandler->add(m_plistener);

         return m_plistener->GetSockName()->get_port();

      }


      // A framework socket with a descriptor of its own, not connected.
      ::pointer < recording_socket > new_socket_with_descriptor(int iFamily = AF_INET)
      {

         auto psocket = new_recording_socket(m_system.m_psystem);

         auto pengine = psocket->engine_socket();

         pengine->Attach(pengine->create_socket(iFamily, "tcp"));

         return psocket;

      }


   };


} // namespace networking_test
