#include "veru/sockets/http_client_socket.h"

#include "veru/compress/compress.h"
#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/http/http_text.h"
#include "veru/memory/memory.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/progress/integer.h"
#include "veru/trace/trace_statement.h"

#include <string_view>


namespace sockets
{


   namespace
   {


      ::string client_range_text(const ::url::text_range & range)
      {

         return ::string(range.begin(), (long long) (range.end() - range.begin()));

      }


   } // namespace


   http_client_socket::http_client_socket() :
      m_pprogress(::pointer < ::progress::integer >::adopt(new ::progress::integer()))
   {

   }


   http_client_socket::~http_client_socket() = default;


   void http_client_socket::set_url_target(const ::url::parsed_url & url)
   {

      m_url = url;

      if (url.m_urlparts.is_secure())
      {

         SetSsl(true);

      }

      auto strRequest = client_range_text(url.m_urlparts.m_rangeRequest);

      if (strRequest.is_empty())
      {

         strRequest = "/";

      }

      m_request.attribute("http_protocol") = client_range_text(url.m_urlparts.m_rangeScheme);

      m_request.attribute("request_uri") = strRequest;

      m_response.attribute("request_uri") = strRequest;

   }


   void http_client_socket::set_url(const ::url::parsed_url & url)
   {

      set_url_target(url);

      auto strHost = client_range_text(url.m_urlparts.m_rangeHost);

      set_certificate_host(strHost);

      m_request.header("host") = strHost;

      set_connection_host(strHost);

      auto iPort = url.m_urlparts.port();

      set_connection_port((unsigned short) (iPort > 0 ? iPort : 0));

   }


   void http_client_socket::set_request_url(const ::url::parsed_url & url)
   {

      set_url_target(url);

      m_request.header("host") = client_range_text(url.m_urlparts.m_rangeHost);

   }


   void http_client_socket::set_transfer_progress_function(const ::function < void(double, long long, long long) > & function, const ::veru::time & timeout)
   {

      m_ptransferprogress.set_subparticle(function.get_callable(), timeout);

   }


   double http_client_socket::report_transfer_progress(long long iBody)
   {

      double dRate = m_iContentLength > 0 && iBody > 0 ? (double) iBody / (double) m_iContentLength : 0.0;

      // A copy: a listener may leave the list while it is told.
      ::pointer_array < ::scalar_source::listener > listenera(m_listenera);

      for (auto & plistener : listenera)
      {

         plistener->on_set_scalar(this, SCALAR_RATE, ::number::from_double(::e_number_double, dRate), 0);

         plistener->on_set_scalar(this, SCALAR_DOWNLOADED, ::number::from_int64(::e_number_i64, iBody), 0);

      }

      if (m_ptransferprogress.is_set() && m_iContentLength > 0)
      {

         m_ptransferprogress(dRate, iBody, m_iContentLength);

      }

      return dRate;

   }


   void http_client_socket::reset_response()
   {

      m_bComplete = false;

      m_bBodyWhole = false;

      m_iContentLength = -1;

      m_iDownloaded = 0;

      m_strHeaders.clear();

      m_strContentType.clear();

      m_bHeadersEnd = false;

      m_bHasContentLength = false;

      m_response.clear();

      if (m_pfile)
      {

         m_pfile->set_size(0);

         m_pfile->translate(0, ::file::seek_begin);

      }

   }


   void http_client_socket::on_body_written(const char *, ::memsize)
   {

   }


   void http_client_socket::on_body_complete()
   {

   }


   void http_client_socket::OnConnect()
   {

      m_request.attribute("http_method") = ::sockets::http_method_text(m_emethod);

      ::sockets::http_tunnel::OnConnect();

   }


   void http_client_socket::OnDelete()
   {

      if (!m_bComplete)
      {

         trace_information() << "OnDelete";

         m_bComplete = true;

         on_body_complete();

      }

      ::sockets::http_tunnel::OnDelete();

   }


   void http_client_socket::OnFirst()
   {

      if (!m_bIsResponse)
      {

         trace_fatal() << "OnFirst: Response expected but not received - aborting";

         SetCloseAndDelete(true);

      }

      m_strHeaders = m_response.attribute("http_version").as_string() + " "
         + m_response.attribute("http_status_code").as_string() + " "
         + m_response.attribute("http_status").as_string() + "\r\n";

   }


   void http_client_socket::OnHeaderField(const ::atom & atomKey, const ::string & strValue)
   {

      auto strKey = atomKey.as_string();

      m_strHeaders += strKey + ": " + strValue + "\r\n";

      m_headerindex.get_or_add(m_response.m_setHeader, atomKey) = strValue;

      if (!atomKey.is_text())
      {

         return;

      }

      std::string_view strvKey(strKey.c_str(), (size_t) strKey.length());

      if (strvKey == "content-length")
      {

         // 64-bit: a body above 2 GiB keeps its whole length.
         m_iContentLength = ::sockets::http_decimal(strValue);

      }
      else if (strvKey == "content-type")
      {

         m_strContentType = strValue;

      }
      else if (strvKey == "set-cookie")
      {

         m_response.m_cookies.add_set_cookie(strValue);

      }

   }


   void http_client_socket::OnHeadersEnd()
   {

      ::sockets::http_tunnel::OnHeadersEnd();

      if (!m_pfile)
      {

         m_pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      }

      m_pfile->set_size(0);

      m_pfile->translate(0, ::file::seek_begin);

   }


   void http_client_socket::OnBodyData(char * p, ::memsize iSize)
   {

      auto iStatus = m_response.attribute("http_status_code").as_int();

      if (iStatus >= 300 && iStatus <= 399)
      {

         return;

      }

      if (m_iBodySizeLimit > 0 && (long long) (body_size() + iSize) > m_iBodySizeLimit)
      {

         m_bBodyTooLarge = true;

         SetCloseAndDelete(true);

         return;

      }

      reserve_body_room(iSize);

      m_pfile->write(p, iSize);

      on_body_written(p, iSize);

   }


   // The memory grows by a fixed addition, which would copy the whole body at every step of a
   // large download: the room is taken for the declared length, else doubled.
   void http_client_socket::reserve_body_room(::memsize iSize)
   {

      auto pmemoryfile = dynamic_cast < ::memory_file * >(m_pfile.m_p);

      if (!pmemoryfile)
      {

         return;

      }

      auto pmemory = pmemoryfile->get_memory();

      auto iNeeded = pmemoryfile->get_position() + iSize;

      if (!pmemory || pmemory->storage_offset() + iNeeded <= pmemory->m_iCapacity)
      {

         return;

      }

      auto iRoom = pmemory->m_iCapacity * 2;

      if (m_iContentLength > iRoom)
      {

         iRoom = m_iContentLength;

      }

      // Reserving also sets the size: the bytes written so far stay the size.
      auto iUsed = pmemory->size();

      pmemory->reserve(iRoom > iNeeded ? iRoom : iNeeded);

      pmemory->set_size(iUsed);

      pmemoryfile->refresh_cached_data();

   }


   void http_client_socket::OnDataComplete()
   {

      trace_information() << "OnDataComplete";

      m_bComplete = true;

      m_bBodyWhole = true;

      auto strEncoding = m_response.header("content-encoding").as_string();

      if (::http::http_equals_ci(std::string_view(strEncoding.c_str(), (size_t) strEncoding.length()), "gzip"))
      {

         inflate_gzip_body();

      }

      on_body_complete();

   }


   // A body that does not inflate stays as received: nothing that came is lost.
   void http_client_socket::inflate_gzip_body()
   {

      if (!m_pfile)
      {

         return;

      }

      auto pfileInflated = ::pointer < ::memory_file >::adopt(new ::memory_file());

      // Grown by a fixed addition the inflated body would be copied whole at every step: the
      // addition is the received size, so a body is copied about as often as it inflates.
      auto iReceived = (long long) m_pfile->get_size();

      pfileInflated->get_memory()->m_iAllocationAddition = (int) (iReceived < 65536 ? 65536 : (iReceived > 0x40000000 ? 0x40000000 : iReceived));

      try
      {

         auto puncompress = ::platform::current_system()->new_zlib_uncompress();

         if (!puncompress)
         {

            trace_error() << "OnDataComplete: no uncompress service, the gzip body is kept as received";

            return;

         }

         m_pfile->translate(0, ::file::seek_begin);

         puncompress->transfer(pfileInflated, m_pfile, {});

      }
      catch (const ::exception & exception)
      {

         trace_error() << "OnDataComplete: the gzip body does not inflate, it is kept as received: " << exception.m_strMessage;

         return;

      }

      m_pfile = pfileInflated;

   }


   ::string http_client_socket::user_agent()
   {

      ::string strToken = "zv8/1.0";

      if (m_pcontext && !m_pcontext->m_strAppId.is_empty() && !m_pcontext->m_strAppCode.is_empty())
      {

         strToken = m_pcontext->m_strAppId + "/" + m_pcontext->m_strAppCode;

      }

      return "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (zv8, like Gecko) " + strToken;

   }


   bool http_client_socket::send_request()
   {

      return true;

   }


   long long http_client_socket::on_set_scalar(unsigned int escalar, ::number number, int)
   {

      if (escalar != SCALAR_DOWNLOADED)
      {

         return 0;

      }

      m_iDownloaded = ::number::as_int64(number);

      return 1;

   }


   ::number http_client_socket::get_scalar_minimum(unsigned int escalar)
   {

      return escalar == SCALAR_DOWNLOADED ? ::number::from_int64(::e_number_i64, 0) : ::number::from_int64(::e_number_i32, 0);

   }


   ::number http_client_socket::get_scalar(unsigned int escalar)
   {

      return escalar == SCALAR_DOWNLOADED ? ::number::from_int64(::e_number_i64, m_iDownloaded) : ::number::from_int64(::e_number_i32, 0);

   }


   ::number http_client_socket::get_scalar_maximum(unsigned int escalar)
   {

      return escalar == SCALAR_DOWNLOADED ? ::number::from_int64(::e_number_i64, m_iContentLength) : ::number::from_int64(::e_number_i32, 0);

   }


   bool http_is_explicitly_false(const ::payload & payload)
   {

      if (payload.is_empty())
      {

         return false;

      }

      try
      {

         return payload.is_false();

      }
      catch (const ::exception &)
      {

         return false;

      }

   }


   ::memsize http_client_socket::body_size()
   {

      return m_pfile ? m_pfile->get_size() : 0;

   }


   const unsigned char * http_client_socket::body_data()
   {

      return m_pfile ? m_pfile->data_begin() : nullptr;

   }


} // namespace sockets
