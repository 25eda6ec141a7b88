#pragma once


#include "veru/http/cookie.h"
#include "veru/http/form.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property_set.h"


class binary_stream;
class memory_file;
namespace platform { class context; }


namespace http
{


   // One HTTP message's header fields, its other attributes and its cookies.
   class transaction :
      virtual public ::matter
   {
   public:


      ::property_set m_setHeader;
      ::property_set m_setAttribute;
      ::http::cookies m_cookies;
      ::string m_strTransaction;


      transaction();
      ~transaction() override;


      // Both add the name when it is missing, so every read leaves it behind.
      ::payload & attribute(const ::atom & atom);
      ::payload & header(const ::atom & atom);

      virtual void clear();


   };


   class request :
      public ::http::transaction
   {
   public:


      ::string m_strRequestUri;
      ::string m_strQueryString;
      ::string m_strHost;
      ::atom m_atomMethod;
      ::pointer < ::memory_file > m_pmemoryfileBody;
      ::pointer < ::binary_stream > m_pstreamBody;
      ::string m_strRequest;
      ::http::form m_form;
      ::url::parsed_url m_parsedurl{ ::string() };
      ::url::parsed_url m_parsedurlSecond{ ::string() };


      request();
      ~request() override;


      void clear() override;
      virtual ::string full_url();

      // The query and the body as form parameters; upload files come from the context's file access.
      void parse_form(::platform::context * pcontext);
      void parse_form(::file_context * pfilecontext);


   };


   class response :
      public ::http::transaction
   {
   public:


      ::pointer < ::memory_file > m_pmemoryfileBody;
      // When set, the body is sent from this file instead of the memory file: the bytes from
      // m_iBodyFileFirst, m_iBodyFileLength of them (-1: to the file's end).
      ::string m_strBodyFilePath;
      long long m_iBodyFileFirst = 0;
      long long m_iBodyFileLength = -1;


      response();
      ~response() override;


      void clear() override;


   };


} // namespace http
