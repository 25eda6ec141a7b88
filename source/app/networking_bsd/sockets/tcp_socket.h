#pragma once


#include "networking_bsd/sockets/stream_socket.h"
#include "veru/sockets/tcp_socket.h"


namespace sockets_bsd
{


   // What the factory makes for every sockets::tcp_socket: received bytes are read here and
   // raised as lines or data on the composite.
   class tcp_socket :
      virtual public ::sockets_bsd::stream_socket,
      virtual public ::sockets::tcp_socket
   {
   public:


      static constexpr ::memsize read_size = 16400;


      // One byte more than a read takes.
      char m_chaRead[read_size + 1] = {};


      tcp_socket();
      ~tcp_socket() override;


      // The implementation makes no implementation of its own.
      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      // One receive of at most read_size bytes, passed to OnRawData; the end of the stream marks
      // the connection lost and for closing.
      void OnRead() override;
      void OnLine(const ::string & strLine) override;
      void OnRawData(char * p, ::memsize iSize) override;
      void OnData(char * p, ::memsize iSize) override;
      void SetLineProtocol(bool bLineProtocol) override;


   };


} // namespace sockets_bsd
