#include "veru/platform/system.h"

#include "veru/exception/parsing_exception.h"
#include "veru/handler/request.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/property/property_set_argument.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"


namespace platform
{


   namespace
   {


      bool is_line_blank(char ch)
      {

         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

      }


      ::string trimmed_command_line(const ::string & strCommandLine)
      {

         auto pszBegin = strCommandLine.c_str();

         auto pszEnd = pszBegin + strCommandLine.length();

         while (pszEnd > pszBegin && is_line_blank(pszEnd[-1]))
         {

            pszEnd--;

         }

         while (pszBegin < pszEnd && is_line_blank(*pszBegin))
         {

            pszBegin++;

         }

         return ::string(pszBegin, (long long) (pszEnd - pszBegin));

      }


   } // namespace


   bool system::exempts_from_exclusive_check()
   {

      return false;

   }


   ::property_set & system::system_properties()
   {

      if (!m_psetSystem)
      {

         m_psetSystem = ::pointer < ::property_set >::adopt(new ::property_set());

      }

      return *m_psetSystem;

   }


   ::pointer < ::request > system::create_request(::particle * pparticleOwner)
   {

      return ::pointer < ::request >::initialize_new(pparticleOwner, new (::std::nothrow) ::request());

   }


   void system::defer_post_initial_request()
   {

      if (m_bInitialRequestPosted)
      {

         return;

      }

      m_bInitialRequestPosted = true;

      auto prequest = create_request(this);

      if (!prequest)
      {

         return;

      }

      auto strCommandLine = trimmed_command_line(m_strCommandLine);

      prequest->m_strAppId = m_papplication ? m_papplication->m_strAppId : ::string();

      prequest->m_bFromProcessCommandLine = true;

      ::string strFirstArgument;

      if (!strCommandLine.is_empty())
      {

         trace_information() << "system::defer_post_initial_request ***strCommandLine*** : ***" << strCommandLine << "***";

         prequest->m_strCommandLine = strCommandLine;

         try
         {

            prequest->properties().parse_command_line(strCommandLine, prequest->m_payloadFile, strFirstArgument);

         }
         catch (const ::parsing_exception & exception)
         {

            // A quote left open by hand must not end the program before its window shows.
            trace_error() << "system: the command line could not be read (" << exception.m_strMessage << "): it opens no file";

            return;

         }

      }
      else
      {

         parse_argument_vector(prequest, strFirstArgument);

      }

      if (prequest->m_payloadFile.is_empty())
      {

         return;

      }

      prequest->m_ecommand = ::e_command_file_open;

      system_properties().get_or_add_property("command_line_arg0") = strFirstArgument;

      if (m_papplication)
      {

         m_papplication->properties().merge(&prequest->properties());

      }

      prequest->m_bDirect = true;

      deliver_request(prequest);

   }


   bool system::argument_taken(int & iIndex)
   {

      if (!m_argv)
      {

         return false;

      }

      auto taken = [this, &iIndex](auto * p)
      {

         int iNext = iIndex;

         if (!p || !p->handle_argument(m_argc, m_argv, iNext) || iNext <= iIndex)
         {

            return false;

         }

         // The loop's own step follows.
         iIndex = iNext - 1;

         return true;

      };

      return taken(m_pnode.m_p) || taken(m_papplication.m_p);

   }


   void system::parse_argument_vector(::request * prequest, ::string & strFirstArgument)
   {

      strFirstArgument = get_argument(0);

      ::string_array straFile;

      for (int i = 1; i < m_argc; i++)
      {

         if (argument_taken(i))
         {

            continue;

         }

         auto strArgument = get_argument(i);

         if (strArgument.c_str()[0] == '-')
         {

            ::parse_argument(prequest->properties(), strArgument, prequest->m_payloadExtra);

            continue;

         }

         straFile.add(strArgument);

      }

      if (straFile.get_count() == 1)
      {

         prequest->m_payloadFile = straFile[0];

      }
      else if (straFile.get_count() > 1)
      {

         prequest->m_payloadFile.assign_string_array(straFile);

      }

   }


   void system::post_application_started_request()
   {

      auto prequest = create_request(this);

      if (!prequest)
      {

         return;

      }

      prequest->m_ecommand = ::e_command_application_started;

      prequest->m_strAppId = m_papplication ? m_papplication->m_strAppId : ::string();

      prequest->m_bDirect = true;

      post_request_to_system(prequest);

   }


   void system::post_request_to_system(::request * prequest)
   {

      auto ptask = system_task_part();

      // Without a running system thread nobody would take it from the queue.
      if (!ptask || !ptask->has_running_thread())
      {

         deliver_request(prequest);

         return;

      }

      ptask->add_request(prequest);

      ptask->kick_idle();

   }


   void system::deliver_request(::request * prequest)
   {

      ::pointer < ::request > prequestHeld(prequest);

      try
      {
         on_request(prequest);

      }
      catch (...)
      {
         trace_error_format("system: the handling of a request failed");

      }

   }


   void system::on_request(::request * prequest)
   {

      if (route_request_to_session(prequest))
      {

         return;

      }

      if (m_papplication)
      {

         m_papplication->on_request(prequest);

      }

   }


   int system::prepare_and_run_through_node()
   {

      initialize_system();

      auto pnode = node();

      return pnode ? pnode->run_system_main() : system_main();

   }


   ::string system::copy_text(const ::scoped_string & scopedstr)
   {

      return scopedstr;

   }


   int system::system_main()
   {

      process_command_line();

      if (m_iExitCode == 0 && m_estatus.as_i64() < 0)
      {

         m_iExitCode = (int) -m_estatus.as_i64();

      }

      return m_iExitCode;

   }


} // namespace platform
