#include "veru/sockets/stream_socket.h"

#include "veru/sockets/forward_to_implementation.h"


namespace sockets
{


   stream_socket::stream_socket() = default;


   stream_socket::~stream_socket() = default;


   void stream_socket::SetFlushBeforeClose(bool bFlush)
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::SetFlushBeforeClose, bFlush);

   }


   bool stream_socket::FlushBeforeClose()
   {

      return forward_to_implementation(stream_socket_impl(), this, &stream_socket::FlushBeforeClose);

   }


   void stream_socket::set_connection_retry(int iRetry)
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::set_connection_retry, iRetry);

   }


   int stream_socket::get_connection_retry()
   {

      return forward_to_implementation(stream_socket_impl(), this, &stream_socket::get_connection_retry);

   }


   void stream_socket::increase_connection_retries()
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::increase_connection_retries);

   }


   int stream_socket::get_connection_retries()
   {

      return forward_to_implementation(stream_socket_impl(), this, &stream_socket::get_connection_retries);

   }


   void stream_socket::reset_connection_retries()
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::reset_connection_retries);

   }


   void stream_socket::SetCallOnConnect(bool bCallOnConnect)
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::SetCallOnConnect, bCallOnConnect);

   }


   bool stream_socket::CallOnConnect()
   {

      return forward_to_implementation(stream_socket_impl(), this, &stream_socket::CallOnConnect);

   }


   void stream_socket::SetRetryClientConnect(bool bRetry)
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::SetRetryClientConnect, bRetry);

   }


   bool stream_socket::RetryClientConnect()
   {

      return forward_to_implementation(stream_socket_impl(), this, &stream_socket::RetryClientConnect);

   }


   void stream_socket::SetShutdown(int iShutdown)
   {

      forward_to_implementation(stream_socket_impl(), this, &stream_socket::SetShutdown, iShutdown);

   }


   int stream_socket::GetShutdown()
   {

      return forward_to_implementation(stream_socket_impl(), this, &stream_socket::GetShutdown);

   }


} // namespace sockets
