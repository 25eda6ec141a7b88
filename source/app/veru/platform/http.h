#pragma once


#include "veru/department/department.h"


class file_system;
class memory_file;
class property_set;
namespace file { class path; }
namespace url { class parsed_url; }
namespace veru { class time; }


namespace platform
{


   // The platform's HTTP service department; the HTTP client context implements it.
   class http :
      virtual public ::veru::department
   {
   public:


      http();
      ~http() override;


      // GET of the URL into the body file; the status goes to the options under
      // "http_status_code", the response headers (by lower-case name) under "get_headers".
      // A failed transfer raises, so does an answer (head and body) longer than the options'
      // "answer_size_limit" in bytes, as soon as it grows past it. Here: interface_only.
      virtual void get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit);

      // The body as text; the set's entries go with the request ("out_header") and the reply's
      // values come back in it.
      virtual void get_with_properties(::string & strBody, const ::url::parsed_url & url, ::property_set & set, const ::veru::time & timeLimit);
      // download with the property exchange of get_with_properties.
      virtual void download_with_properties(const ::file::path & path, const ::url::parsed_url & url, ::property_set & set, const ::veru::time & timeLimit);

      // Only the body of a complete 2xx answer replaces the target, in one step (a file beside
      // it renamed over it); any other answer raises and leaves the old contents.
      virtual void download(const ::file::path & path, const ::url::parsed_url & url, const ::veru::time & timeLimit);
      void download(const ::file::path & path, const ::scoped_string & scopedstrUrl, const ::veru::time & timeLimit);

      // The address as the URL-transforming component would give it; this program registers
      // none, so the answer is a copy of the address.
      virtual void transform_url(::url::parsed_url & urlResult, const ::url::parsed_url & url);

      // The existence probe, reading only the answer's head ("only_headers"): 9 (exists,
      // remote) for a 2xx status, 0 for 404 and 410 (not there), 0x80000000
      // (e_type_doesnt_exist, unknown) for any other answer or a failed request, so a missing
      // page never reads as a file. Probes of one address take turns.
      virtual unsigned int query_status(const ::url::parsed_url & url, ::property_set & set);


      // The writer of download; a default one while none is linked.
      ::file_system * m_pfilesystem = nullptr;

      // The service's settings by name, as the application's settings file gives them.
      ::property_set & properties();


   protected:


      ::pointer < ::property_set > m_psetProperties;

      // The writer, or a default one while none is linked.
      ::pointer < ::file_system > file_writer();


   };


} // namespace platform
