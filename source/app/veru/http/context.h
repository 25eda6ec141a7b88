#pragma once


#include "veru/platform/http.h"


namespace factory { class factory; }
namespace operating_system { class tls_connection; }
namespace sockets { class http_client_socket; class http_session; }
class memory;
namespace file { class file; class path; }
class payload;
namespace sockets { class http_tunnel; }
namespace http { class message; class pac; class proxy; class proxy_cache; }
namespace nano { namespace http { class get; } }


namespace http
{


   // The HTTP client context: the implementation of the platform's HTTP service. It speaks
   // HTTP/1.1 over plain TCP for "http" and over the crypto engine's TLS connection for
   // "https", whose peer must show a trusted certificate for the host.
   class context :
      virtual public ::platform::http
   {
   public:


      ::pointer < ::http::proxy_cache > m_pproxycache;
      // Where the TLS connection comes from; null: the process factory, the crypto
      // component merged into it when it lacks one.
      ::factory::factory * m_pfactory = nullptr;
      // PEM certificates trusted beside the system's roots, by the request loop's TLS and the
      // blocking connection alike; empty: none.
      ::string m_strCertificateAuthorityFile;


      context();
      ~context() override;


      using ::platform::http::get;
      void get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit) override;

      // The request loop over the client sockets: the socket the options ask for (GET, PUT or
      // POST), opened directly or through "proxy", stepped by a socket handler within the
      // time-out, asked again while no answer comes ("try"), redirects followed up to a bound
      // and the results written into the options ("get_status", "http_status_code", ...).
      // False when no connection opens; the socket stays with the caller.
      virtual bool get(::pointer < ::sockets::http_client_socket > & psocket, const ::url::parsed_url & url, ::property_set & set);

      // The entry points over the request loop, each with a socket of its own.
      // The body as text, under "get_response" too.
      virtual ::payload get_response(const ::url::parsed_url & url, ::property_set & set);
      // get_response's text, its payload also under "bool_result".
      virtual void get_string(::string & str, const ::url::parsed_url & url, ::property_set & set);
      // The body into the memory block, held under "get_memory" while perform_url runs (the
      // name is gone afterwards); true when the answer was a whole success ("get_status" 1).
      // The block is left as it was when no connection opened.
      virtual bool get_memory(::memory & memory, const ::url::parsed_url & url, ::property_set & set);
      // A PUT of the file's bytes ("put", "noclose" false); true when the answer's text is
      // true-like, so callers that need the outcome read "http_status_code".
      virtual bool put_from_file(const ::url::parsed_url & url, ::file::file * pfile, ::property_set & set);
      // The file at the path, opened for reading, through put_from_file.
      virtual bool put_from_path(const ::url::parsed_url & url, const ::file::path & path, ::property_set & set);
      // prepare_options, then put_from_path.
      virtual bool put(const ::url::parsed_url & url, const ::file::path & path, ::property_set & set);
      using ::platform::http::download;
      // The body into the file at the path (opened for writing, folders made), through the
      // request loop's "file"; false without a request when the file cannot be opened.
      virtual bool download(const ::url::parsed_url & url, const ::file::path & path, ::property_set & set);
      // The request loop with the file the options hold under "file"; false without a request
      // when they hold none. The result is the loop's: "get_status" tells a failed answer.
      virtual bool download_into(const ::url::parsed_url & url, ::property_set & set);
      // The same transfer to the target (it was a no-op that reported success).
      virtual bool download_to_file(const ::url::parsed_url & url, const ::file::path & pathTarget, ::property_set & set);
      // The method by name; true when the answer's text is true-like.
      virtual bool request(const ::scoped_string & scopedstrMethod, const ::url::parsed_url & url, ::property_set & set);
      // The last address of a redirect chain, asked for without following it, at most the
      // redirect bound of steps; relative targets resolved against the address that gave them.
      virtual void resolve_redirects(::string & strUrl, const ::url::parsed_url & url);
      // Proxy selection. Every decision here is direct: no script is evaluated, and making a
      // script record throws "scripting".
      // The decision for the URL, made again once 120 seconds old.
      virtual ::pointer < ::http::proxy > get_proxy(const ::url::parsed_url & url);
      // Fills a new decision; it stays direct.
      virtual void compute_proxy(const ::url::parsed_url & url, ::http::proxy * pproxy);
      // The decision applied to the socket: the proxy port, or 1 for a direct one.
      virtual long long config_proxy(const ::url::parsed_url & url, ::sockets::http_tunnel * psocket);
      // The script at the URL, fetched again once 120 seconds old; none when it is empty.
      virtual ::pointer < ::http::pac > get_pac(const ::url::parsed_url & url);
      // Direct when the script address is empty or begins the URL, or a script is found.
      virtual bool proxy_from_pac(const ::scoped_string & scopedstrPacUrl, const ::url::parsed_url & url, ::http::proxy * pproxy);
      // The clock the caches age by.
      virtual ::veru::time cache_clock();

      // The existence probe over the request loop, its answer's head only; the flags as the
      // platform's probe gives them. Without a socket engine in the process, the platform's
      // blocking probe.
      unsigned int query_status(const ::url::parsed_url & url, ::property_set & set) override;
      // Whether the probe finds the page (bit 0 of query_status).
      virtual bool exists(const ::url::parsed_url & url, ::property_set & set);
      // The probe's flags after prepare_options, noted as "folder", "file", "matter" or
      // "itdoesntexist" in the URL's ".meta_information" file of the cache folder.
      virtual unsigned int query_type(const ::url::parsed_url & url, ::property_set & set);
      // A head-only request: the "content-length" of a 200 answer, null for another status,
      // false when no answer came.
      virtual ::payload query_length(const ::url::parsed_url & url, ::property_set & set);
      // query_length, its length noted in decimal in the URL's ".length_question" cache file
      // and answered from there unless "nocache" (a note of anything else asks again).
      virtual ::payload get_length(const ::url::parsed_url & url, ::property_set & set);
      // The message's request over the loop ("in_headers" as "headers", its cookies and protocol
      // version); its status, received headers ("out_headers") and success (a 200) written back.
      // A framework matter address not yet known to exist is probed first, and nothing is
      // asked for when the probe does not find it.
      virtual void perform(::http::message * pmessage);
      // perform for a message made of the URL and the options, whose results come back in them.
      virtual void perform_url(const ::url::parsed_url & url, ::property_set & set);
      // get_memory into the record's body, its options and results in its own properties.
      virtual void get_nano(::nano::http::get * pget);
      // prepare_options, then the request loop.
      virtual bool get_with_defaults(::pointer < ::sockets::http_client_socket > & psocket, const ::url::parsed_url & url, ::property_set & set);
      // A new kept-alive session for the URL's host (TLS for https and wss), its connection
      // opened, with the proxy configuration only when "no_proxy_config" is present and false;
      // the caller adds it to a socket handler. The protocol version is accepted and unused.
      virtual bool open(::pointer < ::sockets::http_session > & psession, const ::url::parsed_url & url, ::property_set & set, const ::scoped_string & scopedstrProtocolVersion);
      // The retired form: traces "What?!" and gives nothing.
      virtual ::string localized_url_legacy(const ::scoped_string & scopedstrUrl, const ::scoped_string & scopedstrLanguage, const ::scoped_string & scopedstrStyle);

      // The identifier sent as the "sessid" cookie (the service setting "session_identifier"),
      // only over HTTPS to the framework's web host or a name below it, to a request that is not
      // "raw_http" nor "disable_zv8_sessid"; empty for any other.
      virtual ::string session_identifier_for(const ::url::parsed_url & url, const ::property_set & set);

      // The options every entry point adds: "raw_http" false only for an HTTPS address on the
      // framework's web host (the service setting "framework_web_host") or a name below it.
      virtual void prepare_options(const ::url::parsed_url & url, ::property_set & set);

      // "max_http_post" (5 MiB) and "dw" (the time of the start) among the service's settings.
      void initialize(::particle * pparticleOwner) override;

      virtual ::pointer < ::operating_system::tls_connection > new_tls_connection();

   protected:

      // The service setting "framework_web_host"; empty when not set.
      ::string framework_web_host();
      // Whether the process can make the request loop's socket handler.
      bool has_socket_engine();
      // The service's GET over the request loop, with its contract: the body of the final answer
      // (redirects followed) into the file, "http_status_code" and "get_headers" into the
      // options; no answer, an answer cut short or one past "answer_size_limit" raises.
      void get_over_request_loop(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit);
      ::pointer < ::file::file > open_platform_file(const ::file::path & path, unsigned int eopen);
      // The URL's cache file (its cache name and the suffix) in the cache folder.
      ::file::path cache_file(const ::url::parsed_url & url, const char * pszSuffix);



   };


   // The request head of a GET: request line, Host, "Connection: close", the record's
   // "out_header" fields. A header name holding CR, LF or ":" or a value holding CR or LF
   // raises, so no outside text can add a header of its own.
   ::string get_request_head(const ::scoped_string & scopedstrHost, int iPort, const ::scoped_string & scopedstrRequest, const ::property_set & setOutHeader);

   // The response of a whole answer: status, lower-case headers and the body, chunked or not.
   // Raises on an answer that is no HTTP/1.x response. With bOnlyHeaders the body is not read.
   long long parse_response(::property_set & setHeader, ::memory & memoryBody, const ::block & blockAnswer, bool bOnlyHeaders = false);


} // namespace http
