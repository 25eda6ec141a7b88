#include "veru/httpd/socket.h"

#include "veru/factory/construct.h"
#include "veru/factory/create_by_atom_as.h"
#include "veru/file/file_context.h"
#include "veru/httpd/byte_ranges.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/sockets/socket_thread.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>


namespace
{


   const char * const httpd_weekday_name[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };

   const char * const httpd_month_name[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };


   // Digits from the position up to the first other character; nothing when they stand for more
   // than an int holds, so that a long run of digits is refused instead of wrapping.
   std::optional<int> httpd_field(std::string_view strv, size_t iPosition)
   {

      int iValue = 0;

      for (size_t i = iPosition; i < strv.size() && strv[i] >= '0' && strv[i] <= '9'; i++)
      {

         const int iDigit = strv[i] - '0';

         if (iValue > (std::numeric_limits<int>::max() - iDigit) / 10)
         {

            return std::nullopt;

         }

         iValue = iValue * 10 + iDigit;

      }

      return iValue;

   }


   // Days since 1970-01-01 of a proleptic Gregorian date; days past the month's end carry over.
   long long httpd_days_from_civil(long long iYear, long long iMonth, long long iDay)
   {

      iYear -= iMonth <= 2;

      long long iEra = (iYear >= 0 ? iYear : iYear - 399) / 400;

      long long iYearOfEra = iYear - iEra * 400;

      long long iDayOfYear = (153 * (iMonth + (iMonth > 2 ? -3 : 9)) + 2) / 5 + iDay - 1;

      long long iDayOfEra = iYearOfEra * 365 + iYearOfEra / 4 - iYearOfEra / 100 + iDayOfYear;

      return iEra * 146097 + iDayOfEra - 719468;

   }


   bool httpd_is_set(::property_set & set, const char * pszKey)
   {

      auto pproperty = set.find_property(pszKey);

      return pproperty && !pproperty->is_empty();

   }


} // namespace


namespace httpd
{


   ::string http_status_text(long long iStatusCode)
   {

      switch (iStatusCode)
      {
      case 200: return "OK";
      case 204: return "No Content";
      case 206: return "Partial Content";
      case 301: return "Moved Permanently";
      case 302: return "Found";
      case 303: return "See Other";
      case 304: return "Not Modified";
      case 307: return "Temporary Redirect";
      case 400: return "Bad Request";
      case 401: return "Unauthorized";
      case 403: return "Forbidden";
      case 404: return "Not Found";
      case 405: return "Method Not Allowed";
      case 413: return "Content Too Large";
      case 414: return "URI Too Long";
      case 416: return "Range Not Satisfiable";
      case 421: return "Misdirected Request";
      case 431: return "Request Header Fields Too Large";
      case 500: return "Internal Server Error";
      case 501: return "Not Implemented";
      case 503: return "Service Unavailable";
      default: return {};
      }

   }


   socket::socket()
   {

      auto timeNow = ::veru::time::now();

      std::time_t t = (std::time_t) timeNow.m_iSecond;

      std::tm tmUtc{};

#ifdef _WIN32
      ::gmtime_s(&tmUtc, &t);
#else
      ::gmtime_r(&t, &tmUtc);
#endif

      ::string strNow;

      strNow.append_format("%d-%02d-%02d %02d:%02d:%02d", tmUtc.tm_year + 1900, tmUtc.tm_mon + 1, tmUtc.tm_mday, tmUtc.tm_hour, tmUtc.tm_min, tmUtc.tm_sec);

      m_strHttpDate = datetime2httpdate(strNow);

   }


   socket::~socket() = default;


   ::string socket::datetime2httpdate(const ::scoped_string & scopedstrDateTime)
   {

      std::string_view strv(scopedstrDateTime.begin(), (size_t) (scopedstrDateTime.end() - scopedstrDateTime.begin()));

      if (strv.size() != 19)
      {

         return {};

      }

      const size_t iaPosition[] = { 0, 5, 8, 11, 14, 17 };

      int iaField[std::size(iaPosition)];

      for (size_t i = 0; i < std::size(iaPosition); i++)
      {

         auto iField = httpd_field(strv, iaPosition[i]);

         if (!iField)
         {

            return {};

         }

         iaField[i] = *iField;

      }

      auto [iYear, iMonth, iDay, iHour, iMinute, iSecond] = iaField;

      // Month 0 counts as January; any month past December would index beyond the names.
      if (iMonth == 0)
      {

         iMonth = 1;

      }

      if (iMonth > 12)
      {

         return {};

      }

      auto iDays = httpd_days_from_civil(iYear, iMonth, iDay);

      auto iWeekday = ((iDays % 7) + 11) % 7;

      ::string str;

      str.append_format("%s, %02d %s %d %02d:%02d:%02d GMT", httpd_weekday_name[iWeekday], iDay, httpd_month_name[iMonth - 1], iYear, iHour, iMinute, iSecond);

      return str;

   }


   void socket::trace_request()
   {

      ::string strTrace = "Request for " + m_request.m_parsedurl.m_str + "\n";

      ::string strLine;

      for (::collection::index i = 0; i < m_request.m_setHeader.get_count(); i++)
      {

         auto & property = m_request.m_setHeader.property_at(i);

         ::string strPair;

         strPair.append_format("{%s=%s}", property.m_atom.as_string().c_str(), property.as_string().c_str());

         if (strLine.length() > 0 && strLine.length() + strPair.length() > 80)
         {

            strTrace += "Headers " + strLine + "\n";

            strLine.clear();

         }

         strLine += strPair;

      }

      if (strLine.length() > 0)
      {

         strTrace += "Headers " + strLine + "\n";

      }

      trace_information() << strTrace;

   }


   void socket::on_request_complete()
   {

      trace_request();

      auto timeStart = ::veru::time::now();

      respond();

      auto timeElapsed = ::veru::time::now() - timeStart;

      ::string str;

      str.append_format("====> %fs", (double) timeElapsed.m_iSecond + (double) timeElapsed.m_iNanosecond / 1e9);

      trace_debug() << str;

   }


   void socket::build_response()
   {

   }


   // A builder that set a code but no reason keeps its code: 404 with no text is still 404.
   void socket::complete_status()
   {

      bool bCode = httpd_is_set(m_response.m_setAttribute, "http_status_code");

      bool bText = httpd_is_set(m_response.m_setAttribute, "http_status");

      if (bCode && bText)
      {

         return;

      }

      if (bCode)
      {

         m_response.attribute("http_status") = http_status_text(m_response.attribute("http_status_code").as_int64());

         return;

      }

      bool bLocation = httpd_is_set(m_response.m_setHeader, "location");

      m_response.attribute("http_status_code") = bLocation ? 303 : 200;

      if (!bText)
      {

         m_response.attribute("http_status") = bLocation ? "See Other" : "OK";

      }

   }


   void socket::respond()
   {

      build_response();

      complete_status();

      m_response.attribute("http_version") = "HTTP/1.1";

      auto strType = response_content_type();

      if (std::string_view(strType.c_str()).starts_with("image/") || strType == "application/javascript" || strType == "text/css")
      {

         m_bSetCookie = false;

      }

      send_response();

   }


   bool socket::filter_header(const ::atom & atomKey, const ::string_array &)
   {

      return m_bSetCookie || atomKey.as_string() != "set-cookie";

   }


   bool socket::should_send_cookie_lines()
   {

      return filter_header("set-cookie", {});

   }


   void socket::send_ranged_file(const ::scoped_string & scopedstrPath)
   {

      ::file::path path(scopedstrPath);

      ::sockets::byte_range_array ranges;

      auto strRange = m_request.header("range").as_string();

      if (strRange.length() > 0 && ::is_set(m_pcontext))
      {

         ranges = byte_ranges_of(strRange, file_size(path));

      }

      send_file(path, ranges, "");

   }


   void socket::reset_message()
   {

      ::sockets::http_base_socket::reset_message();

   }


   ::pointer < ::sockets::socket_thread > socket::create_socket_thread()
   {

      if (!m_atomSocketThread.is_text() || m_atomSocketThread.as_string().length() <= 0)
      {

         return ::sockets::http_base_socket::create_socket_thread();

      }

      return ::factory::create_by_atom_as < ::sockets::socket_thread >(m_pinitializer ? m_pinitializer.get() : (::particle *) this, m_atomSocketThread, factory_map());

   }


   // The listening socket handed its certificate and cipher list to this socket when it
   // accepted it: the server side of TLS is built from them here.
   void socket::InitSSLServer()
   {

      auto pimplementation = base_socket_impl();

      (pimplementation ? pimplementation : this)->init_ssl_server_context();

   }


} // namespace httpd


namespace netserver
{


   socket::socket()
   {

      m_bSetCookie = true;

   }


   socket::~socket() = default;


} // namespace netserver
