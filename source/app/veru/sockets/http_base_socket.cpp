#include "veru/sockets/http_base_socket.h"

#include "veru/base64/base64.h"
#include "veru/compress/compress.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/http/http_text.h"
#include "veru/httpd/socket.h"
#include "veru/memory/block.h"
#include "veru/platform/application.h"
#include "veru/platform/mime_type.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/trace/trace_statement.h"

#include <string_view>
#include <vector>


namespace
{


   constexpr const char * answer_multipart_boundary = "THIS_STRING_SEPARATES";


   std::string_view answer_view(const ::string & str)
   {

      return { str.c_str(), (size_t) str.length() };

   }


   bool answer_contains_ci(std::string_view strv, std::string_view strvPart)
   {

      if (strvPart.size() > strv.size())
      {

         return false;

      }

      for (size_t i = 0; i + strvPart.size() <= strv.size(); i++)
      {

         if (::http::http_equals_ci(strv.substr(i, strvPart.size()), strvPart))
         {

            return true;

         }

      }

      return false;

   }


   bool answer_is_text_type(const ::string & strType)
   {

      auto strv = answer_view(strType);

      return strv.find("text") != std::string_view::npos || strv.find("javascript") != std::string_view::npos;

   }


   // The text after the last "." that follows the last "/" or "\", in lower case.
   ::string answer_path_extension(const ::string & strPath)
   {

      auto strv = answer_view(strPath);

      auto iSlash = strv.find_last_of("/\\");

      auto strvName = iSlash == std::string_view::npos ? strv : strv.substr(iSlash + 1);

      auto iDot = strvName.rfind('.');

      if (iDot == std::string_view::npos)
      {

         return {};

      }

      ::string str(strvName.data() + iDot + 1, (long long) (strvName.size() - iDot - 1));

      str.make_lower();

      return str;

   }


   // Scheme, host and port of a referer, and its host alone; empty when it has no "://".
   bool answer_referer_origin(const ::string & strReferer, ::string & strOrigin, ::string & strHost)
   {

      auto strv = answer_view(strReferer);

      auto iScheme = strv.find("://");

      if (iScheme == std::string_view::npos || iScheme == 0)
      {

         return false;

      }

      auto iAuthorityEnd = strv.find_first_of("/?#", iScheme + 3);

      auto strvAuthority = strv.substr(iScheme + 3, iAuthorityEnd == std::string_view::npos ? std::string_view::npos : iAuthorityEnd - iScheme - 3);

      if (strvAuthority.empty() || strvAuthority.find('@') != std::string_view::npos)
      {

         return false;

      }

      auto strvOrigin = strv.substr(0, iScheme + 3 + strvAuthority.size());

      strOrigin = ::string(strvOrigin.data(), (long long) strvOrigin.size());

      auto strvHost = strvAuthority.substr(0, strvAuthority.find(':'));

      strHost = ::string(strvHost.data(), (long long) strvHost.size());

      return true;

   }


   bool answer_host_is_in_domain(std::string_view strvHost, std::string_view strvDomain)
   {

      if (::http::http_equals_ci(strvHost, strvDomain))
      {

         return true;

      }

      if (strvHost.size() <= strvDomain.size())
      {

         return false;

      }

      auto strvTail = strvHost.substr(strvHost.size() - strvDomain.size() - 1);

      return strvTail.front() == '.' && ::http::http_equals_ci(strvTail.substr(1), strvDomain);

   }


   bool answer_is_web_font(const ::string & strExtension)
   {

      return strExtension == "ttf" || strExtension == "otf" || strExtension == "woff" || strExtension == "woff2";

   }


   bool answer_has_value(::property_set & set, const char * pszKey)
   {

      auto pproperty = set.find_property(pszKey);

      return pproperty && !pproperty->is_empty();

   }


   // In a multipart answer, a range from the start with no end is left out, as is one that
   // starts at or beyond the end.
   bool answer_range_makes_part(const ::sockets::byte_range & range, long long iSize)
   {

      return range.m_iFirst < iSize && !(range.m_iLast < range.m_iFirst && range.m_iFirst == 0);

   }


   // The bytes of a resolved range, read through one buffer.
   void answer_read_range(::file::file * pfile, const ::sockets::byte_range & range, ::file::file * pfileTarget)
   {

      auto iLeft = range.m_iLast - range.m_iFirst + 1;

      if (iLeft <= 0)
      {

         return;

      }

      pfile->translate(range.m_iFirst, ::file::seek_begin);

      std::vector < char > buffer((size_t) (iLeft < (long long) ::sockets::http_base_socket::range_buffer_limit ? iLeft : (long long) ::sockets::http_base_socket::range_buffer_limit));

      while (iLeft > 0)
      {

         auto iAsk = iLeft < (long long) buffer.size() ? iLeft : (long long) buffer.size();

         auto iRead = pfile->read(buffer.data(), (::memsize) iAsk);

         if (iRead <= 0)
         {

            return;

         }

         pfileTarget->write(buffer.data(), iRead);

         iLeft -= (long long) iRead;

      }

   }


} // namespace


namespace sockets
{


   ::sockets::byte_range resolved_range(::sockets::byte_range range, long long iSize)
   {

      if (range.m_iLast < range.m_iFirst || range.m_iLast >= iSize)
      {

         range.m_iLast = iSize - 1;

      }

      return range;

   }


   ::string content_range_text(const ::sockets::byte_range & range, long long iSize)
   {

      auto rangeResolved = resolved_range(range, iSize);

      ::string str;

      str.append_format("bytes %lld-%lld/%lld", rangeResolved.m_iFirst, rangeResolved.m_iLast, iSize);

      return str;

   }


   http_base_socket::http_base_socket()
   {

      m_straTrustedRefererDomain.add("vestrel.example");

      m_straTrustedRefererDomain.add("vestrel-store.example");

   }


   http_base_socket::~http_base_socket() = default;


   void http_base_socket::on_request_complete()
   {

   }


   void http_base_socket::on_response_sent()
   {

   }


   void http_base_socket::initialize(::particle * pparticleOwner)
   {

      ::sockets::http_socket::initialize(pparticleOwner);

      set_timeout(::veru::time(idle_connection_seconds, 0));

      m_timeHeadStart = ::veru::time::now();

   }


   void http_base_socket::OnFirst()
   {

      m_iContentLength = 0;

      m_bResponseSent = false;

   }


   void http_base_socket::OnHeaderField(const ::atom & atomKey, const ::string & strValue)
   {

      ::sockets::http_socket::OnHeaderField(atomKey, strValue);

      if (atomKey.as_string() == "content-length")
      {

         auto iLength = ::sockets::http_decimal(strValue);

         m_iContentLength = iLength > INT_MAX ? INT_MAX : (iLength < INT_MIN ? INT_MIN : (int) iLength);

      }

   }


   void http_base_socket::OnHeadersEnd()
   {

      auto strUri = m_request.attribute("request_uri").as_string();

      ::sockets::http_socket::OnHeadersEnd();

      trace_information() << m_request.m_parsedurl.m_str;

      if (answer_view(strUri).find("/passthrough/") != std::string_view::npos)
      {

         trace_information() << "Passthrough";

      }

      if (answer_has_value(m_request.m_setHeader, "user_agent"))
      {

         trace_information() << "user-agent: " << m_request.header("user_agent").as_string();

      }

      if (answer_has_value(m_request.m_setHeader, "from"))
      {

         trace_information() << "from: " << m_request.header("from").as_string();

      }

      if (answer_has_value(m_request.m_setHeader, "accept-language"))
      {

         ::string str;

         str.append_format("accept-language: %s", m_request.header("accept-language").as_string().c_str());

         trace_information() << str;

      }

      if (m_bResponseSent)
      {

         return;

      }

      if (auto iStatus = refused_head_status(); iStatus != 0)
      {

         refuse_request(iStatus);

      }

   }


   int http_base_socket::refused_head_status()
   {

      return m_bHasContentLength && m_iContentLeft > m_iMaximumRequestBody ? 413 : 0;

   }


   long long http_base_socket::maximum_body_length()
   {

      return m_iMaximumRequestBody;

   }


   void http_base_socket::refuse_request(int iStatus)
   {

      m_iContentLeft = 0;

      m_bChunked = false;

      m_bKeepAlive = false;

      m_bInHeader = false;

      m_bExpectFirstLine = false;

      SetLineProtocol(false);

      m_response.attribute("http_status_code") = iStatus;

      m_response.attribute("http_status") = ::httpd::http_status_text(iStatus);

      m_response.attribute("http_version") = "HTTP/1.1";

      send_response();

   }


   // The peer is told why, instead of the connection ending with nothing sent.
   void http_base_socket::refuse_malformed(const char * pszWhy, int iStatus)
   {

      trace_error() << "http_base_socket: " << pszWhy << ", the request is refused";

      if (m_bResponseSent)
      {

         ::sockets::http_socket::refuse_malformed(pszWhy, iStatus);

         return;

      }

      refuse_request(iStatus);

   }


   bool http_base_socket::awaits_request()
   {

      return m_bInHeader && !m_bResponseSent;

   }


   bool http_base_socket::OnLineOverLimit()
   {

      if (m_bResponseSent)
      {

         return false;

      }

      if (m_bExpectFirstLine)
      {

         refuse_request(414);

      }
      else
      {

         refuse_request(431);

      }

      return true;

   }


   void http_base_socket::OnBodyData(char * p, ::memsize iSize)
   {

      if (m_request.m_pmemoryfileBody)
      {

         m_request.m_pmemoryfileBody->write(p, iSize);

      }

   }


   void http_base_socket::OnDataComplete()
   {

      // A request refused at its head was answered already.
      if (m_bResponseSent)
      {

         return;

      }

      try
      {

         m_request.parse_form(m_pcontext);

      }
      catch (...)
      {

         trace_warning() << "http_base_socket: the request's parameters do not parse";

      }

      on_request_complete();

      reset_message();

   }


   void http_base_socket::reset_message()
   {

      ::sockets::http_socket::reset_message();

      m_iRequestHeadLength = 0;

      m_timeHeadStart = ::veru::time::now();

      get_bytes_sent(true);

      get_bytes_received(true);

   }


   // A head that never ends would grow the request without bound: it is refused at the limit.
   void http_base_socket::OnLine(const ::string & strLine)
   {

      if (m_bInHeader && !m_bResponseSent)
      {

         m_iRequestHeadLength += (::memsize) strLine.length() + 2;

         if (m_iRequestHeadLength > max_request_head_length)
         {

            trace_error() << "http_base_socket: a request head over " << (long long) max_request_head_length << " bytes, the connection is closed";

            refuse_request(431);

            return;

         }

      }

      ::sockets::http_socket::OnLine(strLine);

   }


   // A head that grows by a line now and then never goes idle, and held its thread for as long as
   // the peer kept sending.
   bool http_base_socket::timeout_elapsed()
   {

      if (m_bInHeader && !m_bResponseSent && m_timeHeadStart.elapsed() > ::veru::time(head_time_limit_seconds, 0))
      {

         return true;

      }

      return ::sockets::http_socket::timeout_elapsed();

   }


   void http_base_socket::OnOutputDrained()
   {

      // Output also drains before an answer (a TLS handshake): only a sent answer closes.
      if (!m_bResponseSent || continue_response_body())
      {

         return;

      }

      on_response_sent();

      SetCloseAndDelete(true);

   }


   ::string http_base_socket::response_content_type()
   {

      auto pproperty = m_response.m_setHeader.find_property("content-type");

      return pproperty ? pproperty->as_string() : ::string();

   }


   void http_base_socket::send_response()
   {

      if (answer_is_text_type(response_content_type()))
      {

         compress_response();

      }

      if (m_response.m_strBodyFilePath.length() > 0 && ::is_set(m_pcontext))
      {

         set_body_file_length();

      }
      else
      {

         m_response.header("content-length") = (long long) m_response.m_pmemoryfileBody->get_size();

      }

      // Every answer closes its connection; the client is told so.
      m_response.header("connection") = "close";

      // A HEAD answer carries the headers of the GET answer and no body.
      if (m_request.attribute("http_method").as_string() == "head")
      {

         m_response.m_strBodyFilePath.clear();

         m_response.m_pmemoryfileBody->set_size(0);

      }

      m_bResponseSent = true;

      send_response_head();

      if (get_output_length() == 0)
      {

         OnOutputDrained();

      }

      m_response.m_pmemoryfileBody->set_size(0);

   }


   // A file that cannot be read would be answered with an empty 200: it is an error instead.
   void http_base_socket::set_body_file_length()
   {

      auto pfile = open_for_reading(m_response.m_strBodyFilePath);

      if (!pfile)
      {

         trace_error() << "http_base_socket: the answer's file cannot be read: " << m_response.m_strBodyFilePath;

         m_response.m_strBodyFilePath.clear();

         m_response.attribute("http_status_code") = 500;

         m_response.attribute("http_status") = "Internal Server Error";

         m_response.header("content-length") = 0LL;

         return;

      }

      auto iLength = m_response.m_iBodyFileLength >= 0 ? m_response.m_iBodyFileLength : (long long) pfile->get_size() - m_response.m_iBodyFileFirst;

      m_response.header("content-length") = iLength;

   }


   void http_base_socket::compress_response()
   {

      // A partial answer's Content-range counts the file's own bytes: it goes as stored.
      if (m_response.attribute("http_status_code").as_int64() == 206)
      {

         return;

      }

      if (answer_view(m_request.header("accept-encoding").as_string()).find("gzip") == std::string_view::npos)
      {

         return;

      }

      auto strType = response_content_type();

      if (!answer_contains_ci(answer_view(strType), "text") && !answer_contains_ci(answer_view(strType), "javascript"))
      {

         return;

      }

      auto pfileOutput = create_memory_file();

      ::pointer < ::file::file > pfileSource;

      if (m_response.m_strBodyFilePath.length() > 0)
      {

         // Unreadable: the answer keeps its path and status, and goes uncompressed.
         pfileSource = open_for_reading(m_response.m_strBodyFilePath);

         if (!pfileSource)
         {

            return;

         }

         m_response.m_strBodyFilePath.clear();

      }
      else
      {

         m_response.m_pmemoryfileBody->translate(0, ::file::seek_begin);

         pfileSource = m_response.m_pmemoryfileBody;

      }

      ::platform::current_system()->new_zlib_compress()->transfer(pfileOutput, pfileSource, {});

      m_response.header("content-encoding") = "gzip";

      m_response.m_pmemoryfileBody->set_size(0);

      m_response.m_pmemoryfileBody->write(pfileOutput->data_begin(), pfileOutput->get_size());

   }


   ::pointer < ::file::file > http_base_socket::open_for_reading(const ::file::path & path)
   {

      if (::is_null(m_pcontext))
      {

         return {};

      }

      try
      {

         auto pfile = m_pcontext->get_file_context()->get_reader(path, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary | ::file::e_open_no_exception);

         if (pfile && pfile->is_open())
         {

            return pfile;

         }

      }
      catch (...)
      {

      }

      return {};

   }


   long long http_base_socket::file_size(const ::file::path & path)
   {

      auto pfile = open_for_reading(path);

      return pfile ? (long long) pfile->get_size() : 0;

   }


   bool http_base_socket::send_file(const ::file::path & pathRequested, const ::sockets::byte_range_array & ranges, const ::scoped_string & scopedstrContentType)
   {

      ::string strPath = pathRequested;

      bool bDigest = strPath.length() >= 4 && ::http::http_equals_ci(answer_view(strPath).substr((size_t) strPath.length() - 4), ".md5");

      if (bDigest)
      {

         strPath.set_length(strPath.length() - 4);

      }

      ::file::path path(strPath);

      auto strExtension = answer_path_extension(strPath);

      ::string strContentType(scopedstrContentType);

      if (bDigest)
      {

         m_response.header("content-type") = "text/plain";

      }
      else if (!answer_has_value(m_response.m_setHeader, "content-type"))
      {

         bool bGiven = strContentType.length() > 0 && !::http::http_equals_ci(answer_view(strContentType), "unknown");

         auto strType = bGiven ? strContentType : extension_mime_type(strExtension);

         // An unknown type is left out rather than sent empty.
         if (strType.length() > 0)
         {

            m_response.header("content-type") = strType;

         }

      }

      set_font_origin(strExtension);

      auto pfilecontext = ::is_set(m_pcontext) ? m_pcontext->get_file_context() : nullptr;

      auto etype = ::is_set(pfilecontext) ? pfilecontext->safe_get_type(path, 0) : (unsigned int) ::file::e_type_doesnt_exist;

      if (etype != ::file::e_type_file)
      {

         if (etype == ::file::e_type_directory)
         {

            m_response.attribute("http_status_code") = 200;

            m_response.attribute("http_status") = "OK";

            m_response.header("x-fstype") = "directory";

            return false;

         }

         m_response.attribute("http_status_code") = 404;

         m_response.attribute("http_status") = "Not Found";

         return false;

      }

      m_response.header("x-fstype") = "file";

      if (!ranges.empty())
      {

         return send_ranges(path, ranges);

      }

      if (bDigest)
      {

         auto strDigest = pfilecontext->md5_hex(path);

         return write_body(::block(strDigest.c_str(), (::memsize) strDigest.length()));

      }

      // Audio files are sent as stored, streamed like any other file: what a decompression of
      // them would give is no part of the file.
      return send_whole_file(path);

   }


   bool http_base_socket::send_whole_file(const ::file::path & path)
   {

      if (m_response.m_pmemoryfileBody->get_position() == 0)
      {

         m_response.m_strBodyFilePath = path;

         m_response.attribute("http_status_code") = 200;

         m_response.attribute("http_status") = "OK";

         return true;

      }

      return append_file_to_body(path);

   }


   bool http_base_socket::append_file_to_body(const ::file::path & path)
   {

      auto pfile = open_for_reading(path);

      if (!pfile)
      {

         return false;

      }

      std::vector < char > buffer(copy_block_limit);

      m_response.m_pmemoryfileBody->translate(0, ::file::seek_end);

      while (true)
      {

         auto iRead = pfile->read(buffer.data(), (::memsize) buffer.size());

         if (iRead <= 0)
         {

            return true;

         }

         m_response.m_pmemoryfileBody->write(buffer.data(), iRead);

      }

   }


   void http_base_socket::set_font_origin(const ::string & strExtension)
   {

      ::string strOrigin;

      ::string strHost;

      if (!answer_referer_origin(m_request.header("referer").as_string(), strOrigin, strHost))
      {

         return;

      }

      for (auto & strDomain : m_straTrustedRefererDomain)
      {

         if (!answer_host_is_in_domain(answer_view(strHost), answer_view(strDomain)))
         {

            continue;

         }

         if (answer_is_web_font(strExtension))
         {

            m_response.header("access-control-allow-origin") = strOrigin;

            m_response.header("vary") = "origin";

         }

         return;

      }

   }


   bool http_base_socket::send_ranges(const ::file::path & path, const ::sockets::byte_range_array & ranges)
   {

      auto pfile = open_for_reading(path);

      if (!pfile)
      {

         return false;

      }

      long long iSize = (long long) pfile->get_size();

      if (ranges.size() == 1)
      {

         return send_one_range(path, pfile, iSize, ranges[0]);

      }

      // Each range is copied into the answer: many, or overlapping ones, would make it many
      // times the file, so the whole file is sent instead.
      if (ranges.size() > max_ranges || ranges_total(ranges, iSize) > iSize)
      {

         trace_warning() << "http_base_socket: " << (long long) ranges.size() << " ranges asking for more than the file, the whole file is sent";

         return send_whole_file(path);

      }

      return send_multipart_ranges(pfile, iSize, ranges);

   }


   long long http_base_socket::ranges_total(const ::sockets::byte_range_array & ranges, long long iSize)
   {

      long long iTotal = 0;

      for (auto range : ranges)
      {

         if (!answer_range_makes_part(range, iSize))
         {

            continue;

         }

         auto rangeResolved = resolved_range(range, iSize);

         iTotal += rangeResolved.m_iLast - rangeResolved.m_iFirst + 1;

      }

      return iTotal;

   }


   // A range that starts at or beyond the end cannot be answered with bytes: a 206 with an
   // empty body would claim content the file does not have.
   void http_base_socket::refuse_unsatisfiable_range(long long iSize)
   {

      m_response.attribute("http_status_code") = 416;

      m_response.attribute("http_status") = "Range Not Satisfiable";

      ::string str;

      str.append_format("bytes */%lld", iSize);

      m_response.header("Content-range") = str;

   }


   bool http_base_socket::send_one_range(const ::file::path & path, ::file::file * pfile, long long iSize, ::sockets::byte_range range)
   {

      if (range.m_iFirst >= iSize)
      {

         refuse_unsatisfiable_range(iSize);

         return true;

      }

      auto rangeResolved = resolved_range(range, iSize);

      auto iLength = rangeResolved.m_iLast - rangeResolved.m_iFirst + 1;

      // The whole file, or a long range, is streamed from its first byte as the client takes
      // it, not copied into memory first.
      if ((iLength == iSize || iLength > (long long) range_copy_limit) && m_response.m_pmemoryfileBody->get_position() == 0)
      {

         m_response.m_strBodyFilePath = path;

         m_response.m_iBodyFileFirst = rangeResolved.m_iFirst;

         m_response.m_iBodyFileLength = iLength;

      }
      else
      {

         m_response.m_pmemoryfileBody->translate(0, ::file::seek_end);

         answer_read_range(pfile, rangeResolved, m_response.m_pmemoryfileBody);

      }

      m_response.attribute("http_status_code") = 206;

      m_response.attribute("http_status") = "Partial Content";

      m_response.header("Content-range") = content_range_text(rangeResolved, iSize);

      return true;

   }


   bool http_base_socket::send_multipart_ranges(::file::file * pfile, long long iSize, const ::sockets::byte_range_array & ranges)
   {

      auto pbody = m_response.m_pmemoryfileBody;

      pbody->translate(0, ::file::seek_end);

      int iParts = 0;

      ::base64 base64;

      for (auto range : ranges)
      {

         if (!answer_range_makes_part(range, iSize))
         {

            continue;

         }

         auto rangeResolved = resolved_range(range, iSize);

         ::string strPart;

         strPart.append_format("--%s\r\n", answer_multipart_boundary);

         strPart += "Content-range: " + content_range_text(rangeResolved, iSize) + "\r\n";

         strPart += "Content-Transfer-Encoding: base64\r\n\r\n";

         auto pfilePart = create_memory_file();

         answer_read_range(pfile, rangeResolved, pfilePart);

         strPart += base64.encode_to_string(::block(pfilePart->data_begin(), pfilePart->get_size()));

         strPart += "\r\n";

         pbody->write(strPart.c_str(), (::memsize) strPart.length());

         iParts++;

      }

      if (iParts == 0)
      {

         refuse_unsatisfiable_range(iSize);

         return true;

      }

      ::string strEnd;

      strEnd.append_format("--%s--\r\n\r\n", answer_multipart_boundary);

      pbody->write(strEnd.c_str(), (::memsize) strEnd.length());

      ::string strType;

      strType.append_format("multipart/x-byteranges; boundary=%s", answer_multipart_boundary);

      m_response.header("content-type") = strType;

      m_response.attribute("http_status_code") = 206;

      m_response.attribute("http_status") = "Partial Content";

      return true;

   }


   bool http_base_socket::send_text_file(const ::file::path & path)
   {

      ::string_array straLine;

      if (::is_set(m_pcontext) && m_pcontext->get_file_context()->safe_get_type(path, 0) == ::file::e_type_file)
      {

         straLine = m_pcontext->get_file_context()->get_lines(path);

      }

      ::string strText;

      for (::collection::index i = 0; i < straLine.get_count(); i++)
      {

         if (i > 0)
         {

            strText += "\n";

         }

         strText += straLine[i];

      }

      return write_body(::block(strText.c_str(), (::memsize) strText.length()));

   }


   bool http_base_socket::write_body(const ::block & block)
   {

      m_response.m_pmemoryfileBody->translate(0, ::file::seek_end);

      m_response.m_pmemoryfileBody->write(block.data(), block.size());

      return true;

   }


} // namespace sockets
