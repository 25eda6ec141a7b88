#include "apex/system/system.h"

#include "apex/node/node.h"
#include "apex/system/shell_launcher.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/file/directory_system.h"
#include "veru/handler/request.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/mutex_name.h"
#include "veru/platform/session.h"
#include "veru/synchronization/mutex.h"

#include <string_view>


namespace apex
{


   namespace
   {


      constexpr ::veru::time HOST_LAUNCH_TIMEOUT{ 60, 0 };

      constexpr int HOST_SHOW_NORMAL = 1;

      bool is_instance_character(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
            || ch == '_' || ch == '-' || ch == '.' || ch == '/';

      }


      // The text goes into the host's file name and both into its command line unquoted by
      // the host's own parser: nothing that adds an argument or leaves the host folder.
      void check_instance_text(const ::string & str, bool bMayBeEmpty)
      {

         std::string_view strText(str.c_str(), (size_t) str.length());

         bool bValid = bMayBeEmpty || !strText.empty();

         for (auto ch : strText)
         {

            bValid = bValid && is_instance_character(ch);

         }

         bValid = bValid && strText.find("..") == std::string_view::npos && !strText.starts_with('/');

         if (!bValid)
         {

            throw ::exception(::error_bad_argument, "not an application text or identifier: \"" + str + "\"");

         }

      }


      ::string quoted_option(const char * pszName, const ::string & strValue)
      {

         return ::string(pszName) + "=\"" + strValue + "\"";

      }


   } // namespace


   bool system::assert_running_global(const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrIdentifier)
   {

      return assert_running(true, scopedstrApp, scopedstrIdentifier);

   }


   bool system::assert_running_local(const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrIdentifier)
   {

      return assert_running(false, scopedstrApp, scopedstrIdentifier);

   }


   bool system::assert_running(bool bGlobal, const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrIdentifier)
   {

      ::string strApp(scopedstrApp);

      ::string strIdentifier(scopedstrIdentifier);

      check_instance_text(strApp, false);

      check_instance_text(strIdentifier, true);

      auto strBase = ::platform::mutex_name_text(strApp);

      auto strName = strIdentifier.is_empty() ? strBase : strBase + ", atom:" + strIdentifier;

      auto pnodeHeld = held_node();

      if (auto pnode = dynamic_cast < ::apex::node * >(pnodeHeld.m_p))
      {

         auto pmutex = bGlobal ? pnode->open_global_named_mutex(this, strName) : pnode->open_local_named_mutex(this, strName);

         if (pmutex)
         {

            return true;

         }

      }

      if (bGlobal)
      {

         launch_host(strApp + "app.exe", strIdentifier.is_empty() ? ::string() : ": " + quoted_option("global_mutex_id", strIdentifier));

         return false;

      }

      auto strParameters = ": app=" + strApp;

      if (!strIdentifier.is_empty())
      {

         strParameters += " " + quoted_option("local_mutex_id", strIdentifier);

      }

      launch_host("app.exe", strParameters);

      return false;

   }


   ::file::path system::host_folder()
   {

      ::string strPlatform;

      ::string strConfiguration;

      // Asked from the application's thread: the system's own may let its services go meanwhile.
      if (auto pnode = held_node())
      {

         strPlatform = pnode->build_platform();

         strConfiguration = pnode->build_configuration();

      }

      auto pdirectorysystem = held_directory_system();

      if (!pdirectorysystem)
      {

         throw ::exception(::error_wrong_state, "the host folder needs the system's directory service");

      }

      return pdirectorysystem->store_app(strPlatform, strConfiguration).folder();

   }


   void system::launch_host(const ::string & strExecutable, const ::string & strParameters)
   {

      auto pshelllauncher = create_shell_launcher();

      if (!pshelllauncher)
      {

         throw ::no_memory();

      }

      pshelllauncher->setup(nullptr, "", host_folder() / strExecutable, strParameters, {}, HOST_SHOW_NORMAL, HOST_LAUNCH_TIMEOUT);

      pshelllauncher->launch();

   }


   void system::post_file_open_request(const ::payload & payload)
   {

      auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

      prequest->m_payloadFile = payload;

      prequest->m_ecommand = ::e_command_file_open;

      if (m_papplication)
      {

         prequest->m_strAppId = m_papplication->m_strAppId;

      }

      // As the initial request: handled at once.
      prequest->m_bDirect = true;

      if (auto psession = held_main_session())
      {

         psession->on_request(prequest);

      }

   }


} // namespace apex
