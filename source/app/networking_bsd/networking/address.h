#pragma once


#include "veru/networking/address.h"


struct sockaddr;


namespace networking_bsd
{


   // The families as Windows numbers them.
   inline constexpr int family_ip4 = 2;
   inline constexpr int family_ip6 = 23;


   // The numeric text of 4 IPv4 or 16 IPv6 bytes (inet_ntop); throws "Failed to convert IP4
   // Address to text" when that fails, for both families.
   ::string ip_address_text(int iFamily, const void * pAddress);


   // A Windows socket address: an IPv6 one, or an IPv4 one in its first 16 bytes. Family in host
   // order, port and address bytes in network order.
   class address :
      virtual public ::networking::address
   {
   public:


      alignas(8) unsigned char m_sockaddr[28] = {};
      // As the operating system reported it; 0 or less: the family decides.
      int m_iLength = -1;


      address();
      ~address() override;


      int family() const;
      void set_family(int iFamily);
      unsigned char * ip4_bytes();
      unsigned char * ip6_bytes();
      ::sockaddr * sockaddr_data();
      // An IPv6 address of the 16 bytes; the scope id stays.
      void set_ip6(const unsigned char * pbAddress, unsigned short uPort);
      // The length for the operating system; throws not_implemented for a family other than 0, 2 and 23.
      int address_length();


      ::string address_text() override;
      unsigned short get_port() override;
      void set_port(unsigned short uPort) override;
      bool is_in_same_net(::networking::address * paddressOther, ::networking::address * paddressMask) override;
      bool is_equal(::networking::address * paddressOther) override;
      bool is_ipv4() override;
      bool is_ipv6() override;


   };


} // namespace networking_bsd
