#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include "networking_bsd/networking/networking.h"

#include "networking_bsd/networking/address.h"
#include "veru/exception/exception.h"
#include "veru/exception/last_error.h"
#include "veru/trace/trace_statement.h"

#include <cstring>
#include <vector>


namespace networking_bsd
{


   namespace
   {


      constexpr unsigned long adapter_buffer_size = 15000;

      constexpr int adapter_listing_attempts = 3;


      template < typename ADDRESS >
      int address_count(const ADDRESS * paddress)
      {

         int iCount = 0;

         for (auto p = paddress; p; p = p->Next)
         {

            iCount++;

         }

         return iCount;

      }


      void append_address_count(::string & strReport, const char * pszKind, int iCount)
      {

         if (iCount > 0)
         {

            strReport.append_format("\tNumber of %s Addresses: %d\n", pszKind, iCount);

         }
         else
         {

            strReport.append_format("\tNo %s Addresses\n", pszKind);

         }

      }


      void append_adapter_report(::string & strReport, const ::IP_ADAPTER_ADDRESSES * padapter)
      {

         strReport.append_format("\tLength of the IP_ADAPTER_ADDRESS struct: %ld\n", (long) padapter->Length);

         strReport.append_format("\tIfIndex (IPv4 interface): %u\n", (unsigned int) padapter->IfIndex);

         strReport.append_format("\tAdapter name: %s\n", padapter->AdapterName ? padapter->AdapterName : "");

         append_address_count(strReport, "Unicast", address_count(padapter->FirstUnicastAddress));

         append_address_count(strReport, "Anycast", address_count(padapter->FirstAnycastAddress));

         append_address_count(strReport, "Multicast", address_count(padapter->FirstMulticastAddress));

         append_address_count(strReport, "DNS Server", address_count(padapter->FirstDnsServerAddress));

         strReport.append_format("\tDNS Suffix: %s\n", ::string(padapter->DnsSuffix ? padapter->DnsSuffix : L"").c_str());

         strReport.append_format("\tDescription: %s\n", ::string(padapter->Description ? padapter->Description : L"").c_str());

         strReport.append_format("\tFriendly name: %s\n", ::string(padapter->FriendlyName ? padapter->FriendlyName : L"").c_str());

         if (padapter->PhysicalAddressLength != 0)
         {

            strReport.append("\tPhysical address: ");

            for (unsigned int i = 0; i < padapter->PhysicalAddressLength; i++)
            {

               strReport.append_format(i + 1 == padapter->PhysicalAddressLength ? "%.2X\n" : "%.2X-", (unsigned int) padapter->PhysicalAddress[i]);

            }

         }

         strReport.append_format("\tFlags: %ld\n", (long) padapter->Flags);

         strReport.append_format("\tMtu: %lu\n", (unsigned long) padapter->Mtu);

         strReport.append_format("\tIfType: %ld\n", (long) padapter->IfType);

         strReport.append_format("\tOperStatus: %ld\n", (long) padapter->OperStatus);

         strReport.append_format("\tIpv6IfIndex (IPv6 interface): %u\n", (unsigned int) padapter->Ipv6IfIndex);

         strReport.append("\tZoneIndices (hex): ");

         for (auto uZoneIndex : padapter->ZoneIndices)
         {

            strReport.append_format("%lx ", (unsigned long) uZoneIndex);

         }

         strReport.append("\n");

         strReport.append_format("\tTransmit link speed: %llu\n", (unsigned long long) padapter->TransmitLinkSpeed);

         strReport.append_format("\tReceive link speed: %llu\n", (unsigned long long) padapter->ReceiveLinkSpeed);

         strReport.append_format("\tNumber of IP Adapter Prefix entries: %d\n", address_count(padapter->FirstPrefix));

         strReport.append("\n");

      }


      ::pointer < ::networking_bsd::address > new_unicast_address(::particle * pparticleOwner, const ::SOCKET_ADDRESS & socketaddress)
      {

         auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(pparticleOwner, new ::networking_bsd::address());

         auto iFamily = socketaddress.lpSockaddr ? socketaddress.lpSockaddr->sa_family : 0;

         if (iFamily != AF_INET && iFamily != AF_INET6)
         {

            return paddress;

         }

         auto iLength = iFamily == AF_INET ? (int) sizeof(::sockaddr_in) : (int) sizeof(::sockaddr_in6);

         ::memcpy(paddress->m_sockaddr, socketaddress.lpSockaddr, (size_t) iLength);

         paddress->m_iLength = iLength;

         paddress->on_address_written();

         paddress->on_port_written();

         return paddress;

      }


      void number_addresses(::pointer_array < ::networking::address > & addressa)
      {

         for (::collection::index i = 0; i < addressa.size(); i++)
         {

            addressa[i]->m_iItem = i;

         }

      }


   } // namespace


   unsigned long networking::get_adapters_addresses(unsigned long ulFamily, unsigned long ulFlags, void * pAdapterAddresses, unsigned long * pulSize)
   {

      return ::GetAdaptersAddresses(ulFamily, ulFlags, nullptr, (::IP_ADAPTER_ADDRESSES *) pAdapterAddresses, pulSize);

   }


   ::pointer_array < ::networking::address > networking::list_interface_addresses()
   {

      ::pointer_array < ::networking::address > addressa;

      ::string strReport("Calling GetAdaptersAddresses function with family = AF_UNSPEC\n\n");

      unsigned long ulSize = adapter_buffer_size;

      ::std::vector < unsigned char > buffer;

      unsigned long ulResult = ERROR_BUFFER_OVERFLOW;

      for (int iAttempt = 0; iAttempt < adapter_listing_attempts && ulResult == ERROR_BUFFER_OVERFLOW; iAttempt++)
      {

         buffer.assign(ulSize, 0);

         ulResult = get_adapters_addresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, buffer.data(), &ulSize);

      }

      if (ulResult == NO_ERROR)
      {

         for (auto padapter = (const ::IP_ADAPTER_ADDRESSES *) buffer.data(); padapter; padapter = padapter->Next)
         {

            append_adapter_report(strReport, padapter);

            for (auto punicast = padapter->FirstUnicastAddress; punicast; punicast = punicast->Next)
            {

               addressa.add(new_unicast_address(this, punicast->Address).get());

            }

         }

      }
      else
      {

         strReport.append_format("Call to GetAdaptersAddresses failed with error: %d\n", (int) ulResult);

         if (ulResult == ERROR_NO_DATA)
         {

            strReport.append("\tNo addresses were found for the requested parameters\n");

         }
         else
         {

            strReport.append("\tError: ");

            strReport.append(::operating_system::last_error_message(ulResult));

         }

      }

      trace_information() << strReport;

      number_addresses(addressa);

      return addressa;

   }


   ::pointer_array < ::networking::address > networking::list_neighbour_addresses()
   {

      ::pointer_array < ::networking::address > addressa;

      unsigned long ulSize = 0;

      ::GetIpNetTable(nullptr, &ulSize, TRUE);

      ::std::vector < unsigned char > buffer((size_t) ulSize * 2 + sizeof(::MIB_IPNETTABLE), 0);

      ulSize = (unsigned long) buffer.size();

      if (::GetIpNetTable((::MIB_IPNETTABLE *) buffer.data(), &ulSize, TRUE) != NO_ERROR)
      {

         return addressa;

      }

      auto ptable = (const ::MIB_IPNETTABLE *) buffer.data();

      for (unsigned long i = 0; i < ptable->dwNumEntries; i++)
      {

         auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(this, new ::networking_bsd::address());

         paddress->set_family(family_ip4);

         paddress->set_port(0);

         ::memcpy(paddress->ip4_bytes(), &ptable->table[i].dwAddr, 4);

         paddress->m_iLength = (int) sizeof(::sockaddr_in);

         paddress->on_address_written();

         paddress->on_port_written();

         addressa.add(paddress.get());

      }

      number_addresses(addressa);

      return addressa;

   }


} // namespace networking_bsd
