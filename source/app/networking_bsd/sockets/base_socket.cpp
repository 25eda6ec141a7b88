#include "networking_bsd/sockets/base_socket.h"

#include "networking_bsd/sockets/socket_handler.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/networking/address.h"
#include "veru/trace/trace_statement.h"


namespace sockets_bsd
{


   base_socket::base_socket() :
      m_iCreationTime(::veru::time::now().m_iSecond)
   {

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


   ::sockets::base_socket * base_socket::owner()
   {

      auto pcomposite = base_socket_composite();

      return pcomposite == this ? nullptr : pcomposite;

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


   unsigned short base_socket::get_bound_port()
   {

      return (unsigned short) m_iBoundPort;

   }


   unsigned short base_socket::GetPort()
   {

      trace_warning() << "GetPort only implemented for listen_socket";

      return 0;

   }


   void base_socket::set_client_remote_address(::networking::address * paddress)
   {

      m_paddressClientRemote = paddress;

   }


   ::pointer < ::networking::address > base_socket::get_client_remote_address()
   {

      return m_paddressClientRemote;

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

         SetCloseAndDelete(true);

         return false;

      }

      if (iSize > 0)
      {

         m_strLine.append(p, iSize);

      }

      return true;

   }


   // Lines end at CR or LF (the terminator is not part of the line); a CR LF or LF CR pair is one
   // terminator, also when a read ends between the two.
   void base_socket::OnRawData(char * p, ::memsize iSize)
   {

      if (!m_bLineProtocol)
      {

         OnData(p, iSize);

         return;

      }

      ::memsize iLineStart = 0;

      if (iSize > 0)
      {

         if (m_bLineEndPending && (p[0] == '\r' || p[0] == '\n') && p[0] != m_chLastLineEnd)
         {

            iLineStart = 1;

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

      if (auto powner = owner())
      {

         powner->OnData(p, iSize);

      }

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


   ::sockets::socket_id base_socket::GetSocketId()
   {

      return m_socket;

   }


   bool base_socket::IsSsl()
   {

      return m_bSsl;

   }


   void base_socket::SetSsl(bool bSsl)
   {

      m_bSsl = bSsl;

   }


   void base_socket::SetIpv6(bool bIpv6)
   {

      m_bIpv6 = bIpv6;

   }


   bool base_socket::IsIpv6()
   {

      return m_bIpv6;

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


   long long base_socket::finalize()
   {

      m_phandler.release();

      m_paddressRemote.release();

      m_paddressClientRemote.release();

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
