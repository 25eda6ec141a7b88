#pragma once


#include "veru/file/path.h"
#include "veru/matter/matter.h"
#include "veru/networking/networking.h"
#include "veru/string/string.h"

#include <deque>
#include <map>


struct addrinfo;
struct sockaddr;
struct WSAData;
class mutex;
class task;
namespace sockets_bsd { class pool_socket; class SSLInitializer; class ssl_client_context_map; }
namespace networking_bsd { class cert; }


namespace networking_bsd
{


   class address;


   // Whether a negotiated Windows Sockets version (low byte major, high byte minor) is at least 2.2.
   bool is_usable_winsock_version(unsigned short uVersion);


   // The networking object over Windows Sockets: start-up, address texts and names, service
   // ports, name resolution with its caches, and the process-wide state of the sockets.
   class networking :
      virtual public ::networking::networking
   {
   public:


      // One IPv4 resolution of a host text.
      struct dns_cache_item
      {

         unsigned char m_ipaddr[4] = {};
         ::veru::time m_time;
         bool m_bResolved = false;

      };


      // One reverse lookup of an address text.
      class reverse_cache_item :
         virtual public ::matter
      {
      public:


         ::pointer < ::networking_bsd::address > m_paddress;
         ::string m_strReverse;
         ::veru::time m_time;
         bool m_bResult = false;
         // Queued or running.
         bool m_bPending = false;


      };


      using startup_function = int (*)(unsigned short uVersion, ::WSAData * pwsadata);
      using cleanup_function = int (*)();


      static constexpr long long dns_cache_seconds = 300;
      static constexpr long long reverse_cache_seconds = 21600;


      ::string m_strLocalHostName;
      unsigned char m_ipaddrLocal4[4] = {};
      ::string m_strLocalIp4;
      ::string m_strLocalIp6;
      unsigned char m_ipaddrLocal6[16] = {};
      bool m_bLocalResolved = false;
      bool m_bInitialized = false;
      ::pointer < ::mutex > m_pmutexDnsCache;
      ::pointer < ::mutex > m_pmutexReverseCache;
      ::std::map < ::string, dns_cache_item > m_mapDnsCache;
      ::std::map < ::string, ::pointer < reverse_cache_item > > m_mapReverseCache;
      // Oldest first; under the object's own mutex.
      ::std::deque < ::pointer < reverse_cache_item > > m_reverseitemaQueue;
      // Set under the object's lock before the reverse loop starts, cleared when it ends.
      ::pointer < ::task > m_ptaskReverse;
      long long m_iConnectionSerial = 1;
      // The TLS session-ticket key that every TLS server context copies.
      unsigned char m_uchaTicketKey[48] = {};
      long long m_iNameCounter = 0;
      ::pointer < ::mutex > m_pmutexName;
      // Connections kept open for reuse, by descriptor; every handler shares them under the lock.
      ::pointer < ::mutex > m_pmutexPool;
      ::std::map < unsigned long long, ::pointer < ::sockets_bsd::pool_socket > > m_mappoolsocket;
      ::pointer < ::sockets_bsd::SSLInitializer > m_psslinitializer;
      // The shared TLS client contexts, one per context name and method.
      ::pointer < ::sockets_bsd::ssl_client_context_map > m_psslclientcontextmap;
      // Certificate bundles by name (case matters), each loaded once.
      ::pointer < ::mutex > m_pmutexCert;
      ::std::map < ::string, ::pointer < ::networking_bsd::cert > > m_mapCert;
      // The per-user settings folder; empty: the directory system's configuration folder.
      ::file::path m_pathSettings;
      // Start-up and clean-up go through these, so that their failures can be provoked.
      startup_function m_pfnWinsockStartup;
      cleanup_function m_pfnWinsockCleanup;
      // A start-up of this object that succeeded and was not undone yet.
      bool m_bWinsockStarted = false;


      // Starts Windows Sockets; a failure is traced, never thrown.
      networking();
      ~networking() override;


      void initialize(::particle * pparticleOwner) override;
      // Ends the reverse loop.
      long long finalize() override;


      ::string error_text(int iCode) override;
      int last_error() override;
      bool is_initialized() override;

      // The bundle of a ".cat" path (any case), of "cat://" and its text, or of the text itself;
      // loaded on the first call only, even when it failed.
      virtual ::pointer < ::networking_bsd::cert > get_cert(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrPassPhrase = {});
      ::string cert_bundle_text(const ::scoped_string & scopedstrName);
      // The bundle the program's own server shows under a name: what the per-user setting
      // names, else the one among the resources, "matter://certificate/" + name + ".cat".
      ::string server_bundle(const ::scoped_string & scopedstrName);
      // Names the bundle in the setting, a file open only to the current user.
      void set_server_bundle(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrBundle);
      // "certificate/" + name + ".txt" in the per-user settings folder.
      ::file::path server_bundle_setting_path(const ::scoped_string & scopedstrName);
      ::pointer < ::networking::address > create_address(const ::scoped_string & scopedstrHost, int iFamilyPreference, unsigned short uPort) override;
      ::pointer < ::networking::address > create_ip4_address(const ::scoped_string & scopedstrHost, unsigned short uPort) override;
      bool host_address_text(::string & strAddress, const ::scoped_string & scopedstrHost) override;
      // At once: the cached text, or true and a lookup started in the background.
      bool reverse(::string & strName, ::networking::address * paddress) override;
      bool lookup_service_port(const ::scoped_string & scopedstrService, unsigned short & uPort, int iResolverFlags) override;
      ::string address_ip_text(::networking::address * paddress) override;
      ::pointer < ::networking::address > create_ip6_address(const ::scoped_string & scopedstrHost, unsigned short uPort) override;
      ::pointer_array < ::networking::address > list_neighbour_addresses() override;
      ::pointer_array < ::networking::address > list_interface_addresses() override;


      // True when a usable version started (or this object's start-up still holds).
      virtual bool winsock_start();
      // Undoes this object's start-up, if any.
      virtual bool winsock_stop();
      virtual bool ip6_to_text(::string & str, const unsigned char * pbAddress);
      virtual bool ip4_to_text(::string & str, const unsigned char * pbAddress);
      // Numeric IPv6 texts answer at once; names are not cached.
      virtual bool resolve_ip6(unsigned char * pbAddress, const ::scoped_string & scopedstrHost, int iResolverFlags);
      // Through the DNS cache: an address found is reused for 300 s; a failure is never reused.
      virtual bool resolve_ip4(unsigned char * pbAddress, const ::scoped_string & scopedstrHost, int iResolverFlags);
      virtual int compare_ip6(const unsigned char * pbA, const unsigned char * pbB);
      virtual void resolve_local();
      virtual ::string local_host_name();
      virtual const unsigned char * local_ip4();
      virtual ::string local_ip4_text();
      virtual const unsigned char * local_ip6();
      virtual ::string local_ip6_text();
      // Address, ":" and port; IPv6 without brackets; empty for another family.
      virtual ::string socket_address_text(const ::sockaddr * psockaddr);
      virtual bool reverse_schedule(reverse_cache_item * pitem);
      virtual bool reverse_lookup(reverse_cache_item * pitem);
      // "----", twelve letters and digits, "__" and the counter. Predictable by design: never
      // use it for a secret or for a temporary name that must not be guessed.
      virtual ::string unique_name();

      // The resolver and the adapter listing, so that tests can count the calls and answer names
      // without a name server.
      virtual int get_address_info(const char * pszHost, const char * pszService, const ::addrinfo * paddrinfoHints, ::addrinfo ** ppaddrinfoResult);
      virtual void free_address_info(::addrinfo * paddrinfo);
      virtual int get_name_info(const ::sockaddr * psockaddr, int iLength, char * pszHost, unsigned long ulHostSize, char * pszService, unsigned long ulServiceSize, int iFlags);
      virtual unsigned long get_adapters_addresses(unsigned long ulFamily, unsigned long ulFlags, void * pAdapterAddresses, unsigned long * pulSize);


   protected:


      void reverse_loop();
      void trace_and_print(const ::string & strLine);


   };


} // namespace networking_bsd
