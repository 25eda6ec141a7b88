#include "networking_bsd/sockets/stream_socket.h"

#include "networking_bsd/sockets/socket_handler.h"


namespace sockets_bsd
{


   stream_socket::stream_socket() = default;


   stream_socket::~stream_socket() = default;


   void stream_socket::set_connecting(bool bConnecting)
   {

      m_bConnecting = bConnecting;

   }


   bool stream_socket::is_connecting()
   {

      return m_bConnecting;

   }


   bool stream_socket::Ready()
   {

      return m_socket != ::sockets::invalid_socket_id && !is_connecting() && !IsCloseAndDelete();

   }


   void stream_socket::SetFlushBeforeClose(bool bFlush)
   {

      m_bFlushBeforeClose = bFlush;

   }


   bool stream_socket::FlushBeforeClose()
   {

      return m_bFlushBeforeClose;

   }


   void stream_socket::set_connection_retry(int iRetry)
   {

      m_iConnectionRetry = iRetry;

   }


   int stream_socket::get_connection_retry()
   {

      return m_iConnectionRetry;

   }


   void stream_socket::increase_connection_retries()
   {

      m_iConnectionRetries++;

   }


   int stream_socket::get_connection_retries()
   {

      return m_iConnectionRetries;

   }


   void stream_socket::reset_connection_retries()
   {

      m_iConnectionRetries = 0;

   }


   void stream_socket::SetCallOnConnect(bool bCallOnConnect)
   {

      if (auto phandler = engine_handler())
      {

         phandler->AddList(GetSocketId(), ::sockets_bsd::e_list_call_on_connect, bCallOnConnect);

      }

      m_bCallOnConnect = bCallOnConnect;

   }


   bool stream_socket::CallOnConnect()
   {

      return m_bCallOnConnect;

   }


   void stream_socket::SetRetryClientConnect(bool bRetry)
   {

      if (auto phandler = engine_handler())
      {

         phandler->AddList(GetSocketId(), ::sockets_bsd::e_list_retry, bRetry);

      }

      m_bRetryClientConnect = bRetry;

   }


   bool stream_socket::RetryClientConnect()
   {

      return m_bRetryClientConnect;

   }


   void stream_socket::SetShutdown(int iShutdown)
   {

      m_iShutdown = iShutdown;

   }


   int stream_socket::GetShutdown()
   {

      return m_iShutdown;

   }


} // namespace sockets_bsd
