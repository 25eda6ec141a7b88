#include "apex/interprocess/communication.h"
#include "apex/interprocess/call.h"
#include "apex/interprocess/call_receiver.h"
#include "apex/interprocess/call_text.h"
#include "apex/interprocess/caller.h"
#include "apex/interprocess/target.h"
#include "apex/interprocess/task.h"

#include "apex/node/node.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/matter/property_object.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/platform/task_list.h"
#include "veru/property/property_set.h"

#include <string_view>


namespace interprocess
{


   void call_receiver::on_additional_local_instance(bool &, const ::string &, int, const ::string &)
   {

   }


   void call_receiver::on_new_instance(const ::string &, long long)
   {

   }


   void call_receiver::on_interprocess_call(::payload &, const ::string &, const ::string &, ::property_set &)
   {

   }


   communication::communication() :
      m_ptasklistLauncher(::pointer < ::platform::task_list >::adopt(new ::platform::task_list()))
   {

   }


   communication::~communication() = default;


   ::pointer < ::platform::node > communication::node()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->held_node() : nullptr;

   }


   void communication::initialize_communication(::particle * pparticleOwner, const ::scoped_string & scopedstrApp)
   {

      initialize(pparticleOwner);

      m_preceiver = dynamic_cast < ::interprocess::call_receiver * >(pparticleOwner);

      m_strApp = scopedstrApp;

      auto pnode = node();

      m_iPid = pnode ? pnode->current_process_identifier() : 0;

      ::factory::__øconstruct(this, factory_map(), m_ptarget);

      m_ptarget->add_handler(this);

      m_threadidTarget = std::this_thread::get_id();

      m_ptarget->create(channel_name(m_strApp, m_iPid));

   }


   ::string communication::channel_name(const ::scoped_string & scopedstrApp, long long iProcessIdentifier)
   {

      return ::interprocess::channel_name(scopedstrApp, iProcessIdentifier);

   }


   ::pointer < ::interprocess::call > communication::create_call(const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember)
   {

      return create_call(m_strApp, scopedstrObject, scopedstrMember);

   }


   ::pointer < ::interprocess::call > communication::create_call(const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember)
   {

      return ::pointer < ::interprocess::call >::adopt(new ::interprocess::call(this, scopedstrApp, scopedstrObject, scopedstrMember));

   }


   ::pointer < ::interprocess::task > communication::create_task(::interprocess::call * pcall, long long iProcessIdentifier)
   {

      auto ptask = ::pointer < ::interprocess::task >::adopt(new ::interprocess::task(pcall, iProcessIdentifier, m_iTaskSeed.fetch_add(1)));

      std::lock_guard lock(m_mutexCommunication);

      m_mapTask[ptask->m_iCallId] = ptask.m_p;

      return ptask;

   }


   ::pointer < ::interprocess::task > communication::get_task(long long iCallId)
   {

      std::lock_guard lock(m_mutexCommunication);

      auto it = m_mapTask.find(iCallId);

      if (it == m_mapTask.end())
      {

         return nullptr;

      }

      return ::pointer < ::interprocess::task >(it->second);

   }


   void communication::forget_task(long long iCallId)
   {

      std::lock_guard lock(m_mutexCommunication);

      m_mapTask.erase(iCallId);

   }


   void communication::forget_tasks(::interprocess::call * pcall)
   {

      std::lock_guard lock(m_mutexCommunication);

      for (auto it = m_mapTask.begin(); it != m_mapTask.end();)
      {

         if (it->second->m_pcall == pcall)
         {

            it = m_mapTask.erase(it);

         }
         else
         {

            ++it;

         }

      }

   }


   void communication::connect(const ::scoped_string & scopedstrApp, long long iProcessIdentifier)
   {

      get_caller(scopedstrApp, iProcessIdentifier);

   }


   ::pointer < ::interprocess::caller > communication::get_caller(const ::scoped_string & scopedstrApp, long long iProcessIdentifier)
   {

      ::string strKey(scopedstrApp);

      strKey.append_format(":%lld", iProcessIdentifier);

      std::string strMapKey(strKey.c_str(), (size_t) strKey.length());

      std::lock_guard lock(m_mutexCommunication);

      auto & pcaller = m_mapCaller[strMapKey];

      if (!pcaller)
      {

         try
         {

            ::factory::__øconstruct(this, factory_map(), pcaller);

         }
         catch (...)
         {

            m_mapCaller.erase(strMapKey);

            throw;

         }

         pcaller->m_ptargetSender = m_ptarget.m_p;

      }

      auto pcallerFound = pcaller;

      if (!pcallerFound->is_caller_ok())
      {

         pcallerFound->open(channel_name(scopedstrApp, iProcessIdentifier), nullptr);

         if (!pcallerFound->is_caller_ok())
         {

            // An instance that is gone keeps no entry.
            m_mapCaller.erase(strMapKey);

         }

      }

      return pcallerFound;

   }


   std::vector < long long > communication::get_pids(const ::scoped_string & scopedstrApp)
   {

      std::vector < long long > iaPid;

      auto pnode = node();

      if (!pnode)
      {

         return iaPid;

      }

      for (auto iPid : pnode->module_list_process_identifiers(scopedstrApp))
      {

         iaPid.push_back(iPid);

      }

      return iaPid;

   }


   ::string communication::module_list_path()
   {

      auto pnode = node();

      auto pdirectorysystem = pnode ? pnode->node_directory_system() : nullptr;

      if (!pdirectorysystem)
      {

         return {};

      }

      return pdirectorysystem->roaming_app_data() / m_strApp / "module_list.txt";

   }


   namespace
   {


      ::string trimmed_line(const ::string & strLine)
      {

         std::string_view strv(strLine.c_str(), (size_t) strLine.length());

         auto iStart = strv.find_first_not_of(" \t\r\n");

         if (iStart == std::string_view::npos)
         {

            return {};

         }

         auto iEnd = strv.find_last_not_of(" \t\r\n");

         return ::string(strv.data() + iStart, (long long) (iEnd - iStart + 1));

      }


   } // namespace


   void communication::update_module_list(const ::scoped_string & scopedstrModule, long long iProcessIdentifier)
   {

      auto pnode = node();

      auto pfilesystem = pnode ? pnode->node_file_system() : nullptr;

      auto path = module_list_path();

      if (!pfilesystem || path.is_empty())
      {

         return;

      }

      ::string strModuleOfProcess = pnode->process_identifier_module_path((int) iProcessIdentifier);

      ::string_array straRead;

      straRead.add_lines(pfilesystem->safe_as_string(path));

      m_straModule.clear();

      for (auto & strLine : straRead)
      {

         auto strTrimmed = trimmed_line(strLine);

         ::string_array straPiece;

         straPiece.explode(strTrimmed, "|", true);

         if (strTrimmed.is_empty() || straPiece.size() < 2)
         {

            continue;

         }

         long long iListed = ::strtoll(straPiece[1].c_str(), nullptr, 10);

         ::string strRunning = pnode->process_identifier_module_path(iListed);

         if (strRunning.is_empty() || strRunning != straPiece[0] || m_straModule.find_first(strLine) >= 0)
         {

            continue;

         }

         m_straModule.add(strLine);

      }

      ::string strNew = strModuleOfProcess.is_empty() ? ::string(scopedstrModule) : strModuleOfProcess;

      strNew.append_format("|%lld", iProcessIdentifier);

      if (m_straModule.find_first(strNew) < 0)
      {

         m_straModule.add(strNew);

      }

      auto strText = m_straModule.join("\n");

      pfilesystem->put_contents(path, ::block(strText.c_str(), strText.length()));

   }


   void communication::on_new_instance(const ::scoped_string & scopedstrModule, long long iProcessIdentifier)
   {

      update_module_list(scopedstrModule, iProcessIdentifier);

      if (m_preceiver)
      {

         m_preceiver->on_new_instance(scopedstrModule, iProcessIdentifier);

      }

   }


   bool communication::accepts_sender(long long iSenderProcessIdentifier)
   {

      // A call of this very process comes straight from the application, never through the
      // channel: a window of this process named as the sender is a foreign program's pretence.
      if (iSenderProcessIdentifier <= 0 || iSenderProcessIdentifier == m_iPid)
      {

         return false;

      }

      auto pnode = node();

      if (!pnode)
      {

         return false;

      }

      ::string strSender = pnode->process_identifier_module_path(iSenderProcessIdentifier);

      ::string strOwn = pnode->process_identifier_module_path(m_iPid);

      if (strSender.is_empty() || strOwn.is_empty())
      {

         return false;

      }

      if (strSender.length() != strOwn.length() || ::string_order_ci(strSender.c_str(), strOwn.c_str(), strOwn.length()) != 0)
      {

         return false;

      }

      // Our program run by another user, or in another session, is not ours to obey.
      auto papexnode = dynamic_cast < ::apex::node * >(pnode.m_p);

      return !papexnode || papexnode->process_shares_user_and_session(iSenderProcessIdentifier);

   }


   namespace
   {


      // A hand-over is a module path and a command line, each at most 32,767 UTF-16 units; a
      // unit is at most three UTF-8 bytes, each written as "%XX": under half of this.
      constexpr long long CALL_TEXT_LIMIT = 1024 * 1024;


      ::string argument_text(const ::property_set & set, const ::atom & atom)
      {

         auto pproperty = set.find_property(atom);

         return pproperty ? pproperty->as_string("") : ::string();

      }


      long long argument_integer(const ::property_set & set, const ::atom & atom)
      {

         return ::strtoll(argument_text(set, atom).c_str(), nullptr, 10);

      }


      // A "protocol" argument that is no set of fields reads as absent.
      const ::property_set * protocol_set(const ::property_set & set)
      {

         auto pproperty = set.find_property("protocol");

         return pproperty && pproperty->get_type() == e_payload_property_set ? &pproperty->held_property_set() : nullptr;

      }


   } // namespace


   bool communication::_handle_uri(const ::scoped_string & scopedstrText, long long iSenderProcessIdentifier)
   {

      if (!accepts_sender(iSenderProcessIdentifier))
      {

         trace_warning_format("interprocess call refused: sender process %lld is not this program", iSenderProcessIdentifier);

         return false;

      }

      if (scopedstrText.length() > CALL_TEXT_LIMIT)
      {

         trace_warning_format("interprocess call refused: %lld bytes from process %lld, more than a call holds", (long long) scopedstrText.length(), iSenderProcessIdentifier);

         return false;

      }

      auto parts = ::interprocess::read_call_text(scopedstrText);

      ::property_set set;

      read_arguments(set, parts.m_strArguments, iSenderProcessIdentifier);

      auto psetProtocol = protocol_set(set);

      long long iOriginProcessIdentifier = psetProtocol ? argument_integer(*psetProtocol, "origin_pid") : 0;

      // The sender names its window and its process id itself: both must be one process.
      if (iOriginProcessIdentifier != iSenderProcessIdentifier)
      {

         trace_warning_format("interprocess call refused: process %lld sent it in the name of process %lld", iSenderProcessIdentifier, iOriginProcessIdentifier);

         return false;

      }

      trace_information_format("::interprocess::communication::on_interprocess_handle %s", ::string(scopedstrText).c_str());

      return dispatch_call(parts, set);

   }


   bool communication::handle_own_call(const ::scoped_string & scopedstrText)
   {

      auto parts = ::interprocess::read_call_text(scopedstrText);

      ::property_set set;

      read_arguments(set, parts.m_strArguments, m_iPid);

      trace_information_format("::interprocess::communication::on_interprocess_handle %s", ::string(scopedstrText).c_str());

      return dispatch_call(parts, set);

   }


   void communication::read_arguments(::property_set & set, const ::string & strArguments, long long iSenderProcessIdentifier)
   {

      bool bBadEscape = false;

      auto strLiteral = ::interprocess::literal_bad_escapes(strArguments, bBadEscape);

      if (bBadEscape)
      {

         trace_warning_format("interprocess call of process %lld: a bad escape is read as it was written", iSenderProcessIdentifier);

      }

      set.parse_network_arguments(strLiteral);

   }


   bool communication::dispatch_call(const ::interprocess::call_text_parts & parts, ::property_set & set)
   {

      if (auto ppropertyobject = dynamic_cast < ::property_object * >(m_preceiver))
      {

         auto & setActivation = ppropertyobject->properties();

         setActivation.set_property("activation.object", parts.m_strObject);

         setActivation.set_property("activation.member", parts.m_strMember);

         setActivation.set_property("activation.network_arguments", parts.m_strArguments);

      }

      ::payload payloadReply;

      return on_interprocess_call(payloadReply, parts.m_strObject, parts.m_strMember, set);

   }


   bool communication::on_interprocess_call(::payload & payloadReply, const ::string & strObject, const ::string & strMember, ::property_set & set)
   {

      if (strObject != "application")
      {

         return false;

      }

      if (::interprocess::is_reply_member(strMember))
      {

         auto psetProtocol = protocol_set(set);

         long long iCallId = psetProtocol ? argument_integer(*psetProtocol, "call_id") : 0;

         auto ptask = get_task(iCallId);

         if (ptask)
         {

            ::payload payload;

            if (auto pproperty = psetProtocol->find_property("reply"))
            {

               payload = *pproperty;

            }

            ptask->set_reply(payload);

            // Answered: nothing will look for it again.
            forget_task(iCallId);

         }

         return true;

      }

      if (!m_preceiver)
      {

         return false;

      }

      if (strMember == "on_additional_local_instance")
      {

         bool bHandled = false;

         m_preceiver->on_additional_local_instance(bHandled, argument_text(set, "module"), (int) argument_integer(set, "pid"), argument_text(set, "command_line"));

         payloadReply = bHandled;

         return false;

      }

      if (strMember == "on_new_instance")
      {

         on_new_instance(argument_text(set, "module"), argument_integer(set, "pid"));

         return false;

      }

      m_preceiver->on_interprocess_call(payloadReply, strObject, strMember, set);

      return false;

   }


   long long communication::finalize()
   {

      auto iResult = ::object::finalize();

      m_ptasklistLauncher->wait();

      if (m_ptarget)
      {

         m_ptarget->finalize();

      }

      return iResult;

   }


} // namespace interprocess
