#pragma once


#include "veru/sockets/http_base_socket.h"


namespace httpd
{


   // A connection of the embedded HTTP server: traces each complete request, lets its owner
   // build the answer, completes the status line and sends it.
   class socket :
      virtual public ::sockets::http_base_socket
   {
   public:


      ::string m_strHttpDate;
      bool m_bSetCookie = false;
      ::pointer < ::particle > m_pinitializer;
      ::atom m_atomSocketThread;


      socket();
      ~socket() override;


      virtual void respond();
      virtual void build_response();
      virtual bool filter_header(const ::atom & atomKey, const ::string_array & straValue);
      virtual void send_ranged_file(const ::scoped_string & scopedstrPath);

      // "Fri, 01 Mar 2024 08:05:09 GMT" for "2024-03-01 08:05:09"; empty for a text of another
      // length or a month outside 1 to 12 (0 counts as January).
      static ::string datetime2httpdate(const ::scoped_string & scopedstrDateTime);

      void on_request_complete() override;
      void reset_message() override;
      ::pointer < ::sockets::socket_thread > create_socket_thread() override;
      void InitSSLServer() override;
      bool should_send_cookie_lines() override;


   protected:


      void complete_status();
      void trace_request();


   };


   // The reason text of a status code; empty for a code outside the table.
   ::string http_status_text(long long iStatusCode);


} // namespace httpd


namespace netserver
{


   // The network server's connection: its answers may set cookies.
   class socket :
      virtual public ::httpd::socket
   {
   public:


      socket();
      ~socket() override;


   };


} // namespace netserver
