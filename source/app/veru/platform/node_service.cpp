#include "veru/platform/node.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/platform/application.h"


namespace platform
{


   namespace
   {


      // The framework's own application name, which never gets a service.
      constexpr const char * FRAMEWORK_APPLICATION_NAME = "zv8";


      ::string required_service_name(::platform::node * pnode)
      {

         auto strName = pnode->application_service_name();

         if (strName.is_empty())
         {

            throw ::exception(::error_failed);

         }

         return strName;

      }


   } // namespace


   ::string node::application_service_name()
   {

      auto papplication = m_pcontext;

      if (!papplication || papplication->m_strAppName.is_empty()
         || ::string::equals_ci_c_string(papplication->m_strAppName, FRAMEWORK_APPLICATION_NAME)
         || !papplication->is_service())
      {

         return {};

      }

      auto strName = papplication->m_strAppId;

      strName.replace("-", "/");

      strName.replace("-", "\\");

      return strName;

   }


   void node::create_service()
   {

      create_service(required_service_name(this), {}, {}, {}, {});

   }


   void node::create_service(const ::string & strName, const ::string & strDisplayName, const ::string & strCommandLine, const ::string & strUser, const ::string & strPassword)
   {

      throw ::interface_only();

   }


   void node::erase_service()
   {

      erase_service(required_service_name(this));

   }


   void node::erase_service(const ::string & strName)
   {

      throw ::interface_only();

   }


   void node::start_service()
   {

      start_service(required_service_name(this));

   }


   void node::start_service(const ::string & strName)
   {

      throw ::interface_only();

   }


   void node::stop_service()
   {

      stop_service(required_service_name(this));

   }


   void node::stop_service(const ::string & strName)
   {

      throw ::interface_only();

   }


   void node::prompt_service_credentials(const ::string & strAppId, ::string & strUser, ::string & strPassword)
   {

      throw ::interface_only();

   }


} // namespace platform
