#include "veru/sockets/http_socket.h"

#include "veru/file/memory_file.h"
#include "veru/http/http_text.h"
#include "veru/memory/hex.h"
#include "veru/networking/address.h"
#include "veru/property/property.h"
#include "veru/trace/trace_statement.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>


namespace
{


   std::atomic < long long > g_iHttpRequestSerial{ 0 };


   std::string_view http_view(const ::string & str)
   {

      return { str.c_str(), (size_t) str.length() };

   }


   ::string http_text(std::string_view strv)
   {

      return ::string(strv.data(), (long long) strv.size());

   }


   // The next word at runs of blanks; strv keeps what follows it.
   std::string_view http_next_word(std::string_view & strv)
   {

      while (!strv.empty() && ::http::is_http_blank(strv.front()))
      {

         strv.remove_prefix(1);

      }

      size_t i = 0;

      while (i < strv.size() && !::http::is_http_blank(strv[i]))
      {

         i++;

      }

      auto strvWord = strv.substr(0, i);

      strv.remove_prefix(i);

      return strvWord;

   }


   ::string http_lowered(std::string_view strv)
   {

      ::string str = http_text(strv);

      str.make_lower();

      return str;

   }


   // Hex digits only (blanks may follow them before an extension), within 63 bits; -1 for
   // anything else. Another reader would frame a wrapped or non-hex size otherwise.
   long long http_chunk_size(std::string_view strv)
   {

      while (!strv.empty() && ::http::is_http_blank(strv.back()))
      {

         strv.remove_suffix(1);

      }

      if (strv.empty())
      {

         return -1;

      }

      long long iSize = 0;

      for (char ch : strv)
      {

         auto iDigit = ::hex::digit_value(ch);

         if (iDigit > 15 || iSize > (LLONG_MAX - iDigit) / 16)
         {

            return -1;

         }

         iSize = iSize * 16 + iDigit;

      }

      return iSize;

   }


   // The coding names of a list value, parameters and empty elements left out.
   std::vector < std::string_view > http_coding_names(std::string_view strv)
   {

      std::vector < std::string_view > strva;

      while (!strv.empty())
      {

         auto iComma = strv.find(',');

         auto strvElement = strv.substr(0, iComma);

         strv = iComma == std::string_view::npos ? std::string_view() : strv.substr(iComma + 1);

         strvElement = strvElement.substr(0, strvElement.find(';'));

         strvElement = ::http::http_trimmed(strvElement);

         if (!strvElement.empty())
         {

            strva.push_back(strvElement);

         }

      }

      return strva;

   }


   // Decimal digits only, within 63 bits; -1 for anything else.
   long long http_content_length(std::string_view strv)
   {

      if (strv.empty())
      {

         return -1;

      }

      long long iLength = 0;

      for (char ch : strv)
      {

         if (ch < '0' || ch > '9' || iLength > (LLONG_MAX - (ch - '0')) / 10)
         {

            return -1;

         }

         iLength = iLength * 10 + (ch - '0');

      }

      return iLength;

   }


} // namespace


namespace sockets
{


   long long http_decimal(const ::scoped_string & scopedstr)
   {

      std::string_view strv(scopedstr.begin(), (size_t) (scopedstr.end() - scopedstr.begin()));

      while (!strv.empty() && (strv.front() == ' ' || strv.front() == '\t'))
      {

         strv.remove_prefix(1);

      }

      bool bNegative = false;

      if (!strv.empty() && (strv.front() == '-' || strv.front() == '+'))
      {

         bNegative = strv.front() == '-';

         strv.remove_prefix(1);

      }

      unsigned long long uValue = 0;

      bool bOver = false;

      for (char ch : strv)
      {

         if (ch < '0' || ch > '9')
         {

            break;

         }

         if (uValue > (ULLONG_MAX - 9) / 10)
         {

            bOver = true;

            break;

         }

         uValue = uValue * 10 + (unsigned long long) (ch - '0');

      }

      if (bNegative)
      {

         return bOver || uValue > (unsigned long long) LLONG_MAX + 1 ? LLONG_MIN : (long long) (0 - uValue);

      }

      return bOver || uValue > (unsigned long long) LLONG_MAX ? LLONG_MAX : (long long) uValue;

   }


   http_socket::http_socket()
   {

      m_straTrustedProxy.add("127.0.0.1");

      m_straTrustedProxy.add("::1");

   }


   http_socket::~http_socket() = default;


   long long http_socket::response_status_code() const
   {

      auto pproperty = m_response.m_setAttribute.find_property("http_status_code");

      return pproperty ? pproperty->as_int64() : 0;

   }


   long long http_socket::request_number()
   {

      return m_iRequestNumber;

   }


   void http_socket::OnChunkEnd()
   {

   }


   void http_socket::OnFirst()
   {

   }


   void http_socket::OnHeaderField(const ::atom & atomKey, const ::string & strValue)
   {

      m_headerindex.get_or_add(m_request.m_setHeader, atomKey) = strValue;

      if (::http::http_equals_ci(http_view(atomKey.as_string()), "cookie"))
      {

         m_request.m_cookies.parse_cookie_header(strValue);

      }

   }


   void http_socket::OnHeadersEnd()
   {

      auto strUri = m_request.attribute("request_uri").as_string();

      // A URI in absolute form is the whole URL already, whatever the Host header says.
      auto strUrl = ::http::is_http_absolute_form({ strUri.c_str(), (size_t) strUri.length() }) ? strUri : m_request.attribute("http_protocol").as_string() + "://" + m_request.header("host").as_string() + strUri;

      // The host comes from the peer: a port that is no number leaves the URL as text only.
      try
      {

         m_request.m_parsedurl = ::url::parsed_url(strUrl);

      }
      catch (const char *)
      {

         trace_warning() << "http_socket: the request URL does not parse: " << strUrl;

         m_request.m_parsedurl = ::url::parsed_url(::string());

         m_request.m_parsedurl.m_str = strUrl;

      }

   }


   void http_socket::OnBodyData(char *, ::memsize)
   {

   }


   void http_socket::OnDataComplete()
   {

   }


   ::string http_socket::user_agent()
   {

      return "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:10.0) Gecko/20100101 VestrelLEDPro/1.0";

   }


   void http_socket::reset_message()
   {

      m_bExpectFirstLine = true;

      m_bInHeader = true;

      m_bIsRequest = false;

      m_bIsResponse = false;

      m_bReadUntilClose = false;

      SetLineProtocol(true);

      disable_input_buffer(true);

      m_headerindex.forget();

      m_request.clear();

      m_response.clear();

   }


   bool http_socket::should_send_header(const ::property &)
   {

      return true;

   }


   bool http_socket::should_send_cookie_lines()
   {

      return true;

   }


   void http_socket::copy_remote_address(::sockets::base_socket * psocketOther)
   {

      if (::is_set(psocketOther))
      {

         SetRemoteAddress(psocketOther->GetRemoteSocketAddress());

      }

   }


   void http_socket::initialize(::particle * pparticleOwner)
   {

      ::sockets::tcp_socket::initialize(pparticleOwner);

      m_request.attribute("http_version") = "HTTP/1.1";

      m_response.attribute("http_version") = "HTTP/1.1";

      SetLineProtocol(true);

      disable_input_buffer(true);

      m_request.initialize(this);

      m_response.initialize(this);

   }


   long long http_socket::finalize()
   {

      m_request.finalize();

      m_response.finalize();

      return ::sockets::tcp_socket::finalize();

   }


   ::string http_socket::composite_text()
   {

      return m_request.m_parsedurl.m_str;

   }


   ::string http_socket::get_text()
   {

      return "url: " + composite_text() + "\n";

   }


   void http_socket::OnLine(const ::string & strLine)
   {

      // Readers that end lines only at LF would see the next line as part of this one.
      if (BareCarriageReturnSeen())
      {

         refuse_malformed("a bare CR inside a head");

         return;

      }

      if (m_bExpectFirstLine)
      {

         m_iHeadLength = 0;

      }

      m_iHeadLength += (::memsize) strLine.length() + 2;

      if (m_iHeadLength > max_head_length)
      {

         refuse_malformed("a head over the length limit");

         return;

      }

      if (m_bExpectFirstLine)
      {

         parse_first_line(strLine);

         return;

      }

      if (strLine.length() > 0)
      {

         parse_header_line(strLine);

         return;

      }

      on_header_end();

   }


   // One line longer than a whole head is a head over its bound, not the end of the message.
   bool http_socket::OnLineOverLimit()
   {

      refuse_malformed("a head line over the length limit");

      return true;

   }


   void http_socket::parse_first_line(const ::string & strLine)
   {

      m_timeMessageStart = ::veru::time::now();

      m_bReadUntilClose = false;

      m_bHasContentLength = false;

      m_bTransferEncoding = false;

      m_bChunkedNotLast = false;

      m_bOtherTransferCoding = false;

      m_headerindex.forget();

      auto strv = http_view(strLine);

      std::string_view strvRest = strv;

      auto strvFirst = http_next_word(strvRest);

      if (strvFirst.size() >= 5 && ::http::http_equals_ci(strvFirst.substr(0, 5), "http/"))
      {

         parse_status_line(strLine);

      }
      else
      {

         parse_request_line(strLine);

      }

      m_bExpectFirstLine = false;

      OnFirst();

   }


   void http_socket::parse_status_line(const ::string & strLine)
   {

      std::string_view strv = http_view(strLine);

      auto strvVersion = http_next_word(strv);

      auto strvCode = http_next_word(strv);

      while (!strv.empty() && (strv.front() == ' ' || strv.front() == '\t'))
      {

         strv.remove_prefix(1);

      }

      auto iCode = http_decimal(http_text(strvCode));

      iCode = iCode > INT_MAX ? INT_MAX : (iCode < INT_MIN ? INT_MIN : iCode);

      m_response.attribute("http_version") = http_text(strvVersion);

      m_response.attribute("http_status_code") = (int) iCode;

      m_response.attribute("http_status") = http_text(strv);

      m_bIsResponse = true;

      m_bIsRequest = false;

   }


   void http_socket::parse_request_line(const ::string & strLine)
   {

      std::string_view strv = http_view(strLine);

      auto strvMethod = http_next_word(strv);

      auto strvUri = http_next_word(strv);

      auto strvVersion = http_next_word(strv);

      m_iRequestCount++;

      m_iRequestNumber = g_iHttpRequestSerial.fetch_add(1);

      auto strMethod = http_lowered(strvMethod);

      m_request.m_atomMethod = ::atom(strMethod);

      m_request.attribute("http_method") = strMethod;

      bool bSsl = IsSsl();

      m_request.attribute("https") = bSsl;

      m_request.attribute("http_protocol") = bSsl ? "https" : "http";

      m_request.m_strRequestUri = http_text(strvUri);

      m_request.attribute("request_uri") = m_request.m_strRequestUri;

      m_request.attribute("http_version") = http_text(strvVersion);

      m_bHttp11 = strvVersion.ends_with("/1.1");

      m_bKeepAlive = m_bHttp11;

      m_bIsRequest = true;

      m_bIsResponse = false;

   }


   bool http_socket::is_trusted_proxy()
   {

      auto paddress = GetRemoteSocketAddress();

      if (!paddress)
      {

         return false;

      }

      auto strAddress = paddress->address_text();

      for (auto & strTrusted : m_straTrustedProxy)
      {

         if (strTrusted == strAddress)
         {

            return true;

         }

      }

      return false;

   }


   void http_socket::parse_header_line(const ::string & strLine)
   {

      auto strv = http_view(strLine);

      auto iColon = strv.find(':');

      std::string_view strvKey = strv;

      std::string_view strvValue;

      // "Name : value" is one field to some readers and none to others.
      if (iColon != std::string_view::npos && iColon > 0 && (strv[iColon - 1] == ' ' || strv[iColon - 1] == '\t'))
      {

         refuse_malformed("whitespace before a header's colon");

         return;

      }

      if (iColon != std::string_view::npos)
      {

         strvKey = ::http::http_trimmed(strv.substr(0, iColon));

         strvValue = ::http::http_trimmed(strv.substr(iColon + 1));

      }

      auto strKey = http_lowered(strvKey);

      auto strValue = http_text(strvValue);

      ::atom atomKey(strKey);

      OnHeaderField(atomKey, strValue);

      auto strvLowerKey = http_view(strKey);

      if (strvLowerKey == "x-forwarded-proto" && !strvValue.empty() && is_trusted_proxy())
      {

         bool bHttps = ::http::http_equals_ci(strvValue, "https");

         m_request.attribute("http_protocol") = bHttps ? "https" : "http";

         m_request.attribute("https") = bHttps;

      }

      if (strvLowerKey == "host")
      {

         m_request.m_strHost = strValue;

         m_request.attribute("http_host") = strValue;

      }
      else if (strvLowerKey == "content-length")
      {

         auto iLength = http_content_length(strvValue);

         if (iLength < 0)
         {

            refuse_malformed("a Content-Length that is no length");

            return;

         }

         // Two readers of the message could each take another of the values.
         if (m_bHasContentLength && iLength != m_iContentLeft + m_iBodyReceived)
         {

            refuse_malformed("two different Content-Length values");

            return;

         }

         m_iContentLeft = iLength;

         m_iBodyReceived = 0;

         m_bHasContentLength = true;

      }
      else if (strvLowerKey == "connection")
      {

         if (m_bHttp11)
         {

            m_bKeepAlive = strvValue.empty() || !::http::http_equals_ci(strvValue, "close");

         }
         else
         {

            m_bKeepAlive = ::http::http_equals_ci(strvValue, "keep-alive");

         }

      }

      if (strvLowerKey == "transfer-encoding")
      {

         parse_transfer_codings(strValue);

      }

      if (m_bKeepAlive)
      {

         set_retain();

      }

   }


   // Several lines make one list: only its last coding decides whether the body is chunked.
   void http_socket::parse_transfer_codings(const ::string & strValue)
   {

      m_bTransferEncoding = true;

      for (auto strvName : http_coding_names(http_view(strValue)))
      {

         if (m_bChunked)
         {

            m_bChunkedNotLast = true;

         }

         m_bChunked = ::http::http_equals_ci(strvName, "chunked");

         if (!m_bChunked)
         {

            m_bOtherTransferCoding = true;

         }

      }

   }


   // A request body whose end another reader could place elsewhere is refused; a coding this
   // server cannot undo is not implemented.
   int http_socket::refused_transfer_coding_status()
   {

      if (!m_bIsRequest || !m_bTransferEncoding)
      {

         return 0;

      }

      if (!m_bChunked || m_bChunkedNotLast)
      {

         return 400;

      }

      return m_bOtherTransferCoding ? 501 : 0;

   }


   long long http_socket::maximum_body_length()
   {

      return LLONG_MAX;

   }


   void http_socket::refuse_malformed(const char * pszWhy, int)
   {

      trace_error() << "http_socket: " << pszWhy << ", the connection is closed";

      // A response refused inside its head has no status: its reader must not take it for one.
      if (m_bIsResponse && m_bInHeader)
      {

         m_response.m_setAttribute.erase("http_status_code");

      }

      m_iContentLeft = 0;

      m_bChunked = false;

      m_bKeepAlive = false;

      SetCloseAndDelete(true);

   }


   void http_socket::on_header_end()
   {

      if (is_interim_response())
      {

         if (++m_iInterimHeads > max_interim_heads)
         {

            refuse_malformed("more interim heads than an answer may have");

            return;

         }

         expect_final_response();

         return;

      }

      m_iInterimHeads = 0;

      if (auto iStatus = refused_transfer_coding_status(); iStatus != 0)
      {

         refuse_malformed("a request whose transfer codings cannot be read", iStatus);

         return;

      }

      // A response with neither length nor chunked coding ends with the connection; a request
      // without them has no body.
      int iStatus = m_bIsResponse ? m_response.attribute("http_status_code").as_int() : 0;

      bool bNoBodyStatus = (iStatus >= 100 && iStatus < 200) || iStatus == 204 || iStatus == 304;

      // Such an answer has no body whatever its head names, nor has one read for its head only:
      // a reader waiting for those bytes would take the next answer's.
      bool bHeadOnly = m_bIsResponse && (bNoBodyStatus || m_bOnlyHeaders);

      if (bHeadOnly)
      {

         m_iContentLeft = 0;

         m_bChunked = false;

      }

      m_bReadUntilClose = m_bIsResponse && !m_bChunked && m_iContentLeft == 0 && !bHeadOnly && !m_bHasContentLength;

      if (m_iContentLeft != 0 || !m_bKeepAlive || m_bChunked || m_bReadUntilClose)
      {

         SetLineProtocol(false);

         disable_input_buffer(true);

         m_bInHeader = false;

      }

      OnHeadersEnd();

      if (m_iContentLeft == 0 && !m_bChunked && !m_bReadUntilClose)
      {

         OnDataComplete();

      }

      // The body the head announced may still come: the connection cannot carry another answer.
      if (m_bIsResponse && m_bOnlyHeaders)
      {

         m_bKeepAlive = false;

         SetCloseAndDelete(true);

      }

   }


   bool http_socket::is_interim_response()
   {

      if (!m_bIsResponse)
      {

         return false;

      }

      auto iStatus = m_response.attribute("http_status_code").as_int();

      return iStatus >= 100 && iStatus < 200 && iStatus != 101;

   }


   // The interim head's fields say nothing of the final response, its framing least of all.
   void http_socket::expect_final_response()
   {

      m_bExpectFirstLine = true;

      m_iContentLeft = 0;

      m_iBodyReceived = 0;

      m_bHasContentLength = false;

      m_bChunked = false;

      m_response.m_setHeader.clear();

      m_response.m_cookies.clear();

      m_headerindex.forget();

   }


   void http_socket::OnData(char * p, ::memsize iSize)
   {

      if (m_bInHeader)
      {

         return;

      }

      if (m_bChunked)
      {

         read_chunked_body(p, iSize);

         return;

      }

      if (m_bReadUntilClose)
      {

         m_iBodyReceived += (long long) iSize;

         OnBodyData(p, iSize);

         return;

      }

      read_length_body(p, iSize);

   }


   void http_socket::read_length_body(char * p, ::memsize iSize)
   {

      // A body already complete on a connection that is not kept alive: the owner ends it.
      if (m_iContentLeft <= 0)
      {

         return;

      }

      auto k = (long long) iSize < m_iContentLeft ? (long long) iSize : m_iContentLeft;

      m_iContentLeft -= k;

      m_iBodyReceived += k;

      OnBodyData(p, (::memsize) k);

      if (m_iContentLeft != 0)
      {

         return;

      }

      OnDataComplete();

      if (!m_bKeepAlive)
      {

         return;

      }

      SetLineProtocol(true);

      disable_input_buffer(true);

      m_bExpectFirstLine = true;

      m_bInHeader = true;

      m_iContentLeft = 0;

      // The received buffer has room for the NUL after its bytes, so the rest is passed in place.
      if ((long long) iSize > k)
      {

         OnRawData(p + k, iSize - (::memsize) k);

      }

   }


   bool http_socket::gather_chunk_line(char * p, ::memsize iSize, ::memsize & i)
   {

      while (i < iSize)
      {

         auto iLength = m_strChunkLine.length();

         if (iLength >= 2 && m_strChunkLine[iLength - 2] == '\r' && m_strChunkLine[iLength - 1] == '\n')
         {

            m_strChunkLine.set_length(iLength - 2);

            return true;

         }

         if ((::memsize) iLength >= max_chunk_line_length)
         {

            refuse_malformed("a chunk line over the length limit");

            return false;

         }

         m_strChunkLine.append(p + i, 1);

         i++;

      }

      auto iLength = m_strChunkLine.length();

      if (iLength >= 2 && m_strChunkLine[iLength - 2] == '\r' && m_strChunkLine[iLength - 1] == '\n')
      {

         m_strChunkLine.set_length(iLength - 2);

         return true;

      }

      return false;

   }


   void http_socket::read_chunked_body(char * p, ::memsize iSize)
   {

      ::memsize i = 0;

      while (i < iSize && !IsCloseAndDelete())
      {

         switch (m_echunkstate)
         {
         case ::sockets::e_chunk_state_size_line:
         {

            if (!gather_chunk_line(p, iSize, i))
            {

               return;

            }

            read_chunk_size();

            break;

         }
         case ::sockets::e_chunk_state_data:
         {

            auto k = (long long) (iSize - i) < m_iChunkLeft ? (long long) (iSize - i) : m_iChunkLeft;

            OnBodyData(p + i, (::memsize) k);

            i += (::memsize) k;

            m_iChunkLeft -= k;

            m_iBodyReceived += k;

            if (m_iChunkLeft == 0)
            {

               OnChunkEnd();

               m_echunkstate = ::sockets::e_chunk_state_cr_after_data;

            }

            break;

         }
         case ::sockets::e_chunk_state_cr_after_data:

            read_after_chunk_data(p[i++], '\r', ::sockets::e_chunk_state_lf_after_data);

            break;

         case ::sockets::e_chunk_state_lf_after_data:

            read_after_chunk_data(p[i++], '\n', ::sockets::e_chunk_state_size_line);

            break;

         case ::sockets::e_chunk_state_trailer_line:
         {

            if (!gather_chunk_line(p, iSize, i))
            {

               return;

            }

            // Trailer fields are read and dropped up to the empty line that ends the message.
            if (m_strChunkLine.length() > 0)
            {

               m_strChunkLine.clear();

               break;

            }

            end_of_message_read();

            if (i < iSize)
            {

               pass_on_rest(p + i, iSize - i);

            }

            return;

         }
         }

      }

   }


   void http_socket::read_chunk_size()
   {

      auto strv = http_view(m_strChunkLine);

      strv = strv.substr(0, strv.find(';'));

      auto iChunkSize = http_chunk_size(strv);

      if (iChunkSize < 0)
      {

         refuse_malformed("a chunk size that is no hex number");

         return;

      }

      if (iChunkSize > maximum_body_length() - m_iBodyReceived)
      {

         refuse_malformed("a chunked body over the body limit", 413);

         return;

      }

      m_iChunkLeft = iChunkSize;

      m_echunkstate = m_iChunkLeft != 0 ? ::sockets::e_chunk_state_data : ::sockets::e_chunk_state_trailer_line;

      m_strChunkLine.clear();

   }


   // Taken unchecked, any two bytes would end a chunk: another reader could frame the body
   // otherwise.
   void http_socket::read_after_chunk_data(char ch, char chExpected, ::sockets::enum_chunk_state echunkstateNext)
   {

      if (ch != chExpected)
      {

         refuse_malformed("a chunk's data not followed by CR LF");

         return;

      }

      m_echunkstate = echunkstateNext;

   }


   void http_socket::end_of_message_read()
   {

      OnDataComplete();

      m_bChunked = false;

      m_echunkstate = ::sockets::e_chunk_state_size_line;

      m_strChunkLine.clear();

      SetLineProtocol(true);

      disable_input_buffer(true);

      m_bExpectFirstLine = true;

      m_bInHeader = true;

      m_iContentLeft = 0;

      m_iBodyReceived = 0;

   }


   // The bytes after a chunked body begin the next message: they go through line splitting
   // again, from a buffer with room for the terminating NUL that the raw-data entry expects.
   void http_socket::pass_on_rest(char * p, ::memsize iSize)
   {

      std::vector < char > buffer((size_t) (iSize + 1 > 16400 ? iSize + 1 : 16400));

      ::memcpy(buffer.data(), p, (size_t) iSize);

      buffer[(size_t) iSize] = '\0';

      OnRawData(buffer.data(), iSize);

   }


   void http_socket::OnDisconnect()
   {

      ::sockets::tcp_socket::OnDisconnect();

      complete_read_until_close();

   }


   void http_socket::complete_read_until_close()
   {

      if (!m_bReadUntilClose)
      {

         return;

      }

      m_bReadUntilClose = false;

      OnDataComplete();

   }


} // namespace sockets
