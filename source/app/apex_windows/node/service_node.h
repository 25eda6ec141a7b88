#pragma once


#include "veru/platform/node.h"


namespace apex_windows
{


   class service_control;


   // The apex layer's Windows node's part that registers and controls the application's
   // Windows service through the service control manager; the node takes it as a base.
   class service_node :
      virtual public ::platform::node
   {
   public:


      service_node();
      ~service_node() override;


      // The manager and the credential prompt every service operation calls.
      virtual ::pointer < ::apex_windows::service_control > service_control();

      // The program folder's executable named after the service, quoted, then " : service"
      // (" no_remote_simpledb" after it when the node's property says so).
      virtual ::string service_command_line(const ::string & strServiceName);

      // The create right is checked (and its handle closed) before the user may be asked for
      // the password; the password is wiped whatever happens.
      void create_service() override;
      // Names or passwords longer than their buffers (850 and 256 characters) are refused, and so
      // is a command line whose program could be read as another one (unquoted, with blanks).
      void create_service(const ::string & strName, const ::string & strDisplayName, const ::string & strCommandLine, const ::string & strUser, const ::string & strPassword) override;
      // A service that is not there is quietly left so.
      void erase_service(const ::string & strName) override;
      void start_service(const ::string & strName) override;
      // Stops only: the registration stays.
      void stop_service(const ::string & strName) override;
      // The current user's password, checked by a service logon; the prompt is given up after
      // three failures in a row, and every copy of the password but the output is wiped.
      void prompt_service_credentials(const ::string & strAppId, ::string & strUser, ::string & strPassword) override;

      using ::platform::node::erase_service;
      using ::platform::node::start_service;
      using ::platform::node::stop_service;


   };


} // namespace apex_windows
