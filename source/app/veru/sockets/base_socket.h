#pragma once


#include "veru/file/writable.h"
#include "veru/object/object.h"
#include "veru/sockets/socket_id.h"
#include "veru/task/time.h"


struct ssl_session_st;
namespace file { class file; class path; }
namespace networking { class address; class networking; }


namespace sockets
{


   class base_socket_handler;
   class socket_thread;
   class stream_socket;
   class tcp_socket;


   // Every socket of the framework: state, time stamps, addresses, options, TLS and SOCKS4 hooks and
   // the events the handler raises. An interface object does no networking: once initialized it
   // keeps an implementation that the factory made for its interface type and forwards to it; the
   // implementation raises its events on the interface object (the composite).
   class base_socket :
      virtual public ::object,
      virtual public ::file::writable
   {
   public:


      // 0: the networking object's default; 1 or 2: the chosen mode.
      int m_iAddressFamilyMode = 0;
      // The thread that runs the socket once it is detached.
      ::pointer < ::sockets::socket_thread > m_psocketthread;
      ::pointer < ::particle > m_pparticleHeld;


      base_socket();
      ~base_socket() override;


      virtual ::string composite_text();
      virtual void set_handler(::sockets::base_socket_handler * phandler);
      virtual ::pointer < ::sockets::socket_thread > create_socket_thread();
      // Hands the socket to a socket thread of its own.
      virtual void detach();
      virtual int address_family();
      // From mode 2 to mode 1, else to mode 2; the other one when the first is not available.
      virtual void switch_address_family();

      // Null here; a socket with an implementation answers it (or itself) and its composite.
      virtual ::sockets::base_socket * base_socket_impl();
      virtual ::sockets::base_socket * base_socket_composite();
      virtual ::sockets::stream_socket * stream_socket_impl();
      virtual ::sockets::stream_socket * stream_socket_composite();
      virtual ::sockets::tcp_socket * tcp_socket_impl();
      virtual ::sockets::tcp_socket * tcp_socket_composite();
      ::sockets::base_socket * base_socket_impl() const;
      ::sockets::base_socket * base_socket_composite() const;
      ::sockets::stream_socket * stream_socket_impl() const;
      ::sockets::stream_socket * stream_socket_composite() const;
      ::sockets::tcp_socket * tcp_socket_impl() const;
      ::sockets::tcp_socket * tcp_socket_composite() const;

      // The system's one networking object (made on first use).
      virtual ::networking::networking * networking();
      // The handler serving the socket (a detached socket's own), and the one that owns it.
      virtual ::sockets::base_socket_handler * socket_handler();
      virtual ::sockets::base_socket_handler * master_socket_handler();
      // Where received bytes are copied to, or null.
      virtual ::file::writable * data_sink();
      virtual void free_ssl_session();
      virtual ::ssl_session_st * get_ssl_session();
      // Raised on each accepted socket before its handler gets it.
      virtual void OnInit();
      virtual void close();
      virtual void init_ssl_server_context();
      virtual void set_mark();
      virtual bool is_marked();
      virtual unsigned short get_bound_port();
      virtual bool is_connecting();
      virtual void set_interests(bool bRead, bool bWrite, bool bException);
      // Open and not marked for closing.
      virtual bool Ready();
      bool Ready() const;
      virtual ::sockets::base_socket * get_parent();
      // The listening socket that accepted this one.
      virtual void set_parent(::sockets::base_socket * psocketParent);
      virtual void on_set_parent();
      virtual unsigned short GetPort();
      virtual bool SetNonblocking(bool bNonblocking);
      virtual ::veru::time uptime();
      virtual void set_client_remote_address(::networking::address * paddress);
      virtual ::pointer < ::networking::address > get_client_remote_address();
      // With bClear the count starts again at 0.
      virtual unsigned long long get_bytes_sent(bool bClear);
      virtual unsigned long long get_bytes_received(bool bClear);
      virtual ::veru::time last_activity_time();
      virtual void touch_connect_time();
      virtual void touch_read_time();
      virtual void touch_write_time();
      virtual void set_connect_timeout(const ::veru::time & time);
      virtual void touch_times();
      virtual void set_timeout(const ::veru::time & time);
      virtual bool timeout_elapsed();
      // The connection still waits for its peer's request to come whole: at its listener's
      // bound it may give way to others.
      virtual bool awaits_request();
      virtual void SetRemoteAddress(::networking::address * paddress);

      // The descriptor is readable, writable, or in the exception set.
      virtual void OnRead();
      virtual void OnWrite();
      virtual void OnException();
      virtual void OnDelete();
      virtual void OnConnect();
      virtual void OnAccept();
      virtual void OnLine(const ::string & strLine);
      // A line grew over the line protocol's limit: true when the socket answered and closes on
      // its own, false to have the connection closed at once.
      virtual bool OnLineOverLimit();
      // Received bytes; p has room for one more byte after them. They are split into lines while
      // the line protocol is on, else passed to OnData.
      virtual void OnRawData(char * p, ::memsize iSize);
      virtual void OnData(char * p, ::memsize iSize);
      virtual void OnConnectFailure();
      // True: try again after a connect time-out.
      virtual bool OnConnectRetrying();
      virtual void OnReconnect();
      virtual void OnDisconnect();
      virtual void on_timeout();
      virtual void on_connection_timeout();
      // Records that the connection failed (a write that could not be taken, a connect time-out).
      virtual void set_error_status();
      virtual ::e_status get_error_status();

      virtual void SetDeleteByHandler(bool bDeleteByHandler);
      virtual bool IsDeleteByHandler();
      virtual void SetCloseAndDelete(bool bCloseAndDelete);
      virtual bool IsCloseAndDelete();
      virtual long long time_since_close();
      virtual void set_read_disabled(bool bReadDisabled);
      virtual bool is_read_disabled();
      virtual void SetConnected(bool bConnected);
      virtual bool IsConnected();
      // A lost connection never goes to the reuse pool.
      virtual void set_lost();
      virtual bool is_lost();
      virtual void set_erased_by_handler(bool bErased);
      virtual bool is_erased_by_handler();
      virtual unsigned short get_remote_port();
      virtual ::pointer < ::networking::address > GetRemoteSocketAddress();

      virtual bool set_ip_tos(unsigned char uchTos);
      virtual unsigned char get_ip_tos();
      virtual bool set_ip_ttl(int iTtl);
      virtual int get_ip_ttl();
      virtual bool set_ip_hdrincl(bool bOn);
      virtual bool set_ip_multicast_ttl(int iTtl);
      virtual int get_ip_multicast_ttl();
      virtual bool set_ip_multicast_loop(bool bOn);
      virtual bool set_ip_pktinfo(bool bOn);
      virtual bool set_ip_recvtos(bool bOn);
      virtual bool set_ip_recvttl(bool bOn);
      virtual bool set_ip_recverr(bool bOn);
      virtual bool set_ip_mtu_discover(bool bOn);
      virtual int get_ip_mtu();
      virtual bool get_so_acceptconn();
      virtual bool set_so_broadcast(bool bOn);
      virtual bool set_so_debug(bool bOn);
      virtual int get_socket_error();
      virtual bool set_so_dontroute(bool bOn);
      virtual bool set_so_linger(short shOn, short shSeconds);
      virtual bool set_so_oobinline(bool bOn);
      virtual bool set_so_rcvlowat(int iBytes);
      virtual bool set_so_sndlowat(int iBytes);
      virtual bool set_so_rcvbuf(int iBytes);
      virtual int get_so_rcvbuf();
      virtual bool set_so_sndbuf(int iBytes);
      virtual int get_so_sndbuf();
      virtual int get_so_type();
      virtual bool set_so_reuseaddr(bool bOn);
      virtual bool set_so_keepalive(bool bOn);

      virtual void SetLineProtocol(bool bLineProtocol);
      virtual bool LineProtocol();
      // A line so far ended at a CR with no LF after it.
      virtual bool BareCarriageReturnSeen();
      virtual ::sockets::socket_id GetSocketId();
      virtual void OnSSLConnect();
      virtual void OnSSLAccept();
      virtual void OnSSLConnectFailure();
      virtual void OnSSLAcceptFailure();
      virtual bool SSLNegotiate();
      virtual bool IsSsl();
      virtual void SetSsl(bool bSsl);
      virtual bool IsSslNegotiate();
      virtual void SetSslNegotiate(bool bNegotiate);
      virtual bool IsSslServer();
      virtual void SetSslServer(bool bServer);
      virtual void SetIpv6(bool bIpv6);
      virtual bool IsIpv6();
      virtual void set_is_client();
      virtual void set_socket_type(int iType);
      virtual int get_socket_type();
      virtual void set_socket_protocol(const ::scoped_string & scopedstrProtocol);
      virtual ::string get_socket_protocol();
      virtual bool is_pooling();
      virtual void set_pooling(bool bPooling);
      virtual void set_retain();
      virtual bool is_reusable();
      // Takes over the other socket's connection settings and addresses.
      virtual void copy_connection(::sockets::base_socket * psocketOther);

      virtual void OnSocks4Connect();
      virtual void OnSocks4ConnectFailed();
      // True while more of the reply is needed.
      virtual bool OnSocks4Read();
      virtual bool IsSocks4();
      virtual void SetSocks4(bool bSocks4);
      virtual void set_socks4_host(const ::scoped_string & scopedstrHost);
      virtual void set_socks4_port(unsigned short uPort);
      virtual void set_socks4_userid(const ::scoped_string & scopedstrUserId);
      virtual ::string get_socks4_host();
      virtual unsigned short get_socks4_port();
      virtual ::string get_socks4_userid();

      virtual void SetDetached(bool bDetached);
      virtual bool IsDetached();
      virtual void SetDetach(bool bDetach);
      virtual bool IsDetach();
      // Asks the handler to move the socket to a thread of its own; misuse throws.
      virtual bool prepare_detach();
      virtual void set_detached_socket_handler(::sockets::base_socket_handler * phandler);
      // Copies of every byte sent and received, and of every block received, for debugging: they
      // hold what TLS protects, so only a debug build writes them, into a file that only the
      // current user may open; other builds refuse (false).
      virtual bool set_traffic_file(const ::file::path & path);
      virtual ::pointer < ::file::file > get_traffic_file();
      virtual bool set_input_copy_file(const ::file::path & path);
      virtual bool Subscribe(int iTriggerAtom);
      virtual bool Unsubscribe(int iTriggerAtom);
      virtual ::string get_url();

      // Sends the bytes on the connection.
      void write(const void * p, ::memsize iSize) override;
      ::memsize write_raw(const void * p, ::memsize iSize) override;

      bool run() override;
      long long finalize() override;

      // Every socket traces in the "socket" category.
      int trace_category() override;
      ::trace_statement prepare_trace_statement(::trace_statement && statement) override;


   };


} // namespace sockets
