#include "veru/networking/address.h"

#include "veru/exception/interface_only.h"


namespace networking
{


   address::address() = default;


   address::~address() = default;


   ::string address::address_text()
   {

      return {};

   }


   unsigned short address::get_port()
   {

      return 0;

   }


   unsigned short address::port_plus(unsigned short uAmount)
   {

      return (unsigned short) (get_port() + uAmount);

   }


   void address::set_port(unsigned short)
   {

   }


   bool address::is_in_same_net(::networking::address *, ::networking::address *)
   {

      throw ::interface_only();

   }


   bool address::is_equal(::networking::address *)
   {

      return false;

   }


   bool address::is_ipv4()
   {

      return false;

   }


   bool address::is_ipv6()
   {

      return false;

   }


   bool address::is_valid()
   {

      return is_ipv4() || is_ipv6();

   }


   void address::on_address_written()
   {

   }


   void address::on_port_written()
   {

   }


} // namespace networking
