#include "veru/sockets/http_put_socket.h"

#include "veru/diagnostic/output_error_message.h"
#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/open_flags.h"
#include "veru/platform/application.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <vector>


namespace sockets
{


   http_put_socket::http_put_socket()
   {

      m_emethod = ::e_http_method_put;

      m_iContentLength = -1;

   }


   http_put_socket::~http_put_socket() = default;


   void http_put_socket::set_put_url(const ::url::parsed_url & url)
   {

      set_url(url);

   }


   ::pointer < ::file::file > http_put_socket::open_file_path()
   {

      if (file_path.is_empty() || ::is_null(m_pcontext) || !m_pcontext->get_file_context())
      {

         return {};

      }

      try
      {

         return m_pcontext->get_file_context()->get_reader(file_path, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary);

      }
      catch (const ::exception & exception)
      {

         trace_error() << "http_put_socket: the file to send does not open: " << exception.m_strMessage;

         return {};

      }

   }


   // The declared length is the size of what is sent: 0 when there is nothing to send, never
   // -1, which is no length at all.
   bool http_put_socket::send_request()
   {

      auto pfileSent = file;

      bool bReport = file.is_set();

      if (!pfileSent)
      {

         pfileSent = open_file_path();

      }

      m_iContentLength = pfileSent ? (long long) pfileSent->get_size() : 0;

      m_request.attribute("http_method") = "PUT";

      m_request.attribute("http_version") = "HTTP/1.1";

      m_request.header("host") = target_host();

      if (!m_strContentType.is_empty())
      {

         m_request.header("content-type") = m_strContentType;

      }

      m_request.header("content-length") = m_iContentLength;

      m_request.header("user-agent") = user_agent();

      send_request_head();

      if (!pfileSent)
      {

         return true;

      }

      if (bReport)
      {

         trace_information() << "Sending " << m_iContentLength << " bytes";

         if (m_ptransferprogress.is_set())
         {

            m_ptransferprogress(0.0, 0, m_iContentLength);

         }

      }

      if (send_file(pfileSent, bReport) < m_iContentLength)
      {

         // The peer waits for the declared length: a request cut short can only end with the connection.
         trace_error() << "http_put_socket: the file ended before its size, the request is abandoned";

         SetCloseAndDelete(true);

      }

      return true;

   }


   // Never past the declared length: bytes beyond it would be read as the next request.
   long long http_put_socket::send_file(::file::file * pfile, bool bReport)
   {

      std::vector < char > buffer((size_t) upload_buffer_size);

      pfile->translate(0, ::file::seek_begin);

      long long iSent = 0;

      while (iSent < m_iContentLength)
      {

         auto iWant = std::min < long long >(m_iContentLength - iSent, (long long) upload_buffer_size);

         auto iRead = pfile->read(buffer.data(), (::memsize) iWant);

         if (iRead <= 0)
         {

            break;

         }

         write(buffer.data(), iRead);

         iSent += iRead;

         if (!bReport)
         {

            continue;

         }

         double dRate = m_iContentLength > 0 ? (double) iSent / (double) m_iContentLength : 1.0;

         ::output_debug_string_format("%0.2f%% %lld of %lld bytes\n", dRate * 100.0, iSent, m_iContentLength);

         if (m_ptransferprogress.is_set())
         {

            m_ptransferprogress(dRate, iSent, m_iContentLength);

         }

      }

      return iSent;

   }


} // namespace sockets
