#pragma once


#include "veru/sockets/socket.h"


namespace sockets
{


   // The connection state of a stream connection; the implementation keeps it.
   class stream_socket :
      virtual public ::sockets::socket
   {
   public:


      stream_socket();
      ~stream_socket() override;


      virtual void SetFlushBeforeClose(bool bFlush);
      virtual bool FlushBeforeClose();
      // -1: retry without end, 0: never.
      virtual void set_connection_retry(int iRetry);
      virtual int get_connection_retry();
      virtual void increase_connection_retries();
      virtual int get_connection_retries();
      virtual void reset_connection_retries();
      // Each also puts the descriptor into, or takes it out of, its handler's list.
      virtual void SetCallOnConnect(bool bCallOnConnect);
      virtual bool CallOnConnect();
      virtual void SetRetryClientConnect(bool bRetry);
      virtual bool RetryClientConnect();
      // Bit 0: the send side was shut down.
      virtual void SetShutdown(int iShutdown);
      virtual int GetShutdown();


   };


} // namespace sockets
