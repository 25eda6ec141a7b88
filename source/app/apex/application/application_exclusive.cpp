#include "apex/application/application.h"
#include "apex/interprocess/call.h"
#include "apex/interprocess/communication.h"
#include "apex/interprocess/task.h"

#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/exception/parsing_exception.h"
#include "veru/file/file_context.h"
#include "veru/handler/request.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/mutex_name.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/trace/trace_statement.h"

#include <chrono>
#include <thread>


namespace apex
{


   namespace
   {


      constexpr long long PREVIOUS_LOCATION_WAIT_NANOSECONDS = 300LL * 1'000'000'000LL;
      constexpr int PREVIOUS_LOCATION_STEP_MILLISECONDS = 300;

      constexpr const char * LOCAL_MEMBER = "on_additional_local_instance";
      constexpr const char * GLOBAL_MEMBER = "on_additional_globalinstance";


      ::string refusal_text(int iMode, const ::string & strName, const ::string & strIdentifier)
      {

         ::string str("A instance of the application:<br><br>");

         switch (iMode)
         {
         case 3:
            str += " - " + strName + "<br><br>seems to be already running at the same machine<br>Only one instance of this application can run globally: at the same machine.<br><br>Exiting this ___new instance.";
            break;
         case 4:
            str += "-" + strName + "with the atom \"" + strIdentifier + "\" <br><br>seems to be already running at the same machine<br>Only one instance of this application can run globally: at the same machine with the same atom.<br><br>Exiting this ___new instance.";
            break;
         case 1:
            str += "-" + strName + "<br><br>seems to be already running at the same account.<br>Only one instance of this application can run locally: at the same account.<br><br>Exiting this ___new instance.";
            break;
         default:
            str += " - " + strName + " with the atom \"" + strIdentifier + "\" <br><br>seems to be already running at the same account.<br>Only one instance of this application can run locally: at the same account with the same atom.<br><br>Exiting this ___new instance.";
            break;
         }

         return str;

      }


      // Both as the path service writes paths, letter case ignored.
      bool same_path_ignoring_case(const ::file::path & pathA, const ::file::path & pathB)
      {

         ::string strA(pathA);

         ::string strB(pathB);

         return !strA.is_empty() && strA.length() == strB.length() && ::string_order_ci(strA.c_str(), strB.c_str(), strA.length()) == 0;

      }


      ::pointer < ::platform::node > node_of_system()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->held_node() : nullptr;

      }


      // A property's text; a missing one is added empty.
      ::string mutex_identifier(::property_set & set, const char * pszName)
      {

         return set.get_or_add_property(pszName).as_string("");

      }



      // "install" or "uninstall" holding a value (an empty text counts) lets a refused copy go
      // on: it came to set up.
      bool holds_setup_request(::property_set & set)
      {

         for (auto pszName : { "install", "uninstall" })
         {

            auto pproperty = set.find_property(pszName);

            if (pproperty && pproperty->holds_value())
            {

               return true;

            }

         }

         return false;

      }


   } // namespace


   void application::create_interprocess_channel()
   {

      if (!m_bInterprocessWanted || interprocess_communication())
      {

         return;

      }

      auto pcommunication = ::pointer < ::interprocess::communication >::adopt(new ::interprocess::communication());

      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         m_pinterprocesscommunication = pcommunication;

      }

      // The start goes on without a channel: a refused copy then cannot hand over, and says so.
      try
      {

         pcommunication->initialize_communication(this, m_strAppId);

      }
      catch (const ::exception & exception)
      {

         trace_warning_format("the interprocess channel could not be made: %s", exception.m_strMessage.c_str());

      }

   }


   void application::start_instance()
   {

      if (m_iInterprocessCount != 0)
      {

         m_bInterprocessWanted = true;

      }

      create_interprocess_channel();

      trace_information_format("apex::application::init_application .1");

      auto psystem = ::platform::current_system();

      bool bHandled = false;

      if ((!psystem || !psystem->exempts_from_exclusive_check())
         && !check_exclusive(starting_request(), bHandled) && !bHandled && !holds_setup_request(properties()))
      {

         ::string strMessage;

         strMessage = "Another instance of \"" + m_strAppName + "\" is already running (and some exclusivity policy is active).";

         trace_information_format("%s", strMessage.c_str());

         trace_information_format("apex::application::init_application exit");

         ::exit_exception exception(::failure_status(0x3D), nullptr, "Another instance of the application is running.");

         exception.m_iExit = 3;

         throw exception;

      }

      trace_information_format("apex::application::init_application .2");

      auto pnode = node_of_system();

      auto pcommunication = interprocess_communication();

      if (!pcommunication)
      {

         return;

      }

      if (pnode)
      {

         pcommunication->update_module_list(running_module_path(), pnode->current_process_identifier());

      }

      // Nothing else turns the delivery on: links queued before the channel existed would wait
      // for ever.
      m_bActivationDelivery = true;

      deliver_activation_messages();

   }


   ::file::path application::running_module_path()
   {

      auto pfilecontext = get_file_context();

      return pfilecontext ? pfilecontext->module_path() : ::file::path();

   }


   ::pointer < ::request > application::starting_request()
   {

      if (m_prequestCurrent)
      {

         return m_prequestCurrent;

      }

      // Before the first request is made the process's own command line is what starts.
      auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

      if (auto psystem = ::platform::current_system())
      {

         prequest->m_strCommandLine = psystem->m_strCommandLine;

      }

      return prequest;

   }


   ::string application::mutex_base_name()
   {

      return ::platform::mutex_name_text(m_strAppId);

   }


   ::string application::get_local_mutex_id()
   {

      return mutex_identifier(properties(), "local_mutex_id");

   }


   ::string application::get_global_mutex_id()
   {

      return mutex_identifier(properties(), "global_mutex_id");

   }


   ::string application::get_local_mutex_name()
   {

      return ::platform::local_mutex_name(mutex_base_name());

   }


   ::string application::get_local_id_mutex_name()
   {

      return ::platform::local_id_mutex_name(mutex_base_name(), get_local_mutex_id());

   }


   ::string application::get_global_mutex_name()
   {

      return ::platform::global_mutex_name(mutex_base_name());

   }


   ::string application::get_global_id_mutex_name()
   {

      return ::platform::global_id_mutex_name(mutex_base_name(), get_global_mutex_id());

   }


   bool application::exclusive_was_held(const ::scoped_string & scopedstrName, ::security_attributes *)
   {

      auto pnode = node_of_system();

      return pnode && pnode->exclusive_fails(0, scopedstrName, 0);

   }


   bool application::erase_exclusive(const ::scoped_string & scopedstrName)
   {

      auto pnode = node_of_system();

      return pnode && pnode->erase_exclusive(scopedstrName);

   }


   void application::clear_exclusives()
   {

      auto pnode = node_of_system();

      if (pnode)
      {

         pnode->release_exclusives();

      }

   }


   bool application::release_exclusive(const ::scoped_string & scopedstrName)
   {

      erase_exclusive(scopedstrName);

      return true;

   }


   long long application::exclusive_wait_clock()
   {

      return std::chrono::duration_cast < std::chrono::nanoseconds >(std::chrono::system_clock::now().time_since_epoch()).count();

   }


   void application::exclusive_wait_sleep(int iMilliseconds)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(iMilliseconds));

   }


   void application::wait_for_previous_location()
   {

      auto psystem = ::platform::current_system();

      auto pnode = node_of_system();

      if (!psystem || !pnode)
      {

         return;

      }

      ::string strPrevious = psystem->get_argument_value("--previous-location");

      if (strPrevious.is_empty())
      {

         return;

      }

      auto iaProcess = pnode->module_path_process_identifiers(strPrevious);

      auto iStart = exclusive_wait_clock();

      while (exclusive_wait_clock() - iStart < PREVIOUS_LOCATION_WAIT_NANOSECONDS)
      {

         for (auto iProcess : iaProcess)
         {

            if (same_path_ignoring_case(pnode->process_identifier_module_path(iProcess), ::file::path(strPrevious)))
            {

               continue;

            }

            iaProcess.erase_all(iProcess);

            break;

         }

         if (iaProcess.is_empty())
         {

            return;

         }

         exclusive_wait_sleep(PREVIOUS_LOCATION_STEP_MILLISECONDS);

      }

   }


   bool application::check_exclusive(::request * prequest, bool & bHandled)
   {

      wait_for_previous_location();

      // Never a mutex without an access list (any process could take and hold it and so
      // keep every later copy from starting): the node gives the machine-wide names an
      // explicit list that lets other accounts' copies only open them, the others default
      // security.
      ::security_attributes * psecurityattributes = nullptr;

      auto iMode = m_iExclusivityMode;

      if (exclusive_was_held(get_global_mutex_name(), psecurityattributes) && iMode == 3)
      {

         return refuse(prequest, bHandled, 3, {});

      }

      if (iMode == 4 && exclusive_was_held(get_global_id_mutex_name(), psecurityattributes))
      {

         return refuse(prequest, bHandled, 4, get_global_mutex_id());

      }

      if (exclusive_was_held(get_local_mutex_name(), psecurityattributes) && iMode == 1)
      {

         return refuse(prequest, bHandled, 1, {});

      }

      if (iMode == 2 && exclusive_was_held(get_local_id_mutex_name(), psecurityattributes))
      {

         return refuse(prequest, bHandled, 2, get_local_mutex_id());

      }

      return true;

   }


   bool application::refuse(::request * prequest, bool & bHandled, int iMode, const ::string & strIdentifier)
   {

      trace_information_format("%s", refusal_text(iMode, m_strAppName, strIdentifier).c_str());

      on_exclusivity_conflict(prequest, bHandled, iMode, strIdentifier);

      return false;

   }


   void application::on_exclusivity_conflict(::request * prequest, bool & bHandled, int iMode, const ::string & strIdentifier)
   {

      switch (iMode)
      {
      case 1:
         hand_over_local(prequest, bHandled);
         break;
      case 2:
         hand_over_local_with_id(prequest, bHandled, strIdentifier);
         break;
      case 3:
         hand_over_global(prequest, bHandled);
         break;
      default:
         break;
      }

   }


   void application::hand_over_local(::request * prequest, bool & bHandled)
   {

      hand_over(prequest, bHandled, LOCAL_MEMBER, nullptr);

   }


   void application::hand_over_local_with_id(::request * prequest, bool & bHandled, const ::string & strIdentifier)
   {

      hand_over(prequest, bHandled, LOCAL_MEMBER, &strIdentifier);

   }


   void application::hand_over_global(::request * prequest, bool & bHandled)
   {

      hand_over(prequest, bHandled, GLOBAL_MEMBER, nullptr);

   }


   void application::hand_over(::request * prequest, bool & bHandled, const char * pszMember, const ::string * pstrIdentifier)
   {

      auto pcommunication = interprocess_communication();

      if (!pcommunication)
      {

         return;

      }

      try
      {

         auto pcall = pcommunication->create_call("application", pszMember);

         auto pnode = node_of_system();

         pcall->set_property("module", running_module_path());

         pcall->set_property("pid", pnode ? pnode->current_process_identifier() : 0LL);

         pcall->set_property("command_line", prequest ? prequest->m_strCommandLine : ::string());

         if (pstrIdentifier)
         {

            pcall->set_property("id", *pstrIdentifier);

         }

         if (pnode)
         {

            pcall->m_atomaExclude.push_back(pnode->current_process_identifier());

         }

         // A listed copy that cannot be reached (it ended without taking its line out) does
         // not keep the command line from the copy that runs.
         for (auto iProcess : pcall->get_target_pids())
         {

            try
            {

               pcall->send(iProcess);

            }
            catch (const ::exception &)
            {

            }

         }

         for (auto & [iProcess, ptask] : pcall->m_mapTask)
         {

            if (bHandled)
            {

               break;

            }

            auto setReply = ptask->m_payloadReply.get_property_set();

            if (auto pproperty = setReply.find_property("handled"))
            {

               bHandled = pproperty->is_true();

            }

         }

      }
      catch (...)
      {

         // A running copy that cannot be reached leaves the refusal as it is.

      }

   }


   void application::on_additional_local_instance(bool & bHandled, const ::string &, int, const ::string & strCommandLine)
   {

      auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

      prequest->m_strAppId = m_strAppId;

      // Handled either way: the other copy ends, and an unreadable text opens nothing here.
      bHandled = true;

      try
      {

         prequest->initialize_command_line_text(strCommandLine);

      }
      catch (const ::parsing_exception & exception)
      {

         trace_error() << "application: the command line of another copy could not be read (" << exception.m_strMessage << "): it opens no file";

         return;

      }

      // Another process's options are not taken: only the files it names.
      prequest->properties().clear();

      prequest->m_ecommand = prequest->m_payloadFile.is_empty() ? ::e_command_none : ::e_command_file_open;

      post_request(prequest);

   }


} // namespace apex
