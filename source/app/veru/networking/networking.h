#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/object.h"


namespace networking
{


   class address;


   // The address family modes a socket or the networking object chooses between.
   enum enum_address_family_mode : int
   {
      e_address_family_mode_none = 0,
      e_address_family_mode_ip4 = 1,
      e_address_family_mode_ip6 = 2,
   };


   // The system's networking service: address texts and names, error texts, service ports.
   // The engine (Windows Sockets) gives the operations that need the operating system.
   class networking :
      virtual public ::object
   {
   public:


      // 1 or 2 once initialized.
      int m_iDefaultAddressFamilyMode = e_address_family_mode_none;


      networking();
      ~networking() override;


      // Registers the socket thread's factory item (once per factory) and fixes the default family mode.
      void initialize(::particle * pparticleOwner) override;


      // The text of the code; -1 takes last_error.
      virtual ::string last_error_text(int iCode = -1);
      virtual ::string error_text(int iCode);
      virtual int last_error();
      // Whether a family can be used here; the node answers.
      virtual bool has_ip4_internet();
      // Also whether names are tried as IPv6 before IPv4.
      virtual bool has_ip6_internet();
      virtual bool is_initialized();

      // Letters and digits stay, a blank becomes "+", every other byte "%XX".
      virtual ::string url_encode(const ::scoped_string & scopedstr);
      // "%" and two hexadecimal digits give the byte, "+" a blank; anything else is copied.
      virtual ::string url_decode(const ::scoped_string & scopedstr);
      // Four groups of one to three digits, each at most 255, joined by three dots.
      virtual bool is_ip4(const ::scoped_string & scopedstr);
      virtual bool is_ip6(const ::scoped_string & scopedstr);

      // A numeric IPv6 or IPv4 text; anything else throws parsing_exception. The engine resolves names too.
      virtual ::pointer < ::networking::address > create_address(const ::scoped_string & scopedstrHost, int iFamilyPreference, unsigned short uPort);
      virtual ::pointer < ::networking::address > create_ip4_address(const ::scoped_string & scopedstrHost, unsigned short uPort);
      virtual bool host_address_text(::string & strAddress, const ::scoped_string & scopedstrHost);
      virtual bool reverse(::string & strName, ::networking::address * paddress);
      virtual bool lookup_service_port(const ::scoped_string & scopedstrService, unsigned short & uPort, int iResolverFlags);
      // A decimal text gives its value, "http" and "https" (any case) 80 and 443, other names the look-up's port or 0.
      virtual int service_port(const ::scoped_string & scopedstrService);
      virtual ::string address_service_name(::networking::address * paddress);
      // "http" for 80, "https" for 443, else empty.
      virtual ::string service_name(int iPort);
      virtual ::string address_ip_text(::networking::address * paddress);
      // Throws for a null address; else what reverse gives.
      virtual ::string reverse_text(::networking::address * paddress);
      virtual ::pointer < ::networking::address > create_ip6_address(const ::scoped_string & scopedstrHost, unsigned short uPort);
      virtual ::pointer_array < ::networking::address > list_neighbour_addresses();
      virtual ::pointer_array < ::networking::address > list_interface_addresses();


   };


} // namespace networking
