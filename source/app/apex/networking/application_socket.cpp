#include "apex/networking/application_socket.h"

#include "apex/networking/application.h"
#include "veru/factory/type_key.h"
#include "veru/file/memory_file.h"
#include "veru/http/http_text.h"
#include "veru/networking/address.h"
#include "veru/property/property.h"
#include "veru/trace/trace_statement.h"

#include <string_view>


namespace
{


   bool application_is_local_authority(std::string_view strvAuthority, int iPort)
   {

      ::string strPort;

      strPort.append_format(":%d", iPort);

      std::string_view strvPort(strPort.c_str(), (size_t) strPort.length());

      if (!strvAuthority.ends_with(strvPort))
      {

         return false;

      }

      auto strvHost = strvAuthority.substr(0, strvAuthority.size() - strvPort.size());

      return strvHost == "127.0.0.1" || ::http::http_equals_ci(strvHost, "localhost");

   }


   std::string_view application_view(const ::string & str)
   {

      return { str.c_str(), (size_t) str.length() };

   }


} // namespace


namespace networking
{


   application_incoming_socket_thread::application_incoming_socket_thread() = default;


   application_incoming_socket_thread::~application_incoming_socket_thread() = default;


   ::pointer < ::httpd::incoming_socket > application_incoming_socket_thread::create_incoming_socket()
   {

      auto pincomingsocket = ::netserver::incoming_socket_thread::create_incoming_socket();

      auto papplicationincomingsocket = dynamic_cast < ::networking::application_incoming_socket * >(pincomingsocket.get());

      if (!papplicationincomingsocket)
      {

         return {};

      }

      if (papplicationincomingsocket->m_papplication != m_papplication)
      {

         papplicationincomingsocket->m_papplication = m_papplication;

      }

      return pincomingsocket;

   }


   long long application_incoming_socket_thread::finalize()
   {

      auto iResult = ::netserver::incoming_socket_thread::finalize();

      m_papplication.release();

      return iResult;

   }


   application_incoming_socket::application_incoming_socket() = default;


   application_incoming_socket::~application_incoming_socket() = default;


   void application_incoming_socket::initialize(::particle * pparticleOwner)
   {

      ::netserver::incoming_socket::initialize(pparticleOwner);

      set_socket_type(plain_type_atom(::factory::key_of < ::networking::application_socket >().as_string()));

   }


   long long application_incoming_socket::finalize()
   {

      m_papplication.release();

      return ::netserver::incoming_socket::finalize();

   }


   application_socket::application_socket() = default;


   application_socket::~application_socket() = default;


   ::networking::application * application_socket::get_application()
   {

      auto pparent = dynamic_cast < ::networking::application_incoming_socket * >(get_parent());

      if (!pparent)
      {

         auto pimplementation = get_parent();

         // The accepted socket's parent is the listening socket's implementation, whose
         // composite is the application's listening socket.
         if (auto plistenimpl = dynamic_cast < ::sockets::listen_socket_impl * >(pimplementation))
         {

            pparent = dynamic_cast < ::networking::application_incoming_socket * >(plistenimpl->m_plistensocketimplComposite);

         }

      }

      if (!pparent)
      {

         return nullptr;

      }

      if (m_papplication != pparent->m_papplication)
      {

         m_papplication = pparent->m_papplication;

      }

      return m_papplication;

   }


   // A request in absolute form names its host in its URI, whatever its Host header says.
   bool application_socket::is_local_host_header()
   {

      auto paddress = GetSockName();

      if (!paddress)
      {

         return false;

      }

      auto strUri = m_request.attribute("request_uri").as_string();

      auto strvUri = application_view(strUri);

      if (::http::is_http_absolute_form(strvUri))
      {

         auto strvRest = strvUri.substr(strvUri.find("://") + 3);

         return application_is_local_authority(strvRest.substr(0, strvRest.find_first_of("/?#")), paddress->get_port());

      }

      return application_is_local_authority(application_view(m_request.header("host").as_string()), paddress->get_port());

   }


   bool application_socket::is_local_origin()
   {

      auto strMethod = m_request.attribute("http_method").as_string();

      if (strMethod == "get" || strMethod == "head")
      {

         return true;

      }

      auto pproperty = m_request.m_setHeader.find_property("origin");

      if (!pproperty || pproperty->is_empty())
      {

         return true;

      }

      auto strOrigin = pproperty->as_string();

      auto strv = application_view(strOrigin);

      for (std::string_view strvScheme : { std::string_view("http://"), std::string_view("https://") })
      {

         if (strv.starts_with(strvScheme))
         {

            auto paddress = GetSockName();

            return paddress && application_is_local_authority(strv.substr(strvScheme.size()), paddress->get_port());

         }

      }

      return false;

   }


   // Refused before its body is read: any web page can post to this computer.
   int application_socket::refused_head_status()
   {

      if (!is_local_host_header() || !is_local_origin())
      {

         trace_warning() << "application_socket: a request for another host or from another origin is refused";

         return 403;

      }

      return ::netserver::socket::refused_head_status();

   }


   // The application link is taken from the listening socket before the first request.
   void application_socket::build_response()
   {

      auto papplication = ::pointer < ::networking::application >(get_application());

      ::string strOutput;

      long long iResult = 0;

      // The head checked the host of an absolute-form URI.
      auto strUrl = m_request.m_parsedurl.m_str;

      auto set = m_request.m_setAttribute;

      if (papplication)
      {

         papplication->handle_request(iResult, this, strOutput, strUrl, set);

      }
      else
      {

         ::networking::application_handler().handle_request(iResult, this, strOutput, strUrl, set);

      }

      m_response.m_pmemoryfileBody->translate(0, ::file::seek_end);

      m_response.m_pmemoryfileBody->write(strOutput.c_str(), (::memsize) strOutput.length());

   }


   long long application_socket::finalize()
   {

      m_papplication.release();

      return ::netserver::socket::finalize();

   }


} // namespace networking
