#pragma once


#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"


namespace sockets
{


   class multipart;


   // Sends a POST: a raw text, a JSON document, a URL-encoded form from the fields, or a
   // multipart/form-data body of the fields and whole files.
   class http_post_socket :
      virtual public ::sockets::http_client_socket
   {
   public:


      // Pieces in which multipart file sections are read and written.
      static constexpr ::memsize part_buffer_size = 32768;


      ::string boundary;
      ::pointer < ::sockets::multipart > multipart;
      ::property_set fields;


      http_post_socket();
      ~http_post_socket() override;


      void set_url(const ::url::parsed_url & url) override;

      // False when the request was refused or abandoned (a multipart file shorter than its size).
      bool send_request() override;

      // The body of a request without multipart; sets "content-type" as the body needs.
      virtual ::string post_body();


   protected:


      bool send_multipart();
      ::string agree_boundary();
      ::string field_sections(const ::string & strBoundary);
      bool parts_are_whole();
      bool send_part_bytes(::file::file * pfile, long long iSize);
      void abandon_request(const char * pszWhy);


   };


} // namespace sockets
