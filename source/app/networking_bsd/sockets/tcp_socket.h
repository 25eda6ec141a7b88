#pragma once


#include "networking_bsd/sockets/stream_socket.h"
#include "networking_bsd/sockets/tls_peer_check.h"
#include "veru/file/circular_file.h"
#include "veru/memory/memory.h"
#include "veru/sockets/tcp_socket.h"

#include <list>
#include <vector>


namespace sockets
{


   // One block of queued output: bytes from the read index to the write index wait to be sent.
   class tcp_socket::output :
      virtual public ::particle
   {
   public:


      static constexpr int block_size = 1024000;


      int m_iReadIndex = 0;
      int m_iWriteIndex = 0;
      int m_iUnsent = 0;
      unsigned char * m_pdata = nullptr;
      ::memory m_memory;
      int m_iCapacity = block_size;


      output();
      ~output() override;


      int free_space() const { return m_iCapacity - m_iWriteIndex; }


   };


} // namespace sockets


struct ssl_st;
struct ssl_ctx_st;
struct ssl_method_st;


namespace sockets_bsd
{


   class ssl_client_context;


   // What the factory makes for every sockets::tcp_socket: the connection, plain or through a
   // SOCKS4 proxy, the receiving of bytes into lines, data and the input buffer, and the sending
   // of bytes directly or through the queue of output blocks. Events go to the composite.
   class tcp_socket :
      virtual public ::sockets_bsd::stream_socket,
      virtual public ::sockets::tcp_socket
   {
   public:


      // A read's first size, and the most a read takes once reads fill the buffer.
      static constexpr ::memsize read_size_first = 16400;
      static constexpr ::memsize read_size = 1048576;
      static constexpr int read_burst = 64;
      static constexpr int socks4_request_size = 1000;


      ::string m_strSniHost;
      ::file::circular_file m_circularfileInput;
      ::string m_strUrl;
      bool m_bInputBufferDisabled = false;
      // A full input buffer stopped the reading until read_input makes room.
      bool m_bReadSuspended = false;
      unsigned long long m_uBytesSent = 0;
      unsigned long long m_uBytesReceived = 0;
      // One byte more than a read takes; made on the first read.
      ::std::vector < char > m_chaRead;
      ::std::list < ::pointer < ::sockets::tcp_socket::output > > m_outputlist;
      ::pointer < ::sockets::tcp_socket::output > m_poutputTop;
      unsigned long long m_uTransferLimit = 0;
      // Output waiting this long with no byte taken by the peer: a stalled reader.
      static constexpr long long stalled_reader_seconds = 3;
      unsigned long long m_uOutputLength = 0;
      bool m_bReuseSslSession = true;
      int m_iSocks4State = 0;
      unsigned char m_uchSocks4Version = 0;
      unsigned char m_uchSocks4Code = 0;
      unsigned short m_uSocks4ReplyPort = 0;
      unsigned int m_uSocks4ReplyAddress = 0;
      // The SOCKS4 server failed with try-direct on: the next attempt goes to the target itself.
      bool m_bSocks4Direct = false;
      ::string m_strConnectionHost;
      unsigned short m_uConnectionPort = 0;
      bool m_bReconnect = false;
      bool m_bIsReconnect = false;
      ::string m_strCertificateHost;
      bool m_bCertificateNameCheck = true;
      ::string m_strSslClientContextName;
      ::string m_strCertificateAuthorityFile;
      bool m_bSslSessionOffered = false;
      // Session-ticket keys of a server connection, 48 bytes each: name, HMAC key, AES key.
      ::memory m_memoryTicketKeys;


      tcp_socket();
      // Closes a descriptor still open.
      ~tcp_socket() override;


      // The implementation makes no implementation of its own.
      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      ::memsize try_send(const void * p, ::memsize iSize) override;
      ::memsize try_write(const void * p, ::memsize iSize) override;
      bool open(const ::scoped_string & scopedstrHost, unsigned short uPort) override;
      bool open(::networking::address * paddress, ::networking::address * paddressBind, bool bSkipSocks) override;
      using ::sockets::tcp_socket::open;
      void set_certificate_host(const ::scoped_string & scopedstrHost) override;
      ::string get_certificate_host() override;
      void set_sni_host(const ::scoped_string & scopedstrHost) override;
      void set_certificate_authority_file(const ::scoped_string & scopedstrPath) override;
      void set_connection_host(const ::scoped_string & scopedstrHost) override;
      ::string get_connection_host() override;
      void set_connection_port(unsigned short uPort) override;
      unsigned short get_connection_port() override;
      void set_url(const ::scoped_string & scopedstrUrl) override;
      ::memsize get_input_length() override;
      ::memsize read_input(void * p, ::memsize iSize) override;
      ::memsize get_output_length() override;
      ::sockets::tcp_socket::output * get_output_top() override;
      void set_ssl_client_context_name(const ::scoped_string & scopedstrName) override;
      void InitSSLServer() override;
      void SetReconnect(bool bReconnect) override;
      bool Reconnect() override;
      void set_is_reconnect(bool bIsReconnect) override;
      bool is_reconnect() override;
      void disable_input_buffer(bool bDisable) override;
      bool set_tcp_nodelay(bool bNoDelay) override;
      void OnTransferLimit() override;
      bool timeout_elapsed() override;
      // Tells its place whether it may give way, and answers whether it was asked to.
      bool gives_way();
      ::memsize read(void * p, ::memsize iSize) override;
      ::memsize recv(void * p, ::memsize iSize) override;
      void enable_cert_common_name_check(bool bEnable) override;
      ::string get_ssl_key_password() override;
      void buffer_output(const void * p, ::memsize iSize) override;

      void on_socket_options(int iFamily, int iType, int iProtocol, ::sockets::socket_id socketid) override;
      void close() override;
      void OnRead() override;
      bool read_once();
      void OnWrite() override;
      void OnException() override;
      void OnLine(const ::string & strLine) override;
      void OnRawData(char * p, ::memsize iSize) override;
      void OnData(char * p, ::memsize iSize) override;
      void on_connection_timeout() override;
      void SetLineProtocol(bool bLineProtocol) override;
      unsigned long long get_bytes_sent(bool bClear) override;
      unsigned long long get_bytes_received(bool bClear) override;
      void OnSSLConnect() override;
      bool SSLNegotiate() override;
      void OnSocks4Connect() override;
      void OnSocks4ConnectFailed() override;
      bool OnSocks4Read() override;
      ::string get_url() override;

      void write(const void * p, ::memsize iSize) override;

      // TLS, client half: the shared context of the client context name (or of the empty name).
      void InitSSLClient() override;
      void InitializeContext(const ::scoped_string & scopedstrContextName, const ::ssl_method_st * pmethod);
      // 0 when the chain checked out and, while the check is on, the certificate names the host;
      // the chain result otherwise, or 50 (no certificate, or another name).
      long long cert_common_name_check(const ::scoped_string & scopedstrHost) override;
      // The name the certificate must carry: the certificate host, else the connection host.
      ::string checked_certificate_host() const;
      // How this connection checks its server, to match kept connections by.
      ::sockets_bsd::tls_peer_check peer_check();
      ::ssl_st * GetSsl();
      ::ssl_ctx_st * GetSslContext();

      // TLS, server half: a "cat://" bundle or a ".cat" name, else a PEM file with the key.
      void InitializeContext(const ::scoped_string & scopedstrContextName, const ::scoped_string & scopedstrCertificate, const ::scoped_string & scopedstrPassword, const ::ssl_method_st * pmethod);
      void init_ssl_server_context() override;
      void OnSSLAccept() override;


   protected:


      // Counts, times and copies bytes that went out.
      void note_bytes_sent(const void * p, ::memsize iSent);
      bool ssl_negotiate_client();
      // The handshake step itself.
      virtual int ssl_connect();
      // A handshake that ended with 0 while a saved session was kept: the session is let go and
      // the next step shakes hands without it, once. False when there is nothing to retry.
      bool retry_without_saved_session(::sockets_bsd::ssl_client_context * pclientcontext);
      bool ssl_negotiate_server();
      void ssl_accept_failed();
      void load_server_certificate(::ssl_ctx_st * pctx, const ::scoped_string & scopedstrContextName, const ::scoped_string & scopedstrCertificate, const ::scoped_string & scopedstrPassword);
      void ssl_connect_failed();
      // Saved sessions are kept per host and port, so one server's session goes to no other.
      ::string ssl_session_key();
      ::memsize ssl_recv(void * p, ::memsize iSize);
      ::memsize ssl_try_write(const void * p, ::memsize iSize);


      // The connection ended: the owner hears of it and the handler closes the socket.
      void on_disconnected();
      // The connect did not succeed and will not be tried again.
      void fail_connection();
      // Whether the retry setting allows another attempt.
      bool may_retry_connection();
      // The handler's SOCKS4 settings complete what the socket does not set itself.
      void socks4_settings(::string & strHost, unsigned short & uPort, ::string & strUserId);
      bool socks4_try_direct();
      // Connects the new descriptor, directly or through the SOCKS4 server.
      bool connect_descriptor(::sockets::socket_id socketid, ::networking::address * paddress, ::networking::address * paddressBind, bool bSkipSocks);
      void drain_output();
      void update_write_interest();
      void resume_reading();


   };


} // namespace sockets_bsd
