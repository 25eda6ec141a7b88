#include "veru/httpd/incoming_socket_thread.h"

#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/create_by_atom_as.h"
#include "veru/httpd/incoming_socket.h"
#include "veru/networking/address.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/sockets/socket_handler.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <typeinfo>


namespace httpd
{


   incoming_socket_thread::incoming_socket_thread() = default;


   incoming_socket_thread::~incoming_socket_thread() = default;


   ::pointer < ::sockets::socket_handler > incoming_socket_thread::create_socket_handler()
   {

      ::pointer < ::sockets::socket_handler > psockethandler;

      ::factory::__øconstruct(this, factory_map(), psockethandler);

      return psockethandler;

   }


   ::pointer < ::httpd::incoming_socket > incoming_socket_thread::create_incoming_socket()
   {

      return ::factory::create_by_atom_as < ::httpd::incoming_socket >(m_pinitializer ? m_pinitializer.get() : (::particle *) this, m_atomIncomingSocket, factory_map());

   }


   bool incoming_socket_thread::prepare_incoming_socket()
   {

      m_pincomingsocket->set_certificate(m_strCertificate);

      m_pincomingsocket->set_cipher_list(m_strCipherList);

      m_pincomingsocket->set_detach();

      if (m_strCertificate.length() > 0)
      {

         m_pincomingsocket->SetSsl(true);

      }

      return true;

   }


   void incoming_socket_thread::check_configuration()
   {

      if (m_strAddress.length() > 0 && m_iPortMinimum <= m_iPortMaximum)
      {

         return;

      }

      ::string str;

      str.append_format("Invalid address \"%s\" or invalid port range", m_strAddress.c_str());

      trace_information() << str;

      throw ::exception(::e_status(-2LL), str);

   }


   // Asked to stop, the thread stops: what it made is finalised on the way out, so it does not
   // wait for those objects to finish first.
   bool incoming_socket_thread::keeps_running()
   {

      return !has_flag(::e_flag_finishing) && !m_bContextEnded;

   }


   bool incoming_socket_thread::context_ended()
   {

      auto papplication = m_pcontext;

      if (!papplication || papplication->has_flag(::e_flag_finishing))
      {

         return true;

      }

      auto psession = dynamic_cast < ::platform::session * >(papplication->m_pparticleContextOwner);

      if (!psession)
      {

         return true;

      }

      // This listener's thread is not the session's, which changes the list.
      ::pointer_array < ::platform::application > applicationa;

      psession->copy_applications(applicationa);

      return applicationa.is_empty();

   }


   bool incoming_socket_thread::wait_while_running(long long iMilliseconds)
   {

      for (long long i = 0; i < iMilliseconds && keeps_running(); i += 50)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(50));

      }

      return keeps_running();

   }


   ::string incoming_socket_thread::bound_text()
   {

      ::string str;

      str.append_format("\n\nBound to address %s!!\n\n", m_strAddress.c_str());

      return str;

   }


   void incoming_socket_thread::serve_bound_port()
   {

      trace_information() << bound_text();

      // Port 0 leaves the choice to the system: the port told is the one the socket holds.
      auto paddressBound = m_pincomingsocket->GetSockName();

      m_iBoundPort = paddressBound && paddressBound->get_port() != 0 ? (int) paddressBound->get_port() : m_iPort;

      m_pincomingsocket->set_timeout({});

      m_psockethandler->add(m_pincomingsocket);

      while (keeps_running() && m_psockethandler->get_count() > 0)
      {

         m_psockethandler->select(1, 0);

         if (context_ended())
         {

            trace_information() << "incoming_socket_thread: the application or its session is gone, the server ends";

            m_bContextEnded = true;

         }

      }

      m_iBoundPort = -1;

   }


   bool incoming_socket_thread::sweep_ports()
   {

      m_iPort = m_iPortMinimum;

      while (keeps_running() && m_iPort <= m_iPortMaximum)
      {

         if (m_pincomingsocket->bind(m_strAddress, m_iPort, listen_queue_depth) == 0)
         {

            serve_bound_port();

            return true;

         }

         if (m_iPort >= m_iPortMaximum)
         {

            ::string str;

            str.append_format("netserver::socket_thread::run Couldn't bind to address %s!!", m_strAddress.c_str());

            trace_information() << str;

            return false;

         }

         if (!wait_while_running(300))
         {

            return false;

         }

         m_iPort++;

      }

      return false;

   }


   void incoming_socket_thread::serve_pass()
   {

      m_psockethandler = create_socket_handler();

      m_psockethandler->initialize(this);

      m_pincomingsocket = create_incoming_socket();

      if (!m_pincomingsocket)
      {

         trace_error() << "incoming_socket_thread: the listening socket type makes no listening socket";

         wait_while_running(5000);

         return;

      }

      m_pincomingsocket->initialize(this);

      prepare_incoming_socket();

      m_iBoundPort = -1;

      while (keeps_running() && m_iPortMinimum <= m_iPortMaximum)
      {

         if (!sweep_ports())
         {

            wait_while_running(5000);

         }

      }

   }


   bool incoming_socket_thread::run()
   {

      check_configuration();

      while (keeps_running())
      {

         serve_pass();

      }

      if (m_pincomingsocket)
      {

         m_pincomingsocket->finalize();

      }

      m_pincomingsocket.release();

      if (m_psockethandler)
      {

         m_psockethandler->finalize();

      }

      m_psockethandler.release();

      trace_information() << "exiting socket::thread";

      return true;

   }


   long long incoming_socket_thread::finalize()
   {

      if (m_psockethandler)
      {

         m_psockethandler->finalize();

         m_psockethandler.release();

      }

      if (m_pincomingsocket)
      {

         m_pincomingsocket->finalize();

         m_pincomingsocket.release();

      }

      m_pinitializer.release();

      return ::task::finalize();

   }


} // namespace httpd


namespace netserver
{


   incoming_socket_thread::incoming_socket_thread()
   {

      m_iPortMinimum = 10000;

      m_iPort = 10000;

      m_iPortMaximum = 19999;

      m_iBoundPort = -1;

   }


   incoming_socket_thread::~incoming_socket_thread() = default;


   ::string incoming_socket_thread::bound_text()
   {

      ::string str;

      str.append_format("\n\nBound to address %s:%d!!\n\n", m_strAddress.c_str(), m_iPort);

      return str;

   }


   bool incoming_socket_thread::context_ended()
   {

      return false;

   }


   bool incoming_socket_thread::run()
   {

      check_configuration();

      ::string strName;

      strName.append_format("netserver::incoming_socket_thread : typeid = %s", typeid(*this).name());

      set_thread_name(strName);

      return ::httpd::incoming_socket_thread::run();

   }


} // namespace netserver
