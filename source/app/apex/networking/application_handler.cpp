#include "apex/networking/application_handler.h"

#include "veru/datetime/datetime.h"
#include "veru/platform/system.h"
#include "veru/task/time.h"


namespace networking
{


   application_handler::application_handler() = default;


   application_handler::~application_handler() = default;


   ::e_status application_handler::on_html_page(::particle *, ::string & strHtml, const ::scoped_string &, ::property_set &)
   {

      auto pdatetime = ::platform::current_system()->datetime();

      strHtml += "<html>";
      strHtml += "<head>";
      strHtml += "<meta charset=\"UTF-8\">";
      strHtml += "<link rel=\"stylesheet\" href=\"https://fonts.googleapis.com/css2?family=Fira+Code&display=swap\">";
      strHtml += "</head>";
      strHtml += "<body style=\"font-family:'Fira Code', monospace;\">";
      strHtml += "<h1>";
      strHtml += "\xF0\x9F\x92\xA1\xF0\x9F\x8C\x90 [local] Creating Simple Local Webserver";
      strHtml += "</h1>";
      strHtml += "<h4><a href=\"https://vestrel.example/\">Vestrel</a> &middot; <a href=\"https://vestrel.example/docs\">Docs</a> &middot; <a href=\"https://vestrel.example/support\">Support</a></h4>";

      // The clock's failure is its own exception ("timespec_get failed!!").
      auto timeNow = ::veru::time::now();

      strHtml += "<p>&lt;3 from the local server of Vestrel LED Pro, ";
      strHtml += pdatetime->strftime_text("%Y-%m-%d %H:%M:%S", (::posix_time) timeNow.m_iSecond, {});
      strHtml += " UTC</p>";
      strHtml += "</body>";
      strHtml += "</html>";

      return ::success;

   }


   void application_handler::handle_request(long long & iResult, ::networking::application_socket *, ::string & strOutput, const ::scoped_string & scopedstrUri, ::property_set & set)
   {

      on_html_page(this, strOutput, scopedstrUri, set);

      iResult = 1;

   }


} // namespace networking
