#pragma once


#include "veru/user/interaction/item.h"


namespace networking
{


   // One socket address with its port: the face that every networking engine's address shows.
   // Ports are in host byte order here, whatever the engine stores.
   class address :
      virtual public ::item
   {
   public:


      ::string m_strText;


      address();
      ~address() override;


      // The numeric address without the port; empty here.
      virtual ::string address_text();
      virtual unsigned short get_port();
      // get_port plus the amount, modulo 65536.
      virtual unsigned short port_plus(unsigned short uAmount);
      virtual void set_port(unsigned short uPort);
      // Both addresses masked with the mask are equal; the engine answers it.
      virtual bool is_in_same_net(::networking::address * paddressOther, ::networking::address * paddressMask);
      virtual bool is_equal(::networking::address * paddressOther);
      virtual bool is_ipv4();
      virtual bool is_ipv6();
      virtual bool is_valid();
      // Told after the socket code wrote the address bytes, and after it wrote the port.
      virtual void on_address_written();
      virtual void on_port_written();


   };


} // namespace networking
