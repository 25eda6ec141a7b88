#pragma once


#include "veru/function/function.h"
#include "veru/sockets/http_method.h"
#include "veru/sockets/http_tunnel.h"


namespace progress { class integer; }
namespace http { class listener; }


namespace sockets
{


   // The client half of an HTTP transfer: keeps the response head as text, its length, type
   // and cookies, writes the body into m_pfile (a memory file unless the caller gave one),
   // inflates a gzip body at the end and raises m_bComplete. The derived sockets send the
   // request.
   class http_client_socket :
      virtual public ::sockets::http_tunnel
   {
   public:


      // Fraction sent or received, bytes so far, total; the request loop and the upload call it.
      ::function < void(double, long long, long long) > m_ptransferprogress;
      ::pointer < ::progress::integer > m_pprogress;
      // The caller's watcher of the request, kept for it.
      ::pointer < ::http::listener > m_plistener;
      ::enum_http_method m_emethod = ::e_http_method_get;
      long long m_iContentLength = -1;
      ::string m_strHeaders;
      long long m_iDownloaded = 0;
      bool m_bComplete = false;
      // Set only where the framing ends the body: a connection that closes or stalls first
      // leaves a body the request loop must not hand on as whole.
      bool m_bBodyWhole = false;
      ::string m_strContentType;
      // Above 0: a body growing past it is refused at once and the connection closed, so a peer
      // cannot fill the memory; m_bBodyTooLarge then tells why the transfer ended.
      long long m_iBodySizeLimit = 0;
      bool m_bBodyTooLarge = false;


      static constexpr unsigned int SCALAR_DOWNLOADED = 2;
      static constexpr unsigned int SCALAR_RATE = 3;


      http_client_socket();
      ~http_client_socket() override;


      using ::sockets::tcp_socket::set_url;
      virtual void set_url(const ::url::parsed_url & url);
      virtual void on_body_written(const char * p, ::memsize iSize);
      virtual void on_body_complete();
      virtual void set_request_url(const ::url::parsed_url & url);
      // The callable itself with a zero time-out; else one that stores the time-out.
      virtual void set_transfer_progress_function(const ::function < void(double, long long, long long) > & function, const ::veru::time & timeout);
      // One wait step of a transfer with iBody body bytes so far: the listeners are told of the
      // received fraction (value 3) then of the bytes (value 2), and the progress function is
      // called when the content length is known; answers the fraction (0 unless both are positive).
      virtual double report_transfer_progress(long long iBody);
      // Forgets the last response (head, length, type, body, completion) before the next request.
      virtual void reset_response();

      void OnConnect() override;
      void OnDelete() override;
      void OnFirst() override;
      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override;
      void OnHeadersEnd() override;
      void OnBodyData(char * p, ::memsize iSize) override;
      void OnDataComplete() override;
      ::string user_agent() override;
      bool send_request() override;

      long long on_set_scalar(unsigned int escalar, ::number number, int iFlag) override;
      ::number get_scalar_minimum(unsigned int escalar) override;
      ::number get_scalar(unsigned int escalar) override;
      ::number get_scalar_maximum(unsigned int escalar) override;

      ::memsize body_size();
      const unsigned char * body_data();


   protected:


      void set_url_target(const ::url::parsed_url & url);
      void reserve_body_room(::memsize iSize);
      void inflate_gzip_body();


   };


   // Absent, null and empty values are not false, nor is a kind that has no falsehood: the
   // request sockets add their optional headers only when "minimal_headers" is this.
   bool http_is_explicitly_false(const ::payload & payload);


} // namespace sockets
