#include "veru/platform/entry.h"

#include "veru/factory/factory.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/scan/startup_text_check.h"
#include "veru/string/string.h"
#include "veru/task/os_thread.h"
#include "veru/thread/os_thread_message.h"


namespace
{


   unsigned long long g_uMainThreadId = 0;


   void store_facts(::platform::system * psystem, const ::platform::entry_facts & facts)
   {

      psystem->m_hinstance = facts.m_hinstance;

      psystem->m_hinstancePrevious = facts.m_hinstancePrevious;

      psystem->m_strCommandLine = facts.m_pwszCommandLine ? ::string(::scoped_string(facts.m_pwszCommandLine)) : ::string();

      psystem->m_iShowCommand = facts.m_iShowCommand;

      psystem->m_argc = facts.m_argc;

      psystem->m_wargv = facts.m_wargv;

      psystem->m_wenvp = facts.m_wenvp;

   }


   void register_application_item(::platform::system * psystem, const ::pointer < ::factory::factory_item_interface > & pitemApplication)
   {

      auto pfactory = psystem->m_pfactoryProcess.get();

      pfactory->enter_lock();

      auto & pitem = ::factory::get_factory_item < ::platform::application >(pfactory);

      pitem = pitemApplication;

      pfactory->leave_lock();

   }


} // namespace


unsigned long long main_thread_id()
{

   return g_uMainThreadId;

}


namespace platform
{


   int run_entry(::platform::system * psystem, const ::platform::entry_facts & facts, const ::pointer < ::factory::factory_item_interface > & pitemApplication)
   {

      store_facts(psystem, facts);

      ::startup_text_check();

      ::os_thread::set_locale_utf8();

      g_uMainThreadId = ::os_thread::current_id();

      // Window threads attach their input to the main thread's, which needs its queue first.
      ::os_thread_message::create_queue();

      register_application_item(psystem, pitemApplication);

      psystem->create_and_run_application();

      return psystem->m_iExitCode;

   }


} // namespace platform
