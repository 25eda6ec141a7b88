#pragma once


#include "veru/object/object.h"


namespace networking
{


   // The application's local network front end, made through the factory for the application
   // that serves pages on the loopback address.
   class application :
      virtual public ::object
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
