#pragma once

#include "socket_test_support.h"

#include "veru/file/memory_file.h"
#include "veru/sockets/http_tunnel.h"

#include <atomic>
#include <string>
#include <vector>


namespace http_socket_test
{


   // An HTTP socket of the test: records its message events in order, the body bytes apart.
   template < typename BASE >
   class recording :
      public BASE
   {
   public:


      std::mutex m_mutexRecord;
      std::vector < std::string > m_straEvent;
      std::string m_strBody;
      std::atomic < int > m_iDataComplete{ 0 };
      std::atomic < int > m_iDisconnect{ 0 };
      std::atomic < int > m_iDelete{ 0 };
      std::atomic < int > m_iSentRequests{ 0 };


      void record(const std::string & str)
      {

         std::lock_guard lock(m_mutexRecord);

         m_straEvent.push_back(str);

      }


      std::vector < std::string > events()
      {

         std::lock_guard lock(m_mutexRecord);

         return m_straEvent;

      }


      std::string body()
      {

         std::lock_guard lock(m_mutexRecord);

         return m_strBody;

      }


      void OnFirst() override
      {

         record("OnFirst");

         BASE::OnFirst();

      }


      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override
      {

         record("OnHeaderField " + std::string(atomKey.as_string().c_str()) + "=" + strValue.c_str());

         BASE::OnHeaderField(atomKey, strValue);

      }


      void OnHeadersEnd() override
      {

         record("OnHeadersEnd");

         BASE::OnHeadersEnd();

      }


      void OnBodyData(char * p, ::memsize iSize) override
      {

         {

            std::lock_guard lock(m_mutexRecord);

            m_strBody.append(p, (size_t) iSize);

            m_straEvent.push_back("OnBodyData " + std::to_string(iSize));

         }

         BASE::OnBodyData(p, iSize);

      }


      void OnChunkEnd() override
      {

         record("OnChunkEnd");

      }


      void OnDataComplete() override
      {

         m_iDataComplete++;

         record("OnDataComplete");

      }


      void OnDisconnect() override
      {

         m_iDisconnect++;

         BASE::OnDisconnect();

      }


      void OnDelete() override
      {

         m_iDelete++;

      }


   };


   using recording_http_socket = recording < ::sockets::http_socket >;


   class recording_tunnel :
      public recording < ::sockets::http_tunnel >
   {
   public:


      bool send_request() override
      {

         m_iSentRequests++;

         return ::sockets::http_tunnel::send_request();

      }


   };


   template < typename SOCKET_TYPE >
   ::pointer < SOCKET_TYPE > new_socket(::particle * pparticleOwner)
   {

      auto psocket = ::pointer < SOCKET_TYPE >::adopt(new SOCKET_TYPE());

      psocket->initialize(pparticleOwner);

      return psocket;

   }


   // Each block goes in as one read of the TCP layer.
   template < typename SOCKET_TYPE >
   void feed(SOCKET_TYPE * psocket, const std::vector < std::string > & straBlock)
   {

      for (auto & strBlock : straBlock)
      {

         std::string strRead = strBlock + '\0';

         psocket->OnRawData(strRead.data(), (::memsize) strBlock.size());

      }

   }


   inline std::string text(const ::payload & payload)
   {

      return payload.as_string().c_str();

   }


   // A listener whose accepted connections are recording HTTP sockets, each on a thread of its own.
   class http_listener :
      public ::sockets::listen_socket_impl
   {
   public:


      ::particle * m_pparticleOwner = nullptr;
      std::mutex m_mutexSockets;
      std::vector < ::pointer < recording_http_socket > > m_socketa;
      std::function < void(recording_http_socket *) > m_functionOnCreate;


      ::pointer < ::sockets::base_socket > create_incoming_socket() override
      {

         auto psocket = new_socket < recording_http_socket >(m_pparticleOwner);

         if (m_functionOnCreate)
         {

            m_functionOnCreate(psocket);

         }

         std::lock_guard lock(m_mutexSockets);

         m_socketa.push_back(psocket);

         return psocket;

      }


      recording_http_socket * first_accepted()
      {

         std::lock_guard lock(m_mutexSockets);

         return m_socketa.empty() ? nullptr : m_socketa[0].get();

      }


   };


   // Blocking reads from a plain socket until the text holds the ending or the peer closes.
   inline std::string receive_until(SOCKET s, const std::string & strEnding)
   {

      std::string str;

      char sz[4096];

      while (str.find(strEnding) == std::string::npos)
      {

         auto iReceived = ::recv(s, sz, sizeof(sz), 0);

         if (iReceived <= 0)
         {

            break;

         }

         str.append(sz, (size_t) iReceived);

      }

      return str;

   }


   inline void send_text(SOCKET s, const std::string & str)
   {

      ::send(s, str.data(), (int) str.size(), 0);

   }


} // namespace http_socket_test
