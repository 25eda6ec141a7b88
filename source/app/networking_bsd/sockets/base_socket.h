#pragma once


#include "veru/sockets/base_socket.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_base.h"


namespace file { class file; }


namespace sockets_bsd
{


   class base_socket;
   class socket_handler;
   class ssl_context;


   // What a trigger hands its subscribers; the handler fills in the source, a caller may derive
   // from it to carry more.
   struct trigger_data
   {

      ::sockets_bsd::base_socket * m_psocketSource = nullptr;

   };


   // Called with every block of received bytes before the owner gets it.
   class raw_data_callback :
      virtual public ::particle
   {
   public:


      virtual void on_raw_data(::sockets::base_socket * psocket, char * p, ::memsize iSize) = 0;


   };


   // The Windows Sockets state that every socket shares: the descriptor, the handler links, the
   // state flags, the time stamps and time-outs, the SOCKS4 settings, the line splitting of
   // received text and the socket options.
   class base_socket :
      virtual public ::sockets::base_socket
   {
   public:


      // A peer that never ends a line must not grow the line buffer without end.
      static constexpr ::memsize max_line_length = 65536;
      // Below this age a kept connection may still be reused.
      static constexpr long long pool_seconds = 30;
      // What set_error_status records.
      static constexpr ::enum_status error_status_value = ::failure_status(0x138B);


      ::pointer < ::sockets_bsd::ssl_context > m_psslcontext;
      ::string m_strSslKeyPassword;
      ::pointer < ::sockets::base_socket_handler > m_phandler;
      ::sockets::socket_id m_socket = ::sockets::invalid_socket_id;
      ::pointer < ::networking::address > m_paddressRemote;
      ::pointer < ::networking::address > m_paddressClientRemote;
      ::pointer < ::file::file > m_pfileTraffic;
      ::pointer < ::file::file > m_pfileInputCopy;
      bool m_bMark = false;
      // On a listening socket: what each accepted TLS socket is given.
      ::string m_strSslServerCertificate;
      ::string m_strSslServerCipherList;
      ::pointer < ::sockets_bsd::raw_data_callback > m_prawdatacallback;
      long long m_iCreationTime = 0;
      bool m_bReadDisabled = false;
      bool m_bConnected = false;
      bool m_bLost = false;
      bool m_bErasedByHandler = false;
      long long m_iCloseTime = 0;
      int m_iBoundPort = -1;
      bool m_bDeleteByHandler = false;
      bool m_bCloseAndDelete = false;
      ::pointer < ::sockets::base_socket > m_psocketParent;
      ::veru::time m_timeLastRead;
      ::veru::time m_timeLastWrite;
      ::veru::time m_timeConnectTimeout{ 120, 0 };
      ::veru::time m_timeConnect;
      ::veru::time m_timeReadTouch;
      ::veru::time m_timeWriteTouch;
      ::veru::time m_timeTimeout{ 120, 0 };
      ::veru::time m_timeReset;
      bool m_bNonBlocking = false;
      bool m_bSsl = false;
      bool m_bSslNegotiate = false;
      bool m_bSslServer = false;
      bool m_bIpv6 = false;
      int m_iAddressFamily = 0;
      int m_iSocketType = 0;
      int m_iProtocolNumber = 0;
      ::string m_strProtocol;
      bool m_bClient = false;
      bool m_bRetain = false;
      bool m_bPooling = true;
      bool m_bSocks4 = false;
      ::string m_strSocks4Host;
      unsigned short m_uSocks4Port = 0;
      ::string m_strSocks4UserId;
      bool m_bDetach = false;
      bool m_bDetached = false;
      ::pointer < ::sockets::base_socket_handler > m_phandlerDetached;
      // The descriptor belongs to someone else: destruction leaves it open.
      bool m_bKeepDescriptor = false;
      bool m_bLineProtocol = false;
      // The last block ended in CR or LF, whose partner may open the next block.
      bool m_bLineEndPending = false;
      char m_chLastLineEnd = 0;
      bool m_bBareCarriageReturn = false;
      ::string m_strLine;
      ::e_status m_estatusSocket{ 0LL };
      ::string_array m_straString;
      // Non-zero: the select loop waits for that readiness.
      int m_iReadInterest = 0;
      int m_iWriteInterest = 0;
      int m_iExceptionInterest = 0;


      base_socket();
      ~base_socket() override;


      // Closes a descriptor; nothing here.
      virtual int socket_close(::sockets::socket_id socketid);
      // Called for every new descriptor, accepted ones too.
      virtual void on_socket_options(int iFamily, int iType, int iProtocol, ::sockets::socket_id socketid);
      virtual bool set_ip_options(const void * p, int iSize);
      // The request is the operating system's 8-byte IPv4 membership record.
      virtual bool ip_add_membership(const void * pmembership);
      virtual bool ip_drop_membership(const void * pmembership);
      virtual bool set_so_reuseaddr(::sockets::socket_id socketid, bool bOn);
      virtual bool set_so_keepalive(::sockets::socket_id socketid, bool bOn);
      virtual void Attach(::sockets::socket_id socketid);
      virtual void OnTrigger(int iTriggerAtom, ::sockets_bsd::trigger_data & triggerdata);
      virtual void OnCancelled(int iTriggerAtom);


      virtual ::string_array & get_string_array();


      void set_handler(::sockets::base_socket_handler * phandler) override;
      ::sockets::base_socket_handler * socket_handler() override;
      ::sockets::base_socket_handler * master_socket_handler() override;
      ::file::writable * data_sink() override;
      void free_ssl_session() override;
      ::ssl_session_st * get_ssl_session() override;
      void OnInit() override;
      void close() override;
      void set_mark() override;
      bool is_marked() override;
      unsigned short get_bound_port() override;
      bool is_connecting() override;
      void set_interests(bool bRead, bool bWrite, bool bException) override;
      bool Ready() override;
      ::sockets::base_socket * get_parent() override;
      void set_parent(::sockets::base_socket * psocketParent) override;
      unsigned short GetPort() override;
      bool SetNonblocking(bool bNonblocking) override;
      ::veru::time uptime() override;
      void set_client_remote_address(::networking::address * paddress) override;
      ::pointer < ::networking::address > get_client_remote_address() override;
      unsigned long long get_bytes_sent(bool bClear) override;
      unsigned long long get_bytes_received(bool bClear) override;
      ::veru::time last_activity_time() override;
      void touch_connect_time() override;
      void touch_read_time() override;
      void touch_write_time() override;
      void set_connect_timeout(const ::veru::time & time) override;
      void touch_times() override;
      void set_timeout(const ::veru::time & time) override;
      bool timeout_elapsed() override;
      void SetRemoteAddress(::networking::address * paddress) override;
      void OnRead() override;
      void OnWrite() override;
      void OnException() override;
      void OnDelete() override;
      void OnConnect() override;
      void OnAccept() override;
      void OnLine(const ::string & strLine) override;
      void OnRawData(char * p, ::memsize iSize) override;
      void OnData(char * p, ::memsize iSize) override;
      void OnConnectFailure() override;
      bool OnConnectRetrying() override;
      void OnReconnect() override;
      void OnDisconnect() override;
      void on_timeout() override;
      void on_connection_timeout() override;
      void set_error_status() override;
      ::e_status get_error_status() override;
      void SetDeleteByHandler(bool bDeleteByHandler) override;
      bool IsDeleteByHandler() override;
      void SetCloseAndDelete(bool bCloseAndDelete) override;
      bool IsCloseAndDelete() override;
      long long time_since_close() override;
      void set_read_disabled(bool bReadDisabled) override;
      bool is_read_disabled() override;
      void SetConnected(bool bConnected) override;
      bool IsConnected() override;
      void set_lost() override;
      bool is_lost() override;
      void set_erased_by_handler(bool bErased) override;
      bool is_erased_by_handler() override;
      unsigned short get_remote_port() override;
      ::pointer < ::networking::address > GetRemoteSocketAddress() override;

      bool set_ip_tos(unsigned char uchTos) override;
      unsigned char get_ip_tos() override;
      bool set_ip_ttl(int iTtl) override;
      int get_ip_ttl() override;
      bool set_ip_hdrincl(bool bOn) override;
      bool set_ip_multicast_ttl(int iTtl) override;
      int get_ip_multicast_ttl() override;
      bool set_ip_multicast_loop(bool bOn) override;
      bool set_ip_pktinfo(bool bOn) override;
      bool set_ip_recvtos(bool bOn) override;
      bool set_ip_recvttl(bool bOn) override;
      bool set_ip_recverr(bool bOn) override;
      bool set_ip_mtu_discover(bool bOn) override;
      int get_ip_mtu() override;
      bool get_so_acceptconn() override;
      bool set_so_broadcast(bool bOn) override;
      bool set_so_debug(bool bOn) override;
      int get_socket_error() override;
      bool set_so_dontroute(bool bOn) override;
      bool set_so_linger(short shOn, short shSeconds) override;
      bool set_so_oobinline(bool bOn) override;
      bool set_so_rcvlowat(int iBytes) override;
      bool set_so_sndlowat(int iBytes) override;
      bool set_so_rcvbuf(int iBytes) override;
      int get_so_rcvbuf() override;
      bool set_so_sndbuf(int iBytes) override;
      int get_so_sndbuf() override;
      int get_so_type() override;
      bool set_so_reuseaddr(bool bOn) override;
      bool set_so_keepalive(bool bOn) override;

      void SetLineProtocol(bool bLineProtocol) override;
      bool LineProtocol() override;
      bool BareCarriageReturnSeen() override;
      ::sockets::socket_id GetSocketId() override;
      void OnSSLConnect() override;
      void OnSSLAccept() override;
      void OnSSLConnectFailure() override;
      void OnSSLAcceptFailure() override;
      bool SSLNegotiate() override;
      bool IsSsl() override;
      void SetSsl(bool bSsl) override;
      bool IsSslNegotiate() override;
      void SetSslNegotiate(bool bNegotiate) override;
      bool IsSslServer() override;
      void SetSslServer(bool bServer) override;
      void SetIpv6(bool bIpv6) override;
      bool IsIpv6() override;
      void set_is_client() override;
      void set_socket_type(int iType) override;
      int get_socket_type() override;
      void set_socket_protocol(const ::scoped_string & scopedstrProtocol) override;
      ::string get_socket_protocol() override;
      bool is_pooling() override;
      void set_pooling(bool bPooling) override;
      void set_retain() override;
      bool is_reusable() override;
      void copy_connection(::sockets::base_socket * psocketOther) override;

      void OnSocks4Connect() override;
      void OnSocks4ConnectFailed() override;
      bool OnSocks4Read() override;
      bool IsSocks4() override;
      void SetSocks4(bool bSocks4) override;
      void set_socks4_host(const ::scoped_string & scopedstrHost) override;
      void set_socks4_port(unsigned short uPort) override;
      void set_socks4_userid(const ::scoped_string & scopedstrUserId) override;
      ::string get_socks4_host() override;
      unsigned short get_socks4_port() override;
      ::string get_socks4_userid() override;

      void SetDetached(bool bDetached) override;
      bool IsDetached() override;
      void SetDetach(bool bDetach) override;
      bool IsDetach() override;
      bool prepare_detach() override;
      void set_detached_socket_handler(::sockets::base_socket_handler * phandler) override;
      bool set_traffic_file(const ::file::path & path) override;
      ::pointer < ::file::file > get_traffic_file() override;
      bool set_input_copy_file(const ::file::path & path) override;
      bool Subscribe(int iTriggerAtom) override;
      bool Unsubscribe(int iTriggerAtom) override;
      ::string get_url() override;

      long long finalize() override;


      // The object events are raised on: the owner, or this socket when it has none.
      ::sockets::base_socket * event_target();


   protected:


      // The composite the events are raised on, when it is another object than this one.
      ::sockets::base_socket * owner();
      // The handler as the engine's handler, or null.
      ::sockets_bsd::socket_handler * engine_handler();
      // False (and the connection marked for closing) when the line would pass the limit.
      bool append_to_line(const char * p, ::memsize iSize);
      // Writes received or sent bytes to a copy file; a copy that fails is dropped, never the connection.
      void write_copy(::pointer < ::file::file > & pfile, const void * p, ::memsize iSize);
      bool set_option(int iLevel, int iOption, const void * p, int iSize, const char * pszOperation, ::sockets::socket_id socketid);
      bool set_option(int iLevel, int iOption, const void * p, int iSize, const char * pszOperation);
      bool set_flag_option(int iLevel, int iOption, bool bOn, const char * pszOperation);
      int get_int_option(int iLevel, int iOption, const char * pszOperation);


   };


   // The engine's part of a socket given through its interface: its implementation, or the socket itself.
   ::sockets_bsd::base_socket * implementation_of(::sockets::base_socket * psocket);


} // namespace sockets_bsd
