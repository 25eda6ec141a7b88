#pragma once


#include "veru/matter/property_object.h"
#include "veru/payload_text/parsed_url.h"


class memory;
class memory_file;


namespace nano
{


   namespace http
   {


      // The base layer's minimal HTTP GET request record: the request (URL, headers under
      // "out_header", options) and, once performed, the response ("http_status_code", the
      // body). The performing HTTP service fills it through the response operations.
      class get :
         virtual public ::property_object
      {
      public:


         long long m_iZero = 0;
         ::url::parsed_url m_url;
         ::pointer < ::particle > m_pparticleFurther;
         // The body: the memory is no particle, so the record holds it beside its property set.
         ::pointer < ::memory > m_pmemoryBody;
         // Once performed: the request's status and whether the answer was a 200.
         long long m_iRequestStatus = 0;
         bool m_bSucceeded = false;


         get();
         ~get() override;


         // Stored by lower-case name under "out_header".
         virtual void set_out_header(const ::scoped_string & scopedstrKey, const ::payload & payloadValue);
         // The body becomes exactly iLength bytes; they are copied only when both are given.
         virtual void set_response(long long iStatus, const void * p, long long iLength);
         virtual void append_body(const void * p, long long iLength);
         virtual void set_status(long long iStatus);
         // True only when "in_header" is a set holding "only_headers" and the record's
         // "only_headers" is true.
         virtual bool only_headers();

         // A new memory when the file is null, else the file's own memory.
         virtual void set_body_memory(::memory_file * pmemoryfile);
         virtual ::pointer < ::memory > body_memory();

         // Handed to the "nano_http" service, which performs it.
         bool run() override;


      };


   } // namespace http


} // namespace nano
