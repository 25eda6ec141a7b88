#pragma once


#include "veru/sockets/byte_range.h"
#include "veru/sockets/http_socket.h"
#include "veru/task/time.h"


namespace sockets
{


   // The server side of one HTTP connection: records each request, hands the complete one to
   // on_request_complete and fills the response from files (types by extension, digests, byte
   // ranges), text files or memory; compresses text answers with gzip and closes the connection
   // once its answer has gone out.
   class http_base_socket :
      virtual public ::sockets::http_socket
   {
   public:


      // A request head beyond this many bytes is answered 431 and the connection closed.
      static constexpr ::memsize max_request_head_length = 65536;
      // A connection idle this long (a head never finished, a peer that reads nothing) is closed.
      static constexpr long long idle_connection_seconds = 30;
      // A head not whole this long after it began is closed, however often a line of it came.
      static constexpr long long head_time_limit_seconds = 30;
      // A range answer reads through one buffer of at most this size.
      static constexpr ::memsize range_buffer_limit = 134217728;
      // A single range up to this length is copied into the answer; a longer one is streamed.
      static constexpr ::memsize range_copy_limit = 4194304;
      // A request naming more ranges than this gets the whole file.
      static constexpr ::memsize max_ranges = 64;
      // Copies between files go in blocks of at most this size.
      static constexpr ::memsize copy_block_limit = 16777216;
      // The request body a connection takes by default: what the server's handlers read.
      static constexpr long long default_maximum_request_body = 16777216;


      int m_iContentLength = 0;
      ::memsize m_iRequestHeadLength = 0;
      ::veru::time m_timeHeadStart;
      bool m_bResponseSent = false;
      // A longer request body is refused with 413 before it is read.
      long long m_iMaximumRequestBody = default_maximum_request_body;
      // Hosts whose pages may use the web fonts served here, subdomains included.
      ::string_array m_straTrustedRefererDomain;


      http_base_socket();
      ~http_base_socket() override;


      virtual void on_request_complete();
      virtual void on_response_sent();
      virtual void compress_response();
      // True when the response now carries the file or its ranges; false for a folder, a
      // missing path or a file that cannot be opened for a range or append answer.
      virtual bool send_file(const ::file::path & path, const ::sockets::byte_range_array & ranges, const ::scoped_string & scopedstrContentType);
      virtual bool send_text_file(const ::file::path & path);
      virtual bool write_body(const ::block & block);
      // Completes the headers, writes the answer and closes once it has gone out.
      void send_response();
      // The answer's type; empty, and not added, when it has none.
      ::string response_content_type();

      void initialize(::particle * pparticleOwner) override;
      void OnFirst() override;
      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override;
      void OnHeadersEnd() override;
      void OnBodyData(char * p, ::memsize iSize) override;
      void OnDataComplete() override;
      void reset_message() override;
      void OnOutputDrained() override;
      // Idle, or a head past its time limit.
      bool timeout_elapsed() override;
      void OnLine(const ::string & strLine) override;
      bool OnLineOverLimit() override;
      bool awaits_request() override;
      long long maximum_body_length() override;
      void refuse_malformed(const char * pszWhy, int iStatus = 400) override;


   protected:


      // At the end of the head, before any body is read: a status that refuses the request, or 0.
      virtual int refused_head_status();
      // Answers the status at once, reads nothing more of the request and closes once it is sent.
      void refuse_request(int iStatus);


      bool send_ranges(const ::file::path & path, const ::sockets::byte_range_array & ranges);
      bool send_one_range(const ::file::path & path, ::file::file * pfile, long long iSize, ::sockets::byte_range range);
      bool send_multipart_ranges(::file::file * pfile, long long iSize, const ::sockets::byte_range_array & ranges);
      void refuse_unsatisfiable_range(long long iSize);
      void set_font_origin(const ::string & strExtension);
      bool append_file_to_body(const ::file::path & path);
      // Streamed when nothing is in the body yet, else appended to it.
      bool send_whole_file(const ::file::path & path);
      // The bytes the ranges ask for, overlaps counted as often as they are named.
      static long long ranges_total(const ::sockets::byte_range_array & ranges, long long iSize);
      ::pointer < ::file::file > open_for_reading(const ::file::path & path);
      void set_body_file_length();
      // The size of the file, read from the opened file; 0 when it cannot be opened.
      long long file_size(const ::file::path & path);


   };


   // "bytes first-last/size" of a range whose last position is resolved against the size.
   ::string content_range_text(const ::sockets::byte_range & range, long long iSize);
   // The range with last resolved: -1 or beyond the end becomes size - 1.
   ::sockets::byte_range resolved_range(::sockets::byte_range range, long long iSize);


} // namespace sockets
