#include <winsock2.h>

#include "networking_bsd/sockets/tcp_socket.h"

#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/connection_bound.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "networking_bsd/sockets/ssl_context.h"
#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <cstring>


namespace sockets
{


   tcp_socket::output::output()
   {

      m_memory.set_size(m_iCapacity);

      m_pdata = (unsigned char *) m_memory.data();

   }


   tcp_socket::output::~output() = default;


} // namespace sockets


namespace sockets_bsd
{


   tcp_socket::tcp_socket() = default;


   tcp_socket::~tcp_socket()
   {

      if (m_socket != ::sockets::invalid_socket_id && !m_bKeepDescriptor)
      {

         tcp_socket::close();

      }

   }


   void tcp_socket::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

   }


   long long tcp_socket::finalize()
   {

      m_poutputTop.release();

      return ::sockets_bsd::base_socket::finalize();

   }


   ::memsize tcp_socket::try_send(const void * p, ::memsize iSize)
   {

      return try_write(p, iSize);

   }


   ::memsize tcp_socket::try_write(const void * p, ::memsize iSize)
   {

      if (IsSsl())
      {

         return ssl_try_write(p, iSize);

      }

      auto iSent = ::send((SOCKET) GetSocketId(), (const char *) p, (int) ::std::min < ::memsize >(iSize, 0x7fffffff), 0);

      if (iSent == SOCKET_ERROR)
      {

         auto iError = ::networking_bsd::networking_last_error();

         if (iError == WSAEWOULDBLOCK)
         {

            return 0;

         }

         trace_error() << "send " << iError << " " << ::networking_bsd::networking_error_text(iError);

         on_disconnected();

         return -1;

      }

      if (iSent > 0)
      {

         note_bytes_sent(p, iSent);

      }

      return iSent;

   }


   void tcp_socket::note_bytes_sent(const void * p, ::memsize iSent)
   {

      m_uBytesSent += (unsigned long long) iSent;

      m_timeLastWrite = ::veru::time::now();

      write_copy(m_pfileTraffic, p, iSent);

      touch_write_time();

   }


   void tcp_socket::set_certificate_host(const ::scoped_string & scopedstrHost)
   {

      m_strCertificateHost = scopedstrHost;

   }


   ::string tcp_socket::get_certificate_host()
   {

      return m_strCertificateHost;

   }


   void tcp_socket::set_certificate_authority_file(const ::scoped_string & scopedstrPath)
   {

      m_strCertificateAuthorityFile = scopedstrPath;

   }


   void tcp_socket::set_sni_host(const ::scoped_string & scopedstrHost)
   {

      m_strSniHost = scopedstrHost;

   }


   void tcp_socket::set_connection_host(const ::scoped_string & scopedstrHost)
   {

      m_strConnectionHost = scopedstrHost;

   }


   ::string tcp_socket::get_connection_host()
   {

      return m_strConnectionHost;

   }


   void tcp_socket::set_connection_port(unsigned short uPort)
   {

      m_uConnectionPort = uPort;

   }


   unsigned short tcp_socket::get_connection_port()
   {

      return m_uConnectionPort;

   }


   void tcp_socket::set_url(const ::scoped_string & scopedstrUrl)
   {

      m_strUrl = scopedstrUrl;

   }


   ::string tcp_socket::get_url()
   {

      return m_strUrl;

   }


   ::memsize tcp_socket::get_input_length()
   {

      return m_circularfileInput.m_iStoredCount;

   }


   ::memsize tcp_socket::read_input(void * p, ::memsize iSize)
   {

      auto iRead = ::std::min(iSize, m_circularfileInput.m_iStoredCount);

      if (iRead > 0)
      {

         m_circularfileInput.read(p, iRead);

      }

      resume_reading();

      return iRead;

   }


   void tcp_socket::resume_reading()
   {

      if (!m_bReadSuspended || (!m_bInputBufferDisabled && m_circularfileInput.free_space() <= 0))
      {

         return;

      }

      m_bReadSuspended = false;

      m_iReadInterest = m_bReadDisabled ? 0 : 1;

   }


   ::memsize tcp_socket::get_output_length()
   {

      return (::memsize) m_uOutputLength;

   }


   ::sockets::tcp_socket::output * tcp_socket::get_output_top()
   {

      return m_poutputTop;

   }


   void tcp_socket::set_ssl_client_context_name(const ::scoped_string & scopedstrName)
   {

      m_strSslClientContextName = scopedstrName;

   }


   void tcp_socket::InitSSLServer()
   {

      auto pcomposite = tcp_socket_composite();

      if (pcomposite != this)
      {

         pcomposite->InitSSLServer();

         return;

      }

      ::sockets::tcp_socket::InitSSLServer();

   }


   void tcp_socket::SetReconnect(bool bReconnect)
   {

      m_bReconnect = bReconnect;

   }


   bool tcp_socket::Reconnect()
   {

      return m_bReconnect;

   }


   void tcp_socket::set_is_reconnect(bool bIsReconnect)
   {

      m_bIsReconnect = bIsReconnect;

   }


   bool tcp_socket::is_reconnect()
   {

      return m_bIsReconnect;

   }


   void tcp_socket::disable_input_buffer(bool bDisable)
   {

      m_bInputBufferDisabled = bDisable;

      resume_reading();

   }


   bool tcp_socket::set_tcp_nodelay(bool bNoDelay)
   {

      int iValue = bNoDelay ? 1 : 0;

      if (::setsockopt((SOCKET) GetSocketId(), IPPROTO_TCP, TCP_NODELAY, (const char *) &iValue, sizeof(iValue)) != SOCKET_ERROR)
      {

         return true;

      }

      auto iError = ::networking_bsd::networking_last_error();

      trace_error() << "setsockopt(IPPROTO_TCP, TCP_NODELAY) " << iError << " " << ::networking_bsd::networking_error_text(iError);

      return false;

   }


   bool tcp_socket::timeout_elapsed()
   {

      return gives_way() || ::sockets_bsd::base_socket::timeout_elapsed();

   }


   // Only a connection still waiting for its request, or one whose reader has taken nothing
   // for a while, may give way: one being answered keeps its place.
   bool tcp_socket::gives_way()
   {

      if (!m_pconnectionplace)
      {

         return false;

      }

      bool bStalled = m_uOutputLength > 0 && m_timeWriteTouch.elapsed() > ::veru::time(stalled_reader_seconds, 0);

      auto pcomposite = tcp_socket_composite();

      bool bMayGiveWay = bStalled || (::is_set(pcomposite) && pcomposite->awaits_request());

      m_pconnectionplace->m_bMayGiveWay = bMayGiveWay;

      // An ask made while the connection was busy lapses.
      if (!bMayGiveWay)
      {

         m_pconnectionplace->m_bGiveWay = false;

         return false;

      }

      return m_pconnectionplace->m_bGiveWay;

   }


   void tcp_socket::OnTransferLimit()
   {

      auto pcomposite = tcp_socket_composite();

      if (pcomposite != this)
      {

         pcomposite->OnTransferLimit();

      }

   }


   void tcp_socket::enable_cert_common_name_check(bool bEnable)
   {

      m_bCertificateNameCheck = bEnable;

   }


   ::string tcp_socket::get_ssl_key_password()
   {

      return m_strSslKeyPassword;

   }


   void tcp_socket::on_socket_options(int, int, int, ::sockets::socket_id socketid)
   {

      set_so_reuseaddr(socketid, true);

      set_so_keepalive(socketid, true);

   }


   void tcp_socket::on_disconnected()
   {

      event_target()->OnDisconnect();

      SetCloseAndDelete(true);

      SetFlushBeforeClose(false);

      set_lost();

   }


   ::memsize tcp_socket::recv(void * p, ::memsize iSize)
   {

      if (IsSsl())
      {

         return ssl_recv(p, iSize);

      }

      auto iReceived = ::recv((SOCKET) GetSocketId(), (char *) p, (int) ::std::min < ::memsize >(iSize, 0x7fffffff), 0);

      if (iReceived == SOCKET_ERROR)
      {

         auto iError = ::networking_bsd::networking_last_error();

         // Nothing more has come yet: a read that follows a full one may find that.
         if (iError == WSAEWOULDBLOCK)
         {

            return 0;

         }

         trace_error() << "recv " << iError << " " << ::networking_bsd::networking_error_text(iError);

         on_disconnected();

         trace_error() << "tcp_socket::recv (B1) recv errorf(" << ::networking_bsd::networking_error_text(iError) << ")";

         return -1;

      }

      if (iReceived == 0)
      {

         trace_information() << "tcp_socket::recv (B2) recv disconnect";

         on_disconnected();

         SetShutdown(GetShutdown() | 1);

         return 0;

      }

      if (iReceived < 0 || iReceived > iSize)
      {

         trace_error() << "tcp_socket::recv " << iReceived << " abnormal value from recv";

         trace_error() << "tcp_socket::recv (B3) recv abnormal value from recv";

         return iReceived;

      }

      touch_read_time();

      return iReceived;

   }


   ::memsize tcp_socket::read(void * p, ::memsize iSize)
   {

      auto iRead = recv(p, iSize);

      if (iRead < 0)
      {

         trace_error() << "tcp_socket::read " << (long long) iRead << " abnormal value from rcv";

         return iRead;

      }

      if (iRead == 0 || iRead > iSize)
      {

         return iRead;

      }

      m_uBytesReceived += (unsigned long long) iRead;

      m_timeLastRead = ::veru::time::now();

      write_copy(m_pfileTraffic, p, iRead);

      if (!m_bInputBufferDisabled)
      {

         m_circularfileInput.write(p, iRead);

      }

      return iRead;

   }


   // A read that filled the buffer most likely left more behind it, and every wait of the
   // handler is a round trip through the platform's socket service: such a read is followed by
   // another before the handler waits again, up to read_burst reads so that one busy socket
   // does not starve the others.
   void tcp_socket::OnRead()
   {

      // Under Wine a refused connect also reads as readable: no peer ended anything, and the
      // write or exception set tells the attempt's outcome.
      if (is_connecting())
      {

         return;

      }

      for (int i = 0; i < read_burst; i++)
      {

         if (!read_once())
         {

            return;

         }

      }

   }


   // The input buffer never drops bytes: a read takes no more than it can hold, and a full
   // buffer stops the reading until read_input makes room. True when the read filled what it
   // asked for and the socket goes on reading.
   bool tcp_socket::read_once()
   {

      if (m_chaRead.empty())
      {

         m_chaRead.resize(read_size_first + 1);

      }

      auto iSize = (::memsize) m_chaRead.size() - 1;

      if (!m_bInputBufferDisabled)
      {

         iSize = ::std::min(iSize, m_circularfileInput.free_space());

         if (iSize <= 0)
         {

            trace_warning() << "tcp_socket::read : input buffer full, reading waits until it is read";

            m_bReadSuspended = true;

            m_iReadInterest = 0;

            return false;

         }

      }

      ::memsize iRead = 0;

      try
      {

         iRead = read(m_chaRead.data(), iSize);

      }
      catch (const ::exception &)
      {

         return false;

      }

      OnRawData(m_chaRead.data(), iRead);

      bool bFull = iRead == iSize && !IsSsl() && !IsCloseAndDelete() && m_iReadInterest != 0;

      // A bulk transfer: fewer, larger reads from here on.
      if (bFull && (::memsize) m_chaRead.size() <= read_size)
      {

         m_chaRead.resize(read_size + 1);

      }

      return bFull;

   }


   void tcp_socket::OnRawData(char * p, ::memsize iSize)
   {

      if (iSize > 0)
      {

         touch_read_time();

         ::sockets_bsd::base_socket::OnRawData(p, iSize);

      }

      if (m_bInputBufferDisabled)
      {

         return;

      }

      while (IsSocks4() && get_input_length() != 0)
      {

         if (IsCloseAndDelete() || OnSocks4Read())
         {

            break;

         }

      }

   }


   void tcp_socket::OnLine(const ::string & strLine)
   {

      ::sockets_bsd::base_socket::OnLine(strLine);

   }


   void tcp_socket::OnData(char * p, ::memsize iSize)
   {

      ::sockets_bsd::base_socket::OnData(p, iSize);

   }


   void tcp_socket::SetLineProtocol(bool bLineProtocol)
   {

      ::sockets_bsd::base_socket::SetLineProtocol(bLineProtocol);

      disable_input_buffer(bLineProtocol);

   }


   unsigned long long tcp_socket::get_bytes_sent(bool bClear)
   {

      auto u = m_uBytesSent;

      if (bClear)
      {

         m_uBytesSent = 0;

      }

      return u;

   }


   unsigned long long tcp_socket::get_bytes_received(bool bClear)
   {

      auto u = m_uBytesReceived;

      if (bClear)
      {

         m_uBytesReceived = 0;

      }

      return u;

   }


   // TLS negotiation comes with TLS; until then a TLS connection does nothing here.
   void tcp_socket::buffer_output(const void * p, ::memsize iSize)
   {

      m_uOutputLength += (unsigned long long) iSize;

      auto pbyte = (const unsigned char *) p;

      while (iSize > 0)
      {

         if (!m_poutputTop || m_poutputTop->free_space() <= 0)
         {

            m_poutputTop = ::pointer < ::sockets::tcp_socket::output >::adopt(new ::sockets::tcp_socket::output());

            m_outputlist.push_back(m_poutputTop);

         }

         auto iCopy = (int) ::std::min < ::memsize >(iSize, m_poutputTop->free_space());

         ::memcpy(m_poutputTop->m_pdata + m_poutputTop->m_iWriteIndex, pbyte, (size_t) iCopy);

         m_poutputTop->m_iWriteIndex += iCopy;

         m_poutputTop->m_iUnsent += iCopy;

         pbyte += iCopy;

         iSize -= iCopy;

      }

   }


   void tcp_socket::update_write_interest()
   {

      m_iWriteInterest = m_outputlist.empty() ? 0 : 1;

   }


   void tcp_socket::drain_output()
   {

      auto uOutputBefore = m_uOutputLength;

      while (!m_outputlist.empty())
      {

         auto poutput = m_outputlist.front();

         auto iSent = try_send(poutput->m_pdata + poutput->m_iReadIndex, poutput->m_iUnsent);

         if (iSent < 1)
         {

            break;

         }

         poutput->m_iReadIndex += (int) iSent;

         poutput->m_iUnsent -= (int) iSent;

         m_uOutputLength -= (unsigned long long) iSent;

         if (poutput->m_iUnsent > 0)
         {

            break;

         }

         m_outputlist.pop_front();

         if (poutput == m_poutputTop)
         {

            m_poutputTop.release();

         }

         if (m_outputlist.empty())
         {

            tcp_socket_composite()->OnOutputDrained();

            break;

         }

      }

      if (m_uTransferLimit > 0 && uOutputBefore > m_uTransferLimit && m_uOutputLength < m_uTransferLimit)
      {

         OnTransferLimit();

      }

      update_write_interest();

   }


   void tcp_socket::write(const void * p, ::memsize iSize)
   {

      if (!Ready() && !is_connecting())
      {

         trace_error() << "write: Attempt to write to a non-ready socket";

         if (GetSocketId() == ::sockets::invalid_socket_id)
         {

            trace_error() << "write: * GetSocketId() == INVALID_SOCKET";

         }

         if (is_connecting())
         {

            trace_error() << "write: * is_connecting()";

         }

         if (IsCloseAndDelete())
         {

            trace_error() << "write: * IsCloseAndDelete()";

         }

         // The interface gives no result: the owner finds the failure in the error status.
         set_error_status();

         return;

      }

      if (!IsConnected())
      {

         trace_information() << "write: Attempt to write to a non-connected socket, will be sent on connect";

         buffer_output(p, iSize);

         return;

      }

      if (m_poutputTop)
      {

         buffer_output(p, iSize);

         return;

      }

      auto iSent = try_send(p, iSize);

      if (iSent >= 0 && iSent < iSize)
      {

         buffer_output((const unsigned char *) p + iSent, iSize - iSent);

      }

      update_write_interest();

   }


   void tcp_socket::close()
   {

      if (GetSocketId() == ::sockets::invalid_socket_id)
      {

         trace_warning() << "socket::close: file descriptor invalid";

         return;

      }

      m_psslcontext.release();

      SetNonblocking(true);

      if (!is_lost() && IsConnected() && (GetShutdown() & 1) == 0)
      {

         if (::shutdown((SOCKET) GetSocketId(), SD_SEND) == SOCKET_ERROR)
         {

            auto iError = ::networking_bsd::networking_last_error();

            trace_error() << "shutdown " << iError << " " << ::networking_bsd::networking_error_text(iError);

         }

      }

      if (!is_lost())
      {

         char chaRest[1000];

         if (::recv((SOCKET) GetSocketId(), chaRest, sizeof(chaRest), 0) > 0)
         {

            trace_information() << "read() after shutdown: bytes read";

         }

      }

      ::sockets_bsd::socket::close();

   }


} // namespace sockets_bsd
