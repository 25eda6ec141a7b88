#include "apex/networking/application.h"

#include "apex/networking/application_socket.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/factory/type_key.h"
#include "veru/http/http_text.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <chrono>
#include <exception>
#include <string_view>
#include <thread>


namespace networking
{


   application::application() = default;


   application::~application() = default;


   ::string request_path_of(const ::scoped_string & scopedstrUrl)
   {

      std::string_view strv(scopedstrUrl.begin(), (size_t) (scopedstrUrl.end() - scopedstrUrl.begin()));

      auto iScheme = strv.find("://");

      if (iScheme != std::string_view::npos)
      {

         auto iPath = strv.find_first_of("/?#", iScheme + 3);

         strv = iPath == std::string_view::npos ? std::string_view() : strv.substr(iPath);

      }

      strv = strv.substr(0, strv.find_first_of("?#"));

      return ::string(strv.data(), (long long) strv.size());

   }


   ::atom plain_type_atom(const ::string & strTypeName)
   {

      std::string_view strv(strTypeName.c_str(), (size_t) strTypeName.length());

      for (std::string_view strvPrefix : { std::string_view("class "), std::string_view("struct ") })
      {

         if (strv.starts_with(strvPrefix))
         {

            strv.remove_prefix(strvPrefix.size());

         }

      }

      return ::atom(::string(strv.data(), (long long) strv.size()));

   }


   // A name is a bundle among the program's resources; a configured bundle ("cat://" text or a
   // file path) is taken as it is, so that an installation need not use the built-in key.
   ::string application::certificate_bundle(const ::string & strCertificate)
   {

      if (strCertificate.length() <= 0)
      {

         return {};

      }

      std::string_view strv(strCertificate.c_str(), (size_t) strCertificate.length());

      if (strv.find("://") != std::string_view::npos || strv.find_first_of("/\\") != std::string_view::npos)
      {

         return strCertificate;

      }

      return "matter://certificate/" + strCertificate + ".cat";

   }


   void application::register_socket_factory_items()
   {

      auto pfactory = factory_map();

      if (!pfactory)
      {

         return;

      }

      pfactory->enter_lock();

      pfactory->add_factory_item < ::networking::application_socket, ::networking::application_socket >();

      pfactory->add_factory_item < ::networking::application_incoming_socket, ::networking::application_incoming_socket >();

      pfactory->leave_lock();

   }


   void application::start()
   {

      register_socket_factory_items();

      auto pthread = ::pointer < ::networking::application_incoming_socket_thread >::adopt(new ::networking::application_incoming_socket_thread());

      pthread->initialize(this);

      pthread->m_papplication = this;

      pthread->m_atomIncomingSocket = plain_type_atom(::factory::key_of < ::networking::application_incoming_socket >().as_string());

      pthread->m_strAddress = "127.0.0.1";

      pthread->m_strCertificate = certificate_bundle(m_strCertificate);

      pthread->m_iPortMinimum = m_iPortStart;

      pthread->m_iPort = m_iPortStart;

      pthread->m_iPortMaximum = m_iPortEnd;

      m_pthread = pthread;

      pthread->create_thread(true, {});

   }


   int application::get_port()
   {

      auto pthread = m_pthread;

      return pthread ? pthread->m_iBoundPort.load() : -1;

   }


   int application::wait_port(const ::veru::time & timeTimeout)
   {

      auto timeStart = ::veru::time::now();

      while (get_port() < 1)
      {

         if (!(::veru::time::now() - timeStart < timeTimeout))
         {

            break;

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(300));

      }

      return get_port();

   }


   void application::add_handler(const ::scoped_string & scopedstrKey, ::networking::application_handler * phandler)
   {

      if (::is_null(phandler))
      {

         throw ::exception(::e_status(-2LL), "add_handler: no handler");

      }

      ::string strKey(scopedstrKey);

      std::lock_guard lock(m_mutexHandler);

      for (auto & pair : m_maphandler)
      {

         if (pair.first == strKey)
         {

            pair.second = phandler;

            return;

         }

      }

      m_maphandler.emplace_back(strKey, phandler);

   }


   ::std::vector < ::pointer < ::networking::application_handler > > application::matching_handlers(const ::string & strPath)
   {

      ::std::vector < ::pointer < ::networking::application_handler > > handlers;

      std::string_view strvPath(strPath.c_str(), (size_t) strPath.length());

      std::lock_guard lock(m_mutexHandler);

      for (auto & pair : m_maphandler)
      {

         if (pair.first.length() <= 0 || !pair.second)
         {

            continue;

         }

         ::string strPrefix = "/" + pair.first;

         std::string_view strvPrefix(strPrefix.c_str(), (size_t) strPrefix.length());

         bool bExact = strvPath == strvPrefix;

         bool bBelow = strvPath.size() > strvPrefix.size() && strvPath[strvPrefix.size()] == '/' && ::http::http_equals_ci(strvPath.substr(0, strvPrefix.size()), strvPrefix);

         if (bExact || bBelow)
         {

            handlers.push_back(pair.second);

         }

      }

      return handlers;

   }


   // A handler that throws would leave the client with no answer at all: it gets 500.
   bool application::call_handler(::networking::application_handler * phandler, long long & iResult, ::networking::application_socket * psocket, ::string & strOutput, const ::scoped_string & scopedstrUri, ::property_set & set)
   {

      ::string strFailure;

      try
      {

         phandler->handle_request(iResult, psocket, strOutput, scopedstrUri, set);

         return true;

      }
      catch (const ::exception & exception)
      {

         strFailure = exception.m_strMessage;

      }
      catch (const std::exception & exception)
      {

         strFailure = exception.what();

      }

      trace_error() << "application: a handler failed for " << ::string(scopedstrUri) << ": " << strFailure;

      iResult = 0;

      strOutput.clear();

      if (psocket)
      {

         psocket->m_response.attribute("http_status_code") = 500;

         psocket->m_response.attribute("http_status") = "Internal Server Error";

      }

      return false;

   }


   void application::handle_request(long long & iResult, ::networking::application_socket * psocket, ::string & strOutput, const ::scoped_string & scopedstrUri, ::property_set & set)
   {

      for (auto & phandler : matching_handlers(request_path_of(scopedstrUri)))
      {

         iResult = -1;

         if (!call_handler(phandler, iResult, psocket, strOutput, scopedstrUri, set))
         {

            return;

         }

         if (iResult >= 0)
         {

            return;

         }

      }

      on_html_page(this, strOutput, scopedstrUri, set);

      iResult = 1;

   }


   long long application::finalize()
   {

      if (auto pthread = m_pthread)
      {

         pthread->request_finish();

      }

      {

         std::lock_guard lock(m_mutexHandler);

         m_maphandler.clear();

      }

      return ::networking::application_handler::finalize();

   }


} // namespace networking
