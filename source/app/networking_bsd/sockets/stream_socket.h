#pragma once


#include "networking_bsd/sockets/socket.h"
#include "veru/sockets/stream_socket.h"


namespace sockets_bsd
{


   // The connection state of a Windows Sockets stream connection.
   class stream_socket :
      virtual public ::sockets_bsd::socket,
      virtual public ::sockets::stream_socket
   {
   public:


      bool m_bConnecting = false;
      bool m_bFlushBeforeClose = true;
      int m_iConnectionRetry = 0;
      int m_iConnectionRetries = 0;
      bool m_bCallOnConnect = false;
      bool m_bRetryClientConnect = false;
      int m_iShutdown = 0;


      stream_socket();
      ~stream_socket() override;


      // While a non-blocking connect is in progress.
      virtual void set_connecting(bool bConnecting);
      bool is_connecting() override;
      bool Ready() override;

      void SetFlushBeforeClose(bool bFlush) override;
      bool FlushBeforeClose() override;
      void set_connection_retry(int iRetry) override;
      int get_connection_retry() override;
      void increase_connection_retries() override;
      int get_connection_retries() override;
      void reset_connection_retries() override;
      void SetCallOnConnect(bool bCallOnConnect) override;
      bool CallOnConnect() override;
      void SetRetryClientConnect(bool bRetry) override;
      bool RetryClientConnect() override;
      void SetShutdown(int iShutdown) override;
      int GetShutdown() override;


   };


} // namespace sockets_bsd
