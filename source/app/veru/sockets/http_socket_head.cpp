#include "veru/sockets/http_socket.h"

#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/http/http_text.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <string_view>
#include <vector>


namespace
{


   std::string_view head_view(const ::string & str)
   {

      return { str.c_str(), (size_t) str.length() };

   }


   ::string head_trimmed(const ::string & str)
   {

      auto strv = ::http::http_trimmed(head_view(str));

      return ::string(strv.data(), (long long) strv.size());

   }


   // Builds a head line by line; a text with CR, LF or NUL would end a line early and let a
   // caller's value write lines of its own, so it spoils the whole head.
   class head_writer
   {
   public:


      ::string m_strHead;
      bool m_bRefused = false;


      void text(const ::string & str)
      {

         for (char ch : head_view(str))
         {

            if (ch == '\r' || ch == '\n' || ch == '\0')
            {

               m_bRefused = true;

               return;

            }

         }

         m_strHead += str;

      }


      // Blanks end the request line's words: one inside the URI would cut it there and make
      // the rest the version, so they go escaped.
      void request_target(const ::string & strUri)
      {

         ::string strEscaped;

         for (char ch : head_view(strUri))
         {

            if (ch == ' ')
            {

               strEscaped += "%20";

            }
            else if (ch == '\t')
            {

               strEscaped += "%09";

            }
            else
            {

               strEscaped += ch;

            }

         }

         text(strEscaped);

      }


      void line(const ::string & strKey, const ::string & strValue)
      {

         text(strKey);

         m_strHead += ": ";

         text(strValue);

         m_strHead += "\r\n";

      }


   };


   bool is_list_payload(const ::payload & payload)
   {

      switch (payload.m_etype)
      {
      case e_payload_string_array:
      case e_payload_int_array:
      case e_payload_int64_array:
      case e_payload_payload_array:
      case e_payload_property_set:
         return payload.element_count() >= 2;
      default:
         return false;
      }

   }


} // namespace


namespace sockets
{


   bool http_socket::request_head(::string & strHead)
   {

      head_writer writer;

      writer.text(m_request.attribute("http_method").as_string());

      writer.m_strHead += " ";

      writer.request_target(m_request.attribute("request_uri").as_string());

      writer.m_strHead += " ";

      writer.text(m_request.attribute("http_version").as_string());

      writer.m_strHead += "\r\n";

      auto strHost = m_request.header("host").as_string();

      if (strHost.length() > 0)
      {

         int iPort = (int) get_connection_port();

         bool bSsl = IsSsl();

         bool bWithPort = m_iProxyPort > 0 || (!bSsl && iPort != 80) || (bSsl && iPort != 443);

         if (bWithPort)
         {

            strHost.append_format(":%d", iPort);

         }

         writer.line("Host", strHost);

      }

      for (::collection::index iProperty = 0; iProperty < m_request.m_setHeader.get_count(); iProperty++)
      {

         auto pproperty = &m_request.m_setHeader.property_at(iProperty);

         auto strKey = pproperty->m_atom.as_string();

         if (strKey == "content-type")
         {

            writer.line("Content-Type", pproperty->as_string());

            continue;

         }

         if (::http::http_equals_ci(head_view(strKey), "host"))
         {

            continue;

         }

         auto strValue = head_trimmed(pproperty->as_string());

         if (strValue.length() > 0)
         {

            writer.line(strKey, strValue);

         }

      }

      writer.m_strHead += "\r\n";

      if (writer.m_bRefused)
      {

         trace_error() << "http_socket: a request head text holds CR, LF or NUL; nothing is sent";

         return false;

      }

      strHead = writer.m_strHead;

      return true;

   }


   bool http_socket::response_head(::string & strHead)
   {

      head_writer writer;

      auto strCode = m_response.attribute("http_status_code").as_string();

      if (::http::http_equals_ci(head_view(strCode), "ok"))
      {

         trace_debug() << "what?!?!?!";

      }

      writer.text(m_response.attribute("http_version").as_string());

      writer.m_strHead += " ";

      writer.text(strCode);

      writer.m_strHead += " ";

      writer.text(m_response.attribute("http_status").as_string());

      writer.m_strHead += "\r\n";

      auto strHost = m_response.header("host").as_string();

      if (strHost.length() > 0)
      {

         writer.line("Host", strHost);

         trace_information() << "Host: " << strHost;

      }

      if (m_response.attribute("http_status_code").as_int64() == 304)
      {

         m_response.m_setHeader.erase("content-length");

      }
      else
      {

         auto pproperty = m_response.m_setHeader.find_property("content-length");

         if (!pproperty || pproperty->is_empty())
         {

            m_response.header("content-length") = (long long) m_response.m_pmemoryfileBody->get_size();

         }

      }

      for (::collection::index iProperty = 0; iProperty < m_response.m_setHeader.get_count(); iProperty++)
      {

         auto pproperty = &m_response.m_setHeader.property_at(iProperty);

         auto strKey = pproperty->m_atom.as_string();

         if (!should_send_header(*pproperty) || ::http::http_equals_ci(head_view(strKey), "host") || ::http::http_equals_ci(head_view(strKey), "set-cookie"))
         {

            continue;

         }

         if (!is_list_payload(*pproperty))
         {

            writer.line(strKey, pproperty->as_string());

            continue;

         }

         for (long long i = 0; i < pproperty->element_count(); i++)
         {

            writer.line(strKey, pproperty->at(i).as_string());

         }

      }

      if (should_send_cookie_lines())
      {

         for (auto & pcookie : m_response.m_cookies)
         {

            writer.line("Set-Cookie", pcookie->set_cookie_text());

         }

      }

      writer.m_strHead += "\r\n";

      if (writer.m_bRefused)
      {

         trace_error() << "http_socket: a response head text holds CR, LF or NUL; nothing is sent";

         return false;

      }

      strHead = writer.m_strHead;

      return true;

   }


   void http_socket::send_request_head()
   {

      ::string strHead;

      if (!request_head(strHead))
      {

         SetCloseAndDelete(true);

         return;

      }

      write(strHead.c_str(), (::memsize) strHead.length());

   }


   void http_socket::send_response_head()
   {

      ::string strHead;

      if (!response_head(strHead))
      {

         SetCloseAndDelete(true);

         return;

      }

      m_strLastResponseHead.clear();

      m_strLastResponseHead.append_format("\n\nResponse for request %lld ------------------------------------\n", request_number());

      m_strLastResponseHead += m_request.m_parsedurl.m_str;

      m_strLastResponseHead += "\n";

      m_strLastResponseHead.append(strHead.c_str(), strHead.length() - 2);

      write(strHead.c_str(), (::memsize) strHead.length());

      if (m_response.attribute("http_status_code").as_int64() != 304)
      {

         send_response_body();

      }

   }


   void http_socket::send_response_body()
   {

      if (m_response.m_strBodyFilePath.length() <= 0)
      {

         auto pfile = m_response.m_pmemoryfileBody;

         if (pfile && pfile->get_size() > 0)
         {

            pfile->translate(0, ::file::seek_begin);

            write(pfile->data_begin(), pfile->get_size());

         }

         return;

      }

      auto pfile = open_body_file();

      // The head may have promised bytes that will not come: the connection ends once the head
      // is sent, so the peer does not wait for them or read the next answer as them.
      if (!pfile)
      {

         trace_error() << "http_socket: the body file cannot be read: " << m_response.m_strBodyFilePath;

         SetCloseAndDelete(true);

         return;

      }

      auto iFirst = m_response.m_iBodyFileFirst;

      auto iLeft = m_response.m_iBodyFileLength >= 0 ? m_response.m_iBodyFileLength : (long long) pfile->get_size() - iFirst;

      // A file that grew since the head was written sends what the head counted: the peer
      // would read the rest as the next answer.
      auto pproperty = m_response.m_setHeader.find_property("content-length");

      if (pproperty && !pproperty->is_empty() && pproperty->as_int64() >= 0)
      {

         iLeft = std::min(iLeft, pproperty->as_int64());

      }

      pfile->translate(iFirst, ::file::seek_begin);

      m_pfileBodySending = pfile;

      m_iBodySendingLeft = iLeft;

      continue_response_body();

   }


   ::pointer < ::file::file > http_socket::open_body_file()
   {

      auto pfilecontext = ::is_set(m_pcontext) ? m_pcontext->get_file_context() : nullptr;

      if (!pfilecontext)
      {

         return {};

      }

      try
      {

         auto pfile = pfilecontext->get_reader(m_response.m_strBodyFilePath, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary);

         if (!pfile || pfile->m_estatus.as_i64() < 0)
         {

            return {};

         }

         return pfile;

      }
      catch (const ::exception &)
      {

         return {};

      }

   }


   // A reader that takes nothing leaves one block queued here, not the file: the next is read
   // only when the queue is empty.
   bool http_socket::continue_response_body()
   {

      if (!m_pfileBodySending)
      {

         return get_output_length() > 0;

      }

      std::vector < char > buffer((size_t) body_block_length);

      while (m_iBodySendingLeft > 0 && get_output_length() == 0 && !IsCloseAndDelete())
      {

         auto iWanted = m_iBodySendingLeft < (long long) buffer.size() ? (::memsize) m_iBodySendingLeft : (::memsize) buffer.size();

         auto iRead = m_pfileBodySending->read(buffer.data(), iWanted);

         if (iRead <= 0)
         {

            trace_error() << "http_socket: the body file ended " << m_iBodySendingLeft << " bytes early: " << m_response.m_strBodyFilePath;

            m_iBodySendingLeft = 0;

            // The head promised more: the peer would read the next answer as the rest of this
            // body. The connection ends once what was written is sent.
            SetCloseAndDelete(true);

            break;

         }

         m_iBodySendingLeft -= (long long) iRead;

         write(buffer.data(), iRead);

      }

      if (m_iBodySendingLeft <= 0 || IsCloseAndDelete())
      {

         m_pfileBodySending.release();

         m_iBodySendingLeft = 0;

      }

      return m_pfileBodySending || get_output_length() > 0;

   }


   void http_socket::OnOutputDrained()
   {

      continue_response_body();

   }


} // namespace sockets
