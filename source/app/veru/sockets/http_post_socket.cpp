#include "veru/sockets/http_post_socket.h"

#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/http/http_text.h"
#include "veru/platform/system.h"
#include "veru/random/mathematics.h"
#include "veru/sockets/multipart.h"
#include "veru/trace/trace_statement.h"

#include <string_view>
#include <vector>


namespace sockets
{


   namespace
   {


      // Long enough that no field or file is likely to hold the delimiter line.
      constexpr ::collection::count random_boundary_length = 40;


      std::string_view post_view(const ::string & str)
      {

         return std::string_view(str.c_str(), (size_t) str.length());

      }


      bool post_contains_ci(const ::string & str, std::string_view strvNeedle)
      {

         auto strv = post_view(str);

         for (size_t i = 0; i + strvNeedle.size() <= strv.size(); i++)
         {

            if (::http::http_equals_ci(strv.substr(i, strvNeedle.size()), strvNeedle))
            {

               return true;

            }

         }

         return false;

      }


      // The content type the body needs, with what the caller set kept after it.
      void post_prefix_content_type(::payload & payloadContentType, std::string_view strvType, const char * pszJoin)
      {

         auto strCurrent = payloadContentType.as_string();

         if (post_contains_ci(strCurrent, strvType))
         {

            return;

         }

         ::string strType(strvType.data(), (long long) strvType.size());

         payloadContentType = strCurrent.is_empty() ? strType : strType + pszJoin + strCurrent;

      }


      bool post_holds_object(const ::property_set & set, const ::atom & atom)
      {

         auto pproperty = set.find_property(atom);

         return pproperty && pproperty->as_particle() != nullptr;

      }


      ::string post_file_name(::file::file * pfile)
      {

         ::string strPath = pfile->get_file_path();

         auto strv = post_view(strPath);

         auto iSlash = strv.find_last_of("\\/");

         if (iSlash != std::string_view::npos)
         {

            strv.remove_prefix(iSlash + 1);

         }

         return ::string(strv.data(), (long long) strv.size());

      }


      ::string post_part_head(const ::string & strBoundary, const ::sockets::multipart_part & part)
      {

         ::string str = "--" + strBoundary + "\r\nContent-Disposition: form-data; name=\"" + part.m_strName + "\"";

         if (part.m_pfile && !::string(part.m_pfile->get_file_path()).is_empty())
         {

            str += "; filename=\"" + post_file_name(part.m_pfile) + "\"";

         }

         str += "\r\n";

         if (!part.m_strContentType.is_empty())
         {

            str += "Content-Type: " + part.m_strContentType + "\r\n";

         }

         str.append_format("Content-Length: %lld\r\n\r\n", part.m_iSize);

         return str;

      }


   } // namespace


   http_post_socket::http_post_socket()
   {

      m_emethod = ::e_http_method_post;

   }


   http_post_socket::~http_post_socket() = default;


   void http_post_socket::set_url(const ::url::parsed_url & url)
   {

      properties().set_property("this_is_a_http_post_socket", true);

      ::sockets::http_client_socket::set_url(url);

      m_emethod = ::e_http_method_post;

   }


   ::string http_post_socket::post_body()
   {

      auto & payloadContentType = m_request.header("content-type");

      if (::property_set::has_value(&fields, "raw_text"))
      {

         payloadContentType = fields.get_string("raw_text_content_type");

         return fields.get_string("raw_text");

      }

      if (::property_set::has_value(&fields, "network_payload"))
      {

         auto pproperty = fields.find_property("network_payload");

         if (pproperty->get_type() != ::e_payload_property_set)
         {

            return {};

         }

         auto strBody = pproperty->get_property_set().get_network_payload();

         // The body may carry credentials: only its size goes to the trace.
         trace_information() << "JSON BODY: " << (long long) strBody.length() << " bytes";

         post_prefix_content_type(payloadContentType, "application/json", ";");

         return strBody;

      }

      if (post_holds_object(fields, "xml"))
      {

         throw ::exception(::error_failed, "xml");

      }

      ::string strBody;

      fields.get_network_arguments(strBody);

      post_prefix_content_type(payloadContentType, "application/x-www-form-urlencoded", "; ");

      return strBody;

   }


   bool http_post_socket::send_request()
   {

      if (multipart)
      {

         return send_multipart();

      }

      auto strBody = post_body();

      m_request.attribute("http_method") = "POST";

      m_request.attribute("http_version") = "HTTP/1.1";

      m_request.header("host") = target_host();

      if (::sockets::http_is_explicitly_false(m_request.attribute("minimal_headers")))
      {

         // "user-agent", the header's own name: proxies drop a "user_agent" line.
         m_request.header("user-agent") = "zv8_netnode";

         auto & payloadAccept = m_request.header("accept");

         if (payloadAccept.as_string().is_empty())
         {

            payloadAccept = "text/html, text/plain, application/xml, */*;q=0.01";

         }

      }

      m_request.header("content-length") = (long long) strBody.length();

      send_request_head();

      if (!strBody.is_empty())
      {

         write(strBody.c_str(), (::memsize) strBody.length());

      }

      return true;

   }


   // Both boundaries empty would make the delimiter "--" alone, which any body can hold.
   ::string http_post_socket::agree_boundary()
   {

      if (!multipart->boundary.is_empty())
      {

         boundary = multipart->boundary;

         return boundary;

      }

      if (boundary.is_empty())
      {

         boundary = ::platform::current_system()->mathematics()->random_alphanumeric(random_boundary_length);

      }

      multipart->boundary = boundary;

      return boundary;

   }


   ::string http_post_socket::field_sections(const ::string & strBoundary)
   {

      ::string str;

      for (::collection::index i = 0; i < fields.get_count(); i++)
      {

         auto & property = fields.property_at(i);

         str += "--" + strBoundary + "\r\nContent-Disposition: form-data; name=\"" + property.m_atom.as_string() + "\"\r\n\r\n";

         str += property.as_string("");

         str += "\r\n";

      }

      return str;

   }


   // A part that cannot give its declared size would break the declared length: nothing is sent.
   bool http_post_socket::parts_are_whole()
   {

      for (auto & part : multipart->m_parta)
      {

         if (part.m_iSize < 0 || (part.m_iSize > 0 && !part.m_pfile))
         {

            return false;

         }

         if (part.m_pfile && part.m_pfile->remaining_size() < part.m_iSize)
         {

            return false;

         }

      }

      return true;

   }


   bool http_post_socket::send_multipart()
   {

      if (!parts_are_whole())
      {

         abandon_request("a file part holds fewer bytes than its size");

         return false;

      }

      auto strBoundary = agree_boundary();

      auto strFields = field_sections(strBoundary);

      ::string_array straHead;

      for (auto & part : multipart->m_parta)
      {

         straHead.add(post_part_head(strBoundary, part));

      }

      auto strEnd = "--" + strBoundary + "--\r\n";

      long long iLength = (long long) strFields.length() + (long long) strEnd.length();

      for (::collection::index i = 0; i < straHead.get_count(); i++)
      {

         iLength += (long long) straHead[i].length() + multipart->m_parta[i].m_iSize + 2;

      }

      m_request.attribute("http_method") = "POST";

      m_request.attribute("http_version") = "HTTP/1.1";

      m_request.header("host") = target_host();

      m_request.header("user-agent") = user_agent();

      m_request.header("accept") = "text/html, text/plain, */*;q=0.01";

      m_request.header("content-type") = "multipart/form-data; boundary=" + strBoundary;

      m_request.header("content-length") = iLength;

      send_request_head();

      if (!strFields.is_empty())
      {

         write(strFields.c_str(), (::memsize) strFields.length());

      }

      for (::collection::index i = 0; i < straHead.get_count(); i++)
      {

         write(straHead[i].c_str(), (::memsize) straHead[i].length());

         if (!send_part_bytes(multipart->m_parta[i].m_pfile, multipart->m_parta[i].m_iSize))
         {

            abandon_request("a file part ended before its size");

            return false;

         }

         write("\r\n", 2);

      }

      write(strEnd.c_str(), (::memsize) strEnd.length());

      return true;

   }


   // In pieces, so a part of any size is sent whole; false when the file ends first.
   bool http_post_socket::send_part_bytes(::file::file * pfile, long long iSize)
   {

      std::vector < char > buffer((size_t) part_buffer_size);

      while (iSize > 0)
      {

         auto iWant = iSize < part_buffer_size ? (::memsize) iSize : part_buffer_size;

         auto iRead = pfile->read(buffer.data(), iWant);

         if (iRead <= 0)
         {

            return false;

         }

         write(buffer.data(), iRead);

         iSize -= iRead;

      }

      return true;

   }


   void http_post_socket::abandon_request(const char * pszWhy)
   {

      trace_error() << "http_post_socket: the request is abandoned: " << pszWhy;

      SetCloseAndDelete(true);

   }


} // namespace sockets
