#pragma once


#include "veru/sockets/base_socket.h"
#include "veru/string/string.h"


namespace sockets_bsd
{


   class socket_handler;


   // The Windows Sockets state that every socket shares: the descriptor, the handler links, the
   // state flags, the addresses and the line splitting of received text.
   class base_socket :
      virtual public ::sockets::base_socket
   {
   public:


      // A peer that never ends a line must not grow the line buffer without end.
      static constexpr ::memsize max_line_length = 65536;


      ::pointer < ::sockets::base_socket_handler > m_phandler;
      ::sockets::socket_id m_socket = ::sockets::invalid_socket_id;
      ::pointer < ::networking::address > m_paddressRemote;
      ::pointer < ::networking::address > m_paddressClientRemote;
      // On a listening socket: what each accepted TLS socket is given.
      ::string m_strSslServerCertificate;
      ::string m_strSslServerCipherList;
      long long m_iCreationTime = 0;
      bool m_bConnected = false;
      bool m_bLost = false;
      bool m_bErasedByHandler = false;
      long long m_iCloseTime = 0;
      int m_iBoundPort = -1;
      bool m_bDeleteByHandler = false;
      bool m_bCloseAndDelete = false;
      ::pointer < ::sockets::base_socket > m_psocketParent;
      bool m_bSsl = false;
      bool m_bIpv6 = false;
      int m_iAddressFamily = 0;
      int m_iSocketType = 0;
      int m_iProtocolNumber = 0;
      ::string m_strProtocol;
      bool m_bDetach = false;
      bool m_bDetached = false;
      ::pointer < ::sockets::base_socket_handler > m_phandlerDetached;
      // The descriptor belongs to someone else: destruction leaves it open.
      bool m_bKeepDescriptor = false;
      bool m_bLineProtocol = false;
      // The last block ended in CR or LF, whose partner may open the next block.
      bool m_bLineEndPending = false;
      char m_chLastLineEnd = 0;
      ::string m_strLine;


      base_socket();
      ~base_socket() override;


      // Closes a descriptor; nothing here.
      virtual int socket_close(::sockets::socket_id socketid);
      // Called for every new descriptor, accepted ones too.
      virtual void on_socket_options(int iFamily, int iType, int iProtocol, ::sockets::socket_id socketid);
      virtual void Attach(::sockets::socket_id socketid);


      void set_handler(::sockets::base_socket_handler * phandler) override;
      ::sockets::base_socket_handler * socket_handler() override;
      ::sockets::base_socket_handler * master_socket_handler() override;
      bool Ready() override;
      ::sockets::base_socket * get_parent() override;
      void set_parent(::sockets::base_socket * psocketParent) override;
      unsigned short get_bound_port() override;
      unsigned short GetPort() override;
      void set_client_remote_address(::networking::address * paddress) override;
      ::pointer < ::networking::address > get_client_remote_address() override;
      void SetRemoteAddress(::networking::address * paddress) override;
      ::pointer < ::networking::address > GetRemoteSocketAddress() override;
      unsigned short get_remote_port() override;
      void OnDelete() override;
      void OnConnect() override;
      void OnAccept() override;
      void OnLine(const ::string & strLine) override;
      void OnRawData(char * p, ::memsize iSize) override;
      void OnData(char * p, ::memsize iSize) override;
      void SetDeleteByHandler(bool bDeleteByHandler) override;
      bool IsDeleteByHandler() override;
      void SetCloseAndDelete(bool bCloseAndDelete) override;
      bool IsCloseAndDelete() override;
      long long time_since_close() override;
      void SetConnected(bool bConnected) override;
      bool IsConnected() override;
      void set_lost() override;
      bool is_lost() override;
      void set_erased_by_handler(bool bErased) override;
      bool is_erased_by_handler() override;
      void SetLineProtocol(bool bLineProtocol) override;
      bool LineProtocol() override;
      ::sockets::socket_id GetSocketId() override;
      bool IsSsl() override;
      void SetSsl(bool bSsl) override;
      void SetIpv6(bool bIpv6) override;
      bool IsIpv6() override;
      void set_socket_type(int iType) override;
      int get_socket_type() override;
      void set_socket_protocol(const ::scoped_string & scopedstrProtocol) override;
      ::string get_socket_protocol() override;
      void SetDetached(bool bDetached) override;
      bool IsDetached() override;
      void SetDetach(bool bDetach) override;
      bool IsDetach() override;
      bool prepare_detach() override;
      void set_detached_socket_handler(::sockets::base_socket_handler * phandler) override;
      long long finalize() override;


   protected:


      // The composite the events are raised on, when it is another object than this one.
      ::sockets::base_socket * owner();
      // The handler as the engine's handler, or null.
      ::sockets_bsd::socket_handler * engine_handler();
      // False (and the connection marked for closing) when the line would pass the limit.
      bool append_to_line(const char * p, ::memsize iSize);


   };


   // The engine's part of a socket given through its interface: its implementation, or the socket itself.
   ::sockets_bsd::base_socket * implementation_of(::sockets::base_socket * psocket);


} // namespace sockets_bsd
