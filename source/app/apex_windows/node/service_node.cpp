#include "apex_windows/node/service_node.h"

#include "apex_windows/service/secret_text.h"
#include "apex_windows/service/service_control.h"
#include "veru/exception/exception.h"
#include "veru/exception/last_error_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <string_view>


namespace apex_windows
{


   namespace
   {


      // User and password of the named registration, terminating null included.
      constexpr int SERVICE_USER_CHARACTERS = 851;
      constexpr int SERVICE_PASSWORD_CHARACTERS = 257;


      ::wstring wide(const ::string & str)
      {

         return ::wstring(str.c_str(), str.length());

      }


      // Closes the handle when it goes; null handles are left alone.
      class scoped_service_handle
      {
      public:


         ::apex_windows::service_control * m_pcontrol;
         SC_HANDLE m_hhandle;


         scoped_service_handle(::apex_windows::service_control * pcontrol, SC_HANDLE hhandle) : m_pcontrol(pcontrol), m_hhandle(hhandle) {}
         ~scoped_service_handle() { close(); }

         scoped_service_handle(const scoped_service_handle &) = delete;
         scoped_service_handle & operator = (const scoped_service_handle &) = delete;


         void close()
         {

            if (m_hhandle)
            {

               m_pcontrol->close_handle(m_hhandle);

               m_hhandle = nullptr;

            }

         }


      };


      void require_name(const ::string & strName)
      {

         if (strName.is_empty())
         {

            throw ::exception(::error_bad_argument);

         }

      }


      // The manager with every right, for a named service's operation.
      SC_HANDLE open_manager_for(::apex_windows::service_control * pcontrol, const ::string & strName)
      {

         require_name(strName);

         auto hmanager = pcontrol->open_manager(SC_MANAGER_ALL_ACCESS);

         if (!hmanager)
         {

            throw ::exception(::error_failed);

         }

         return hmanager;

      }


      // The named service opened with one right; its handle stays null when that is refused.
      class opened_service
      {
      public:


         scoped_service_handle m_manager;
         scoped_service_handle m_service;


         opened_service(::apex_windows::service_control * pcontrol, const ::string & strName, DWORD uAccess) :
            m_manager(pcontrol, open_manager_for(pcontrol, strName)),
            m_service(pcontrol, pcontrol->open_service(m_manager.m_hhandle, wide(strName).c_str(), uAccess))
         {

         }


         // Start and stop report no refusal of their own but a plain failure.
         void require_service()
         {

            if (!m_service.m_hhandle)
            {

               throw ::exception(::error_failed);

            }

         }


      };


      // The manager runs the first program a command line can name: unquoted, C:\Program
      // Files\x.exe starts C:\Program.exe when someone puts it there. A line with blanks
      // names its program in quotes, or the program ends (".exe") before the first blank.
      bool names_one_program(const ::string & strCommandLine)
      {

         std::string_view str(strCommandLine.c_str(), (size_t) strCommandLine.length());

         if (str.starts_with('"'))
         {

            return str.find('"', 1) != std::string_view::npos;

         }

         auto iBlank = str.find_first_of(" \t");

         if (iBlank == std::string_view::npos)
         {

            return true;

         }

         auto strProgram = str.substr(0, iBlank);

         return strProgram.length() > 4 && ::string::equals_ci_c_string(::string(strProgram.data() + strProgram.length() - 4, 4), ".exe");

      }


      ::file::path program_folder(::platform::node * pnode)
      {

         auto pdirectorysystem = pnode->node_directory_system();

         return pdirectorysystem ? pdirectorysystem->program_folder() : ::file::path();

      }


   } // namespace


   service_node::service_node() = default;


   service_node::~service_node() = default;


   ::pointer < ::apex_windows::service_control > service_node::service_control()
   {

      return ::pointer < ::apex_windows::service_control >::adopt(new ::apex_windows::service_control());

   }


   ::string service_node::service_command_line(const ::string & strServiceName)
   {

      auto strExecutable = strServiceName;

      strExecutable.replace("_", "-");

      strExecutable += ".exe";

      auto pathExecutable = program_folder(this) / strExecutable;

      // Quoted: a folder with blanks must not name another program to the manager.
      ::string strCommandLine = "\"" + ::string(pathExecutable.c_str()) + "\" : service";

      auto pproperty = properties().find_property("no_remote_simpledb");

      if (pproperty && pproperty->is_true())
      {

         strCommandLine += " no_remote_simpledb";

      }

      return strCommandLine;

   }


   void service_node::create_service()
   {

      auto strName = application_service_name();

      if (strName.is_empty())
      {

         throw ::exception(::error_failed);

      }

      auto pcontrol = service_control();

      {

         scoped_service_handle manager(pcontrol, pcontrol->open_manager(SC_MANAGER_CREATE_SERVICE));

         if (!manager.m_hhandle)
         {

            throw ::last_error_exception(pcontrol->last_error());

         }

      }

      auto strDisplayName = strName;

      strDisplayName.replace(" ", "-");

      auto strCommandLine = service_command_line(strName);

      ::string strUser;

      ::string strPassword;

      scoped_string_wipe wipePassword(strPassword);

      if (m_pcontext && m_pcontext->service_needs_current_user())
      {

         prompt_service_credentials(m_pcontext->m_strAppId, strUser, strPassword);

      }

      create_service(strName, strDisplayName, strCommandLine, strUser, strPassword);

   }


   void service_node::create_service(const ::string & strName, const ::string & strDisplayName, const ::string & strCommandLine, const ::string & strUser, const ::string & strPassword)
   {

      require_name(strName);

      if (!names_one_program(strCommandLine))
      {

         throw ::exception(::error_bad_argument);

      }

      secret_wide_buffer < SERVICE_USER_CHARACTERS > user;

      secret_wide_buffer < SERVICE_PASSWORD_CHARACTERS > password;

      // Cut to its buffer a credential would register another account or a wrong password.
      if (!user.assign_utf8(strUser) || !password.assign_utf8(strPassword))
      {

         throw ::exception(::error_bad_argument);

      }

      auto pcontrol = service_control();

      scoped_service_handle manager(pcontrol, pcontrol->open_manager(SC_MANAGER_CREATE_SERVICE));

      if (!manager.m_hhandle)
      {

         throw ::exception(::error_failed);

      }

      auto wstrName = wide(strName);

      auto wstrDisplayName = wide(strDisplayName);

      auto wstrCommandLine = wide(strCommandLine);

      scoped_service_handle service(pcontrol, pcontrol->create_service(manager.m_hhandle, wstrName.c_str(), wstrDisplayName.c_str(), STANDARD_RIGHTS_REQUIRED, SERVICE_WIN32_OWN_PROCESS,
         SERVICE_AUTO_START, SERVICE_ERROR_NORMAL, wstrCommandLine.c_str(), user.is_empty() ? nullptr : user.m_wsz, password.is_empty() ? nullptr : password.m_wsz));

      if (!service.m_hhandle)
      {

         auto uError = pcontrol->last_error();

         throw ::last_error_exception(uError);

      }

   }


   void service_node::erase_service(const ::string & strName)
   {

      auto pcontrol = service_control();

      opened_service service(pcontrol, strName, DELETE);

      if (!service.m_service.m_hhandle)
      {

         auto uError = pcontrol->last_error();

         if (uError == ERROR_SERVICE_DOES_NOT_EXIST)
         {

            return;

         }

         throw ::last_error_exception(uError);

      }

      if (!pcontrol->delete_service(service.m_service.m_hhandle))
      {

         throw ::last_error_exception(pcontrol->last_error());

      }

   }


   void service_node::start_service(const ::string & strName)
   {

      auto pcontrol = service_control();

      opened_service service(pcontrol, strName, SERVICE_START);

      service.require_service();

      pcontrol->start_service(service.m_service.m_hhandle);

   }


   void service_node::stop_service(const ::string & strName)
   {

      auto pcontrol = service_control();

      opened_service service(pcontrol, strName, SERVICE_STOP);

      service.require_service();

      SERVICE_STATUS status{};

      pcontrol->control_service(service.m_service.m_hhandle, SERVICE_CONTROL_STOP, &status);

   }


} // namespace apex_windows
