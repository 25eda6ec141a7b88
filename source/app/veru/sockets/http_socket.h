#pragma once


#include "veru/http/header_index.h"
#include "veru/http/transaction.h"
#include "veru/scalar/scalar_source.h"
#include "veru/sockets/tcp_socket.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"


namespace sockets
{


   enum enum_chunk_state
   {

      e_chunk_state_size_line,
      e_chunk_state_data,
      e_chunk_state_cr_after_data,
      e_chunk_state_lf_after_data,
      e_chunk_state_trailer_line,

   };


   // The HTTP/1.x message layer of a connection, client or server: parses first lines, headers
   // and bodies into the request and the response and raises the message events on subclasses;
   // writes request and response heads.
   class http_socket :
      virtual public ::sockets::tcp_socket,
      virtual public ::scalar_source
   {
   public:


      // A chunk-size or trailer line longer than this closes the connection.
      static constexpr ::memsize max_chunk_line_length = 65536;
      // A head longer than this (its first line, header lines and their line ends) closes the
      // connection: a peer could otherwise have it stored without end.
      static constexpr ::memsize max_head_length = 65536;
      // Interim 1xx heads before one answer: a peer sending them without end would hold the
      // reader as long as it liked.
      static constexpr int max_interim_heads = 16;
      // A body file is written a block at a time, as the peer takes the last one.
      static constexpr ::memsize body_block_length = 262144;


      ::url::parsed_url m_url{ ::string() };
      ::string m_strProxyHost;
      int m_iProxyPort = 0;
      ::string m_strLastResponseHead;
      ::http::request m_request;
      ::http::response m_response;
      bool m_bHttp11 = false;
      bool m_bKeepAlive = false;
      bool m_bChunked = false;
      bool m_bExpectFirstLine = true;
      bool m_bInHeader = true;
      bool m_bIsRequest = false;
      bool m_bIsResponse = false;
      long long m_iRequestCount = -1;
      long long m_iContentLeft = 0;
      long long m_iBodyReceived = 0;
      long long m_iChunkLeft = 0;
      ::sockets::enum_chunk_state m_echunkstate = ::sockets::e_chunk_state_size_line;
      ::string m_strChunkLine;
      ::veru::time m_timeMessageStart;
      bool m_bOnlyHeaders = false;
      bool m_bCloseAfterResponse = false;
      long long m_iRequestNumber = 0;
      // A response body without length or chunked coding: every byte until the peer closes.
      bool m_bReadUntilClose = false;
      bool m_bHasContentLength = false;
      // Peers whose "x-forwarded-proto" is believed; any other peer could claim TLS it lacks.
      ::string_array m_straTrustedProxy;
      ::memsize m_iHeadLength = 0;
      int m_iInterimHeads = 0;
      // The body file being sent, and its bytes not yet written.
      ::pointer < ::file::file > m_pfileBodySending;
      long long m_iBodySendingLeft = 0;
      // The message's transfer codings, over all its Transfer-Encoding lines: one was named,
      // chunked came before another (or twice), one other than chunked came.
      bool m_bTransferEncoding = false;
      bool m_bChunkedNotLast = false;
      bool m_bOtherTransferCoding = false;
      ::http::header_index m_headerindex;


      http_socket();
      ~http_socket() override;

      // The answer's "http_status_code"; 0 before one came.
      long long response_status_code() const;


      virtual long long request_number();
      virtual void OnChunkEnd();
      virtual void OnFirst();
      virtual void OnHeaderField(const ::atom & atomKey, const ::string & strValue);
      virtual void OnHeadersEnd();
      virtual void OnBodyData(char * p, ::memsize iSize);
      virtual void OnDataComplete();
      virtual ::string user_agent();
      virtual void reset_message();
      virtual bool should_send_header(const ::property & property);
      // Whether the response's cookie list is written as "Set-Cookie" lines.
      virtual bool should_send_cookie_lines();
      virtual void copy_remote_address(::sockets::base_socket * psocketOther);
      // The most body bytes a message may have; a chunk size beyond what is left is malformed.
      virtual long long maximum_body_length();
      // Ends the message's reading and closes the connection; a server answers the status first.
      virtual void refuse_malformed(const char * pszWhy, int iStatus = 400);

      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;
      ::string composite_text() override;
      ::string get_text() override;
      void OnLine(const ::string & strLine) override;
      bool OnLineOverLimit() override;
      void OnData(char * p, ::memsize iSize) override;
      void OnDisconnect() override;
      void OnOutputDrained() override;

      // The heads as they would be written; false (and nothing) when a text holds CR, LF or NUL.
      bool request_head(::string & strHead);
      bool response_head(::string & strHead);
      void send_request_head();
      void send_response_head();
      void send_response_body();
      // The response's body file opened for reading; null when it cannot be.
      ::pointer < ::file::file > open_body_file();
      // Writes the body file's next blocks while the output queue is empty; true while the
      // answer still has bytes to write or to send.
      bool continue_response_body();

      // The remote peer is one of m_straTrustedProxy.
      bool is_trusted_proxy();


   protected:


      void parse_first_line(const ::string & strLine);
      void parse_status_line(const ::string & strLine);
      void parse_request_line(const ::string & strLine);
      void parse_header_line(const ::string & strLine);
      void parse_transfer_codings(const ::string & strValue);
      // The status that refuses a request for its transfer codings, or 0.
      int refused_transfer_coding_status();
      // A 1xx head other than 101: the final response's head follows it.
      bool is_interim_response();
      void expect_final_response();
      void on_header_end();
      void read_length_body(char * p, ::memsize iSize);
      void read_chunked_body(char * p, ::memsize iSize);
      // Gathers a chunk-size or trailer line; true once it ended with CR LF (not kept).
      bool gather_chunk_line(char * p, ::memsize iSize, ::memsize & i);
      void read_chunk_size();
      // The CR or LF that must follow a chunk's data; anything else closes the connection.
      void read_after_chunk_data(char ch, char chExpected, ::sockets::enum_chunk_state echunkstateNext);
      void end_of_message_read();
      void pass_on_rest(char * p, ::memsize iSize);
      void complete_read_until_close();


   };


   // Decimal with optional blanks and sign, digits up to the first other character; 0 without
   // digits; out of the 64-bit range it clamps.
   long long http_decimal(const ::scoped_string & scopedstr);


} // namespace sockets
