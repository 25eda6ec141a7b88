#pragma once


#include "apex/networking/application_handler.h"


namespace networking
{


   // The application's local network front end, made through the factory for the application
   // that serves pages on the loopback address; it takes its ports from the handler's bounds.
   class application :
      virtual public ::networking::application_handler
   {
   public:


      // The address the local listener takes, and the name it is known by.
      int m_iAddress = 0;
      int m_iPort = 0;
      ::string m_strName;


      application();
      ~application() override;


   };


} // namespace networking
