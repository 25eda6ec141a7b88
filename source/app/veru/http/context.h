#pragma once


#include "veru/platform/http.h"


namespace http
{


   // The HTTP client context: the implementation of the platform's HTTP service. It speaks
   // HTTP/1.1 over plain TCP; TLS is not built yet, so "https" requests raise.
   class context :
      virtual public ::platform::http
   {
   public:


      context();
      ~context() override;


      void get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit) override;


   };


   // The request head of a GET: request line, Host, "Connection: close", the record's
   // "out_header" fields. A header name holding CR, LF or ":" or a value holding CR or LF
   // raises, so no outside text can add a header of its own.
   ::string get_request_head(const ::scoped_string & scopedstrHost, int iPort, const ::scoped_string & scopedstrRequest, const ::property_set & setOutHeader);

   // The response of a whole answer: status, lower-case headers and the body, chunked or not.
   // Raises on an answer that is no HTTP/1.x response.
   long long parse_response(::property_set & setHeader, ::memory & memoryBody, const ::block & blockAnswer);


} // namespace http
