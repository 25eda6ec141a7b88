#include "networking_bsd/sockets/base_socket.h"

#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/private_copy_file.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "networking_bsd/sockets/ssl_context.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/file.h"
#include "veru/networking/address.h"
#include "veru/networking/networking.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace sockets_bsd
{


   namespace
   {


      bool is_positive(const ::veru::time & time)
      {

         return time.m_iSecond > 0 || (time.m_iSecond == 0 && time.m_iNanosecond > 0);

      }


   } // namespace


   base_socket::base_socket() :
      m_iCreationTime(::veru::time::now().m_iSecond)
   {

      auto timeNow = ::veru::time::now();

      m_timeReadTouch = timeNow;

      m_timeWriteTouch = timeNow;

      m_timeReset = timeNow;

   }


   base_socket::~base_socket() = default;


   int base_socket::socket_close(::sockets::socket_id)
   {

      return 0;

   }


   void base_socket::on_socket_options(int, int, int, ::sockets::socket_id)
   {

   }


   void base_socket::Attach(::sockets::socket_id socketid)
   {

      m_socket = socketid;

   }


   void base_socket::OnTrigger(int, ::sockets_bsd::trigger_data &)
   {

   }


   void base_socket::OnCancelled(int)
   {

   }


   ::string_array & base_socket::get_string_array()
   {

      return m_straString;

   }


   ::sockets::base_socket * base_socket::owner()
   {

      auto pcomposite = base_socket_composite();

      return pcomposite == this ? nullptr : pcomposite;

   }


   ::sockets::base_socket * base_socket::event_target()
   {

      auto powner = owner();

      return ::is_set(powner) ? powner : this;

   }


   ::sockets_bsd::socket_handler * base_socket::engine_handler()
   {

      return dynamic_cast < ::sockets_bsd::socket_handler * >(socket_handler());

   }


   void base_socket::set_handler(::sockets::base_socket_handler * phandler)
   {

      if (::is_null(phandler))
      {

         m_phandler.release();

         m_phandlerDetached.release();

         return;

      }

      if (!IsDetached())
      {

         m_phandler = phandler;

         return;

      }

      if (!phandler->is_detached_handler())
      {

         throw ::exception(::error_wrong_state, "set_handler: a detached socket takes a detached handler only");

      }

      m_phandlerDetached = phandler;

   }


   ::sockets::base_socket_handler * base_socket::socket_handler()
   {

      return IsDetached() ? m_phandlerDetached.get() : m_phandler.get();

   }


   ::sockets::base_socket_handler * base_socket::master_socket_handler()
   {

      return m_phandler;

   }


   ::file::writable * base_socket::data_sink()
   {

      return m_pfileInputCopy.get();

   }


   // The saved session lives in the shared client context of the TLS state, which comes with TLS;
   // until then a connection has none to give or free.
   void base_socket::free_ssl_session()
   {

   }


   ::ssl_session_st * base_socket::get_ssl_session()
   {

      return nullptr;

   }


   void base_socket::OnInit()
   {

   }


   void base_socket::close()
   {

      m_psslcontext.release();

   }


   void base_socket::set_mark()
   {

      m_bMark = true;

   }


   bool base_socket::is_marked()
   {

      return m_bMark;

   }


   unsigned short base_socket::get_bound_port()
   {

      return (unsigned short) m_iBoundPort;

   }


   bool base_socket::is_connecting()
   {

      return false;

   }


   void base_socket::set_interests(bool bRead, bool bWrite, bool bException)
   {

      m_iReadInterest = bRead ? 1 : 0;

      m_iWriteInterest = bWrite ? 1 : 0;

      m_iExceptionInterest = bException ? 1 : 0;

   }


   bool base_socket::Ready()
   {

      return m_socket != ::sockets::invalid_socket_id && !IsCloseAndDelete();

   }


   ::sockets::base_socket * base_socket::get_parent()
   {

      return m_psocketParent;

   }


   void base_socket::set_parent(::sockets::base_socket * psocketParent)
   {

      m_psocketParent = psocketParent;

      if (auto powner = owner())
      {

         powner->on_set_parent();

      }

   }


   unsigned short base_socket::GetPort()
   {

      trace_warning() << "GetPort only implemented for listen_socket";

      return 0;

   }


   ::veru::time base_socket::uptime()
   {

      return { ::veru::time::now().m_iSecond - m_iCreationTime, 0 };

   }


   void base_socket::set_client_remote_address(::networking::address * paddress)
   {

      m_paddressClientRemote = paddress;

   }


   ::pointer < ::networking::address > base_socket::get_client_remote_address()
   {

      return m_paddressClientRemote;

   }


   unsigned long long base_socket::get_bytes_sent(bool)
   {

      return 0;

   }


   unsigned long long base_socket::get_bytes_received(bool)
   {

      return 0;

   }


   ::veru::time base_socket::last_activity_time()
   {

      return ::std::max({ m_timeLastRead, m_timeLastWrite, m_timeConnect });

   }


   void base_socket::touch_connect_time()
   {

      m_timeConnect = ::veru::time::now();

   }


   void base_socket::touch_read_time()
   {

      m_timeReadTouch = ::veru::time::now();

   }


   void base_socket::touch_write_time()
   {

      m_timeWriteTouch = ::veru::time::now();

   }


   void base_socket::set_connect_timeout(const ::veru::time & time)
   {

      m_timeConnectTimeout = time;

   }


   void base_socket::touch_times()
   {

      auto timeNow = ::veru::time::now();

      m_timeReset = timeNow;

      m_timeReadTouch = timeNow;

      m_timeWriteTouch = timeNow;

   }


   void base_socket::set_timeout(const ::veru::time & time)
   {

      m_timeTimeout = time;

      auto phandler = engine_handler();

      if (!phandler)
      {

         return;

      }

      if (is_positive(time))
      {

         phandler->add_to_list(m_socket, ::sockets_bsd::e_list_timeout);

      }
      else
      {

         phandler->remove_from_list(m_socket, ::sockets_bsd::e_list_timeout);

      }

   }


   bool base_socket::timeout_elapsed()
   {

      if (is_connecting())
      {

         return is_positive(m_timeConnectTimeout) && m_timeConnect.elapsed() > m_timeConnectTimeout;

      }

      return is_positive(m_timeTimeout) && ::std::max(m_timeReadTouch, m_timeWriteTouch).elapsed() > m_timeTimeout;

   }


   void base_socket::SetRemoteAddress(::networking::address * paddress)
   {

      m_paddressRemote = paddress;

   }


   ::pointer < ::networking::address > base_socket::GetRemoteSocketAddress()
   {

      return m_paddressRemote;

   }


   unsigned short base_socket::get_remote_port()
   {

      return m_paddressRemote ? m_paddressRemote->get_port() : 0;

   }


   void base_socket::OnRead()
   {

   }


   void base_socket::OnWrite()
   {

   }


   void base_socket::OnException()
   {

      auto iError = get_socket_error();

      trace_fatal() << "exception on select " << iError << " " << ::networking_bsd::networking_error_text(iError);

      SetCloseAndDelete(true);

   }


   void base_socket::OnDelete()
   {

      if (auto powner = owner())
      {

         powner->OnDelete();

      }

   }


   void base_socket::OnConnect()
   {

      if (auto powner = owner())
      {

         powner->OnConnect();

      }

   }


   void base_socket::OnAccept()
   {

      if (auto powner = owner())
      {

         powner->OnAccept();

      }

   }


   void base_socket::OnLine(const ::string & strLine)
   {

      if (auto powner = owner())
      {

         powner->OnLine(strLine);

      }

   }


   bool base_socket::append_to_line(const char * p, ::memsize iSize)
   {

      if (m_strLine.length() + iSize > max_line_length)
      {

         trace_error() << "OnRawData: a line longer than " << (long long) max_line_length << " bytes, the connection is closed";

         m_strLine.clear();

         auto powner = owner();

         if (!powner || !powner->OnLineOverLimit())
         {

            SetCloseAndDelete(true);

         }

         return false;

      }

      if (iSize > 0)
      {

         m_strLine.append(p, iSize);

      }

      return true;

   }


   void base_socket::write_copy(::pointer < ::file::file > & pfile, const void * p, ::memsize iSize)
   {

      if (!pfile || iSize <= 0)
      {

         return;

      }

      try
      {

         pfile->write(p, iSize);

      }
      catch (const ::exception & exception)
      {

         trace_error() << "the copy file failed and is no longer written: " << exception.m_strMessage;

         pfile.release();

      }

   }


   // Lines end at CR or LF (the terminator is not part of the line); a CR LF or LF CR pair is one
   // terminator, also when a read ends between the two. A NUL byte inside a line is kept.
   void base_socket::OnRawData(char * p, ::memsize iSize)
   {

      write_copy(m_pfileInputCopy, p, iSize);

      if (!m_bLineProtocol)
      {

         // The second half of the last line's CR LF, read after the line turned the protocol off.
         if (iSize <= 0)
         {

            return;

         }

         ::memsize iSkip = m_bLineEndPending && (p[0] == '\r' || p[0] == '\n') && p[0] != m_chLastLineEnd ? 1 : 0;

         m_bLineEndPending = false;

         if (iSize > iSkip)
         {

            OnData(p + iSkip, iSize - iSkip);

         }

         return;

      }

      ::memsize iLineStart = 0;

      if (iSize > 0)
      {

         if (m_bLineEndPending && (p[0] == '\r' || p[0] == '\n') && p[0] != m_chLastLineEnd)
         {

            iLineStart = 1;

         }
         else if (m_bLineEndPending && m_chLastLineEnd == '\r' && p[0] != '\n')
         {

            m_bBareCarriageReturn = true;

         }

         m_bLineEndPending = false;

      }

      ::memsize i = iLineStart;

      for (; i < iSize && m_bLineProtocol && !IsCloseAndDelete(); i++)
      {

         auto ch = p[i];

         if (ch != '\r' && ch != '\n')
         {

            continue;

         }

         if (!append_to_line(p + iLineStart, i - iLineStart))
         {

            return;

         }

         OnLine(m_strLine);

         m_bLineEndPending = true;

         m_chLastLineEnd = ch;

         if (i + 1 < iSize && (p[i + 1] == '\r' || p[i + 1] == '\n') && p[i + 1] != ch)
         {

            m_bLineEndPending = false;

            i++;

         }
         else if (i + 1 < iSize && ch == '\r')
         {

            m_bBareCarriageReturn = true;

         }

         m_strLine.clear();

         iLineStart = i + 1;

      }

      if (IsCloseAndDelete())
      {

         return;

      }

      if (m_bLineProtocol)
      {

         append_to_line(p + iLineStart, iSize - iLineStart);

         return;

      }

      if (iLineStart < iSize)
      {

         OnData(p + iLineStart, iSize - iLineStart);

      }

   }


   void base_socket::OnData(char * p, ::memsize iSize)
   {

      if (m_prawdatacallback)
      {

         m_prawdatacallback->on_raw_data(this, p, iSize);

      }

      if (auto powner = owner())
      {

         powner->OnData(p, iSize);

      }

   }


   void base_socket::OnConnectFailure()
   {

   }


   bool base_socket::OnConnectRetrying()
   {

      return true;

   }


   void base_socket::OnReconnect()
   {

   }


   void base_socket::OnDisconnect()
   {

   }


   void base_socket::on_timeout()
   {

   }


   void base_socket::on_connection_timeout()
   {

   }


   void base_socket::set_error_status()
   {

      m_estatusSocket = error_status_value;

   }


   ::e_status base_socket::get_error_status()
   {

      return m_estatusSocket;

   }


   void base_socket::SetDeleteByHandler(bool bDeleteByHandler)
   {

      m_bDeleteByHandler = bDeleteByHandler;

   }


   bool base_socket::IsDeleteByHandler()
   {

      return m_bDeleteByHandler;

   }


   void base_socket::SetCloseAndDelete(bool bCloseAndDelete)
   {

      if (m_bCloseAndDelete == bCloseAndDelete)
      {

         return;

      }

      if (auto phandler = engine_handler())
      {

         phandler->AddList(m_socket, ::sockets_bsd::e_list_close, bCloseAndDelete);

      }

      if (is_property_true("this_is_a_http_post_socket"))
      {

         trace_debug() << "p";

      }

      if (auto powner = owner(); ::is_set(powner) && powner->is_property_true("this_is_a_http_post_socket"))
      {

         trace_debug() << "p(2)";

      }

      m_bCloseAndDelete = bCloseAndDelete;

      if (bCloseAndDelete)
      {

         m_iCloseTime = ::veru::time::now().m_iSecond;

      }

   }


   bool base_socket::IsCloseAndDelete()
   {

      return m_bCloseAndDelete;

   }


   long long base_socket::time_since_close()
   {

      return ::veru::time::now().m_iSecond - m_iCloseTime;

   }


   void base_socket::set_read_disabled(bool bReadDisabled)
   {

      m_bReadDisabled = bReadDisabled;

   }


   bool base_socket::is_read_disabled()
   {

      return m_bReadDisabled;

   }


   void base_socket::SetConnected(bool bConnected)
   {

      m_bConnected = bConnected;

   }


   bool base_socket::IsConnected()
   {

      return m_bConnected;

   }


   void base_socket::set_lost()
   {

      m_bLost = true;

   }


   bool base_socket::is_lost()
   {

      return m_bLost;

   }


   void base_socket::set_erased_by_handler(bool bErased)
   {

      m_bErasedByHandler = bErased;

   }


   bool base_socket::is_erased_by_handler()
   {

      return m_bErasedByHandler;

   }


   void base_socket::SetLineProtocol(bool bLineProtocol)
   {

      m_bLineProtocol = bLineProtocol;

   }


   bool base_socket::LineProtocol()
   {

      return m_bLineProtocol;

   }


   bool base_socket::BareCarriageReturnSeen()
   {

      return m_bBareCarriageReturn;

   }


   ::sockets::socket_id base_socket::GetSocketId()
   {

      return m_socket;

   }


   void base_socket::OnSSLConnect()
   {

   }


   void base_socket::OnSSLAccept()
   {

   }


   void base_socket::OnSSLConnectFailure()
   {

   }


   void base_socket::OnSSLAcceptFailure()
   {

   }


   bool base_socket::SSLNegotiate()
   {

      return false;

   }


   bool base_socket::IsSsl()
   {

      return m_bSsl;

   }


   void base_socket::SetSsl(bool bSsl)
   {

      m_bSsl = bSsl;

   }


   bool base_socket::IsSslNegotiate()
   {

      return m_bSslNegotiate;

   }


   void base_socket::SetSslNegotiate(bool bNegotiate)
   {

      m_bSslNegotiate = bNegotiate;

   }


   bool base_socket::IsSslServer()
   {

      return m_bSslServer;

   }


   void base_socket::SetSslServer(bool bServer)
   {

      m_bSslServer = bServer;

   }


   void base_socket::SetIpv6(bool bIpv6)
   {

      m_bIpv6 = bIpv6;

   }


   bool base_socket::IsIpv6()
   {

      return m_bIpv6;

   }


   void base_socket::set_is_client()
   {

      m_bClient = true;

   }


   void base_socket::set_socket_type(int iType)
   {

      m_iSocketType = iType;

   }


   int base_socket::get_socket_type()
   {

      return m_iSocketType;

   }


   void base_socket::set_socket_protocol(const ::scoped_string & scopedstrProtocol)
   {

      m_strProtocol = scopedstrProtocol;

   }


   ::string base_socket::get_socket_protocol()
   {

      return m_strProtocol;

   }


   bool base_socket::is_pooling()
   {

      return m_bPooling;

   }


   void base_socket::set_pooling(bool bPooling)
   {

      m_bPooling = bPooling;

   }


   void base_socket::set_retain()
   {

      if (m_bClient && m_bPooling)
      {

         m_bRetain = true;

      }

   }


   bool base_socket::is_reusable()
   {

      return m_bPooling && m_bRetain && m_timeReset.elapsed() < ::veru::time(pool_seconds, 0);

   }


   // The other socket keeps nothing that could close the connection: descriptor, TLS state and
   // key password move here.
   void base_socket::copy_connection(::sockets::base_socket * psocketOther)
   {

      auto pother = implementation_of(psocketOther);

      if (!pother)
      {

         return;

      }

      if (pother->m_psslcontext != m_psslcontext)
      {

         m_psslcontext = pother->m_psslcontext;

      }

      m_strSslKeyPassword = pother->m_strSslKeyPassword;

      Attach(pother->GetSocketId());

      SetIpv6(pother->IsIpv6());

      set_socket_type(pother->get_socket_type());

      set_socket_protocol(pother->get_socket_protocol());

      set_client_remote_address(pother->get_client_remote_address());

      SetRemoteAddress(pother->GetRemoteSocketAddress());

      pother->m_socket = ::sockets::invalid_socket_id;

      pother->m_psslcontext.release();

      pother->m_strSslKeyPassword.clear();

   }


   void base_socket::OnSocks4Connect()
   {

      trace_information() << "Use with tcp_socket only";

   }


   void base_socket::OnSocks4ConnectFailed()
   {

      trace_information() << "Use with tcp_socket only";

   }


   bool base_socket::OnSocks4Read()
   {

      trace_information() << "Use with tcp_socket only";

      return true;

   }


   bool base_socket::IsSocks4()
   {

      return m_bSocks4;

   }


   void base_socket::SetSocks4(bool bSocks4)
   {

      m_bSocks4 = bSocks4;

   }


   void base_socket::set_socks4_host(const ::scoped_string & scopedstrHost)
   {

      m_strSocks4Host = scopedstrHost;

   }


   void base_socket::set_socks4_port(unsigned short uPort)
   {

      m_uSocks4Port = uPort;

   }


   void base_socket::set_socks4_userid(const ::scoped_string & scopedstrUserId)
   {

      m_strSocks4UserId = scopedstrUserId;

   }


   ::string base_socket::get_socks4_host()
   {

      return m_strSocks4Host;

   }


   unsigned short base_socket::get_socks4_port()
   {

      return m_uSocks4Port;

   }


   ::string base_socket::get_socks4_userid()
   {

      return m_strSocks4UserId;

   }


   void base_socket::SetDetached(bool bDetached)
   {

      m_bDetached = bDetached;

   }


   bool base_socket::IsDetached()
   {

      return m_bDetached;

   }


   void base_socket::SetDetach(bool bDetach)
   {

      m_bDetach = bDetach;

   }


   bool base_socket::IsDetach()
   {

      return m_bDetach;

   }


   bool base_socket::prepare_detach()
   {

      if (!IsDeleteByHandler())
      {

         ::throw_exception_with_message("debug delete by handler");

      }

      if (m_psocketthread)
      {

         ::throw_exception_with_message("debug m_psocketthread");

      }

      if (IsDetached())
      {

         ::throw_exception_with_message("debug detach");

      }

      SetDetach(true);

      return true;

   }


   void base_socket::set_detached_socket_handler(::sockets::base_socket_handler * phandler)
   {

      m_phandlerDetached = phandler;

   }


   bool base_socket::set_traffic_file(const ::file::path & path)
   {

      if constexpr (!::sockets_bsd::traffic_copies_allowed)
      {

         trace_warning() << "set_traffic_file: traffic copies are written by debug builds only";

         return false;

      }

      m_pfileTraffic = ::sockets_bsd::create_private_file(path);

      return m_pfileTraffic.is_set();

   }


   ::pointer < ::file::file > base_socket::get_traffic_file()
   {

      return m_pfileTraffic;

   }


   bool base_socket::set_input_copy_file(const ::file::path & path)
   {

      if constexpr (!::sockets_bsd::traffic_copies_allowed)
      {

         trace_warning() << "set_input_copy_file: copies of received bytes are written by debug builds only";

         return false;

      }

      m_pfileInputCopy = ::sockets_bsd::create_private_file(path);

      return m_pfileInputCopy.is_set();

   }


   bool base_socket::Subscribe(int iTriggerAtom)
   {

      auto phandler = engine_handler();

      return phandler && phandler->Subscribe(iTriggerAtom, this);

   }


   bool base_socket::Unsubscribe(int iTriggerAtom)
   {

      auto phandler = engine_handler();

      return phandler && phandler->Unsubscribe(iTriggerAtom, this);

   }


   ::string base_socket::get_url()
   {

      auto pnetworking = networking();

      if (::is_null(pnetworking) || !m_paddressRemote)
      {

         return {};

      }

      return pnetworking->address_ip_text(m_paddressRemote);

   }


   long long base_socket::finalize()
   {

      if (m_psslcontext)
      {

         m_psslcontext->finalize();

         m_psslcontext.release();

      }

      m_phandler.release();

      m_paddressRemote.release();

      m_paddressClientRemote.release();

      m_pfileTraffic.release();

      m_pfileInputCopy.release();

      m_prawdatacallback.release();

      m_psocketParent.release();

      m_phandlerDetached.release();

      return ::sockets::base_socket::finalize();

   }


   ::sockets_bsd::base_socket * implementation_of(::sockets::base_socket * psocket)
   {

      if (::is_null(psocket))
      {

         return nullptr;

      }

      auto pimpl = psocket->base_socket_impl();

      return dynamic_cast < ::sockets_bsd::base_socket * >(::is_set(pimpl) ? pimpl : psocket);

   }


} // namespace sockets_bsd
