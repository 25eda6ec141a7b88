#pragma once


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // A blocking TCP connection of the operating-system twin; every failure raises ::exception.
   class tcp_connection
   {
   public:


      long long m_iSocket = -1;


      tcp_connection() = default;
      ~tcp_connection();

      tcp_connection(const tcp_connection &) = delete;
      tcp_connection & operator = (const tcp_connection &) = delete;


      // The first address of the host that accepts; sends and receives wait at most the seconds.
      void connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds);
      // Everything is sent.
      void send(const void * p, long long iSize);
      // 0 at the peer's end of the stream.
      long long receive(void * p, long long iSize);
      void close();


   };


   // A listening TCP socket on the loopback address, for servers of this machine only.
   class tcp_listener
   {
   public:


      long long m_iSocket = -1;
      int m_iPort = 0;


      tcp_listener() = default;
      ~tcp_listener();

      tcp_listener(const tcp_listener &) = delete;
      tcp_listener & operator = (const tcp_listener &) = delete;


      // 127.0.0.1 at the port (0: one the system picks, then in m_iPort).
      void listen(int iPort);
      // The next connection; false once the listener is closed.
      bool accept(::operating_system::tcp_connection & connection);
      void close();


   };


} // namespace operating_system
