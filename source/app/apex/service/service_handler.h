#pragma once


#include "veru/department/department.h"
#include "veru/string/string.h"


// The program's service mode: the operating system's implementation runs and stops
// the service; this part makes sure the application's service object exists.
class service_handler :
   public ::veru::department
{
public:


   ::pointer < ::particle > m_pservice;
   // The name the operating system runs the service under, filled when it starts it.
   ::string m_strServiceName;


   service_handler();
   ~service_handler() override;


   // Throws exception when the context has no apex application or it makes no service object.
   virtual void defer_create_service();
   virtual void start_service();
   virtual void stop_service();


};
