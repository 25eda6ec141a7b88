#include "veru/operating_system/tls_connection.h"

#include "veru/exception/interface_only.h"


namespace operating_system
{


   tls_connection::tls_connection() = default;


   tls_connection::~tls_connection() = default;


   void tls_connection::connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds)
   {

      throw ::interface_only("this is an interface");

   }


   void tls_connection::send(const void * p, long long iSize)
   {

      throw ::interface_only("this is an interface");

   }


   long long tls_connection::receive(void * p, long long iSize)
   {

      throw ::interface_only("this is an interface");

   }


   void tls_connection::close()
   {

   }


} // namespace operating_system
