#include "veru/http/transaction.h"

#include "veru/file/memory_file.h"
#include "veru/platform/context.h"
#include "veru/property/property.h"
#include "veru/stream/binary_stream.h"
#include "veru/string/string.h"

#include <cstring>


namespace http
{


   transaction::transaction() = default;


   transaction::~transaction() = default;


   ::payload & transaction::attribute(const ::atom & atom)
   {

      return m_setAttribute.get_or_add_property(atom);

   }


   ::payload & transaction::header(const ::atom & atom)
   {

      return m_setHeader.get_or_add_property(atom);

   }


   void transaction::clear()
   {

      m_setAttribute.clear();

      m_setHeader.clear();

      m_cookies.clear();

   }


   request::request() :
      m_pmemoryfileBody(::pointer < ::memory_file >::adopt(new ::memory_file()))
   {

      m_pstreamBody = ::pointer < ::binary_stream >::adopt(new ::binary_stream(m_pmemoryfileBody.m_p));

   }


   request::~request() = default;


   void request::clear()
   {

      transaction::clear();

      m_form.clear();

      m_cookies.clear();

      m_pmemoryfileBody->set_size(0);

   }


   ::string request::full_url()
   {

      return attribute("http_protocol").as_string() + "://" + header("host").as_string() + attribute("request_uri").as_string();

   }


   void request::parse_form(::platform::context * pcontext)
   {

      parse_form(pcontext ? pcontext->get_file_context() : nullptr);

   }


   void request::parse_form(::file_context * pfilecontext)
   {

      m_form.clear();

      auto pszUri = m_strRequestUri.c_str();

      auto pszQuestion = ::strchr(pszUri, '?');

      m_strQueryString = pszQuestion ? ::string(pszQuestion + 1) : ::string();

      attribute("query_string") = m_strQueryString;

      m_form.m_setGet.parse_network_arguments(m_strQueryString);

      m_form.m_setRequest = m_form.m_setGet;

      attribute("http_referer") = header("referer");

      if (m_atomMethod.as_string() == "put")
      {

         return;

      }

      if (m_pmemoryfileBody->get_size() > 0)
      {

         auto iContentLength = header("content-length").as_int64();

         auto strContentType = header("content-type").as_string();

         m_form.parse_body(pfilecontext, m_pmemoryfileBody, strContentType, iContentLength);

      }

      m_form.m_setRequest.merge(&m_form.m_setPost);

   }


   response::response() :
      m_pmemoryfileBody(::pointer < ::memory_file >::adopt(new ::memory_file()))
   {

   }


   response::~response() = default;


   void response::clear()
   {

      transaction::clear();

      if (!m_pmemoryfileBody)
      {

         m_pmemoryfileBody = ::pointer < ::memory_file >::adopt(new ::memory_file());

      }

      m_pmemoryfileBody->set_size(0);

      m_iBodyFileFirst = 0;

      m_iBodyFileLength = -1;

   }


} // namespace http
