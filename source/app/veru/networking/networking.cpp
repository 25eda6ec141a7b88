#include "veru/networking/networking.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/parsing_exception.h"
#include "veru/factory/factory.h"
#include "veru/memory/hex.h"
#include "veru/networking/address.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/sockets/socket_thread.h"

#include <climits>


namespace networking
{


   namespace
   {


      bool is_ascii_alphanumeric(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');

      }


      bool is_decimal_text(const ::string & str)
      {

         if (str.is_empty())
         {

            return false;

         }

         for (auto p = str.m_begin; p < str.m_end; p++)
         {

            if (*p < '0' || *p > '9')
            {

               return false;

            }

         }

         return true;

      }


      // Saturates instead of overflowing: a port text of twenty digits is no port.
      int decimal_value(const ::string & str)
      {

         long long iValue = 0;

         for (auto p = str.m_begin; p < str.m_end && iValue <= INT_MAX; p++)
         {

            iValue = iValue * 10 + (*p - '0');

         }

         return iValue > INT_MAX ? INT_MAX : (int) iValue;

      }


      ::platform::node * system_node()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->m_pnode.get() : nullptr;

      }


   } // namespace


   networking::networking() = default;


   networking::~networking() = default;


   void networking::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      auto pfactory = factory_map();

      if (::is_set(pfactory) && !pfactory->has_factory_item(::factory::key_of < ::sockets::socket_thread >()))
      {

         pfactory->add_factory_item < ::sockets::socket_thread, ::sockets::socket_thread >();

      }

      if (has_ip6_internet())
      {

         m_iDefaultAddressFamilyMode = e_address_family_mode_ip6;

         return;

      }

      has_ip4_internet();

      m_iDefaultAddressFamilyMode = e_address_family_mode_ip4;

   }


   ::string networking::last_error_text(int iCode)
   {

      if (iCode == -1)
      {

         iCode = last_error();

      }

      return error_text(iCode);

   }


   ::string networking::error_text(int)
   {

      throw ::interface_only();

   }


   int networking::last_error()
   {

      throw ::interface_only();

   }


   bool networking::has_ip4_internet()
   {

      auto pnode = system_node();

      return pnode ? pnode->has_ip4_internet() : true;

   }


   bool networking::has_ip6_internet()
   {

      auto pnode = system_node();

      return pnode ? pnode->has_ip6_internet() : false;

   }


   bool networking::is_initialized()
   {

      return true;

   }


   ::string networking::url_encode(const ::scoped_string & scopedstr)
   {

      ::string str;

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         auto ch = *p;

         if (is_ascii_alphanumeric(ch))
         {

            str.append(p, 1);

         }
         else if (ch == ' ')
         {

            str.append("+");

         }
         else
         {

            auto b = (unsigned char) ch;

            char sz[3] = { '%', ::hex::upper_digit(b >> 4), ::hex::upper_digit(b) };

            str.append(sz, 3);

         }

      }

      return str;

   }


   ::string networking::url_decode(const ::scoped_string & scopedstr)
   {

      ::string str;

      auto p = scopedstr.m_begin;

      auto pEnd = scopedstr.m_end;

      while (p < pEnd)
      {

         if (*p == '%' && pEnd - p >= 3 && ::hex::digit_value(p[1]) <= 0xF && ::hex::digit_value(p[2]) <= 0xF)
         {

            char ch = (char) (::hex::digit_value(p[1]) * 16 + ::hex::digit_value(p[2]));

            str.append(&ch, 1);

            p += 3;

         }
         else if (*p == '+')
         {

            str.append(" ");

            p++;

         }
         else
         {

            str.append(p, 1);

            p++;

         }

      }

      return str;

   }


   // Counting dots alone let "..." and "999.1..2" pass, and the numeric-host paths then built
   // a bogus IPv4 address from them.
   bool networking::is_ip4(const ::scoped_string & scopedstr)
   {

      int iGroup = 0;

      int iDigits = 0;

      int iValue = 0;

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         if (*p == '.')
         {

            if (iDigits == 0 || ++iGroup > 3)
            {

               return false;

            }

            iDigits = 0;

            iValue = 0;

            continue;

         }

         if (*p < '0' || *p > '9' || ++iDigits > 3)
         {

            return false;

         }

         iValue = iValue * 10 + (*p - '0');

         if (iValue > 255)
         {

            return false;

         }

      }

      return iGroup == 3 && iDigits > 0;

   }


   bool networking::is_ip6(const ::scoped_string & scopedstr)
   {

      if (scopedstr.is_empty())
      {

         return false;

      }

      int iColons = 0;

      int iDots = 0;

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         iColons += *p == ':' ? 1 : 0;

         iDots += *p == '.' ? 1 : 0;

      }

      if (iColons < 2 || iColons > 7 || (iDots != 0 && iDots != 3))
      {

         return false;

      }

      // Pieces are examined from the left up to the first empty one (the "::").
      auto pPiece = scopedstr.m_begin;

      for (auto p = scopedstr.m_begin; ; p++)
      {

         bool bEnd = p >= scopedstr.m_end;

         if (!bEnd && *p != ':' && *p != '.')
         {

            continue;

         }

         auto iLength = p - pPiece;

         if (iLength == 0)
         {

            return true;

         }

         if (iLength > 4)
         {

            return false;

         }

         for (auto pDigit = pPiece; pDigit < p; pDigit++)
         {

            if (::hex::digit_value(*pDigit) > 0xF)
            {

               return false;

            }

         }

         if (bEnd)
         {

            return true;

         }

         pPiece = p + 1;

      }

   }


   ::pointer < ::networking::address > networking::create_address(const ::scoped_string & scopedstrHost, int, unsigned short uPort)
   {

      if (is_ip6(scopedstrHost))
      {

         return create_ip6_address(scopedstrHost, uPort);

      }

      if (!is_ip4(scopedstrHost))
      {

         throw ::parsing_exception("Unrecognized networking IP address");

      }

      return create_ip4_address(scopedstrHost, uPort);

   }


   ::pointer < ::networking::address > networking::create_ip4_address(const ::scoped_string &, unsigned short)
   {

      return {};

   }


   bool networking::host_address_text(::string &, const ::scoped_string &)
   {

      return true;

   }


   bool networking::reverse(::string &, ::networking::address *)
   {

      return true;

   }


   bool networking::lookup_service_port(const ::scoped_string &, unsigned short & uPort, int)
   {

      uPort = 0;

      return false;

   }


   int networking::service_port(const ::scoped_string & scopedstrService)
   {

      ::string strService(scopedstrService);

      strService.trim();

      if (is_decimal_text(strService))
      {

         return decimal_value(strService);

      }

      if (::string::equals_ci_c_string(strService, "http"))
      {

         return 80;

      }

      if (::string::equals_ci_c_string(strService, "https"))
      {

         return 443;

      }

      unsigned short uPort = 0;

      return lookup_service_port(strService, uPort, 0) ? uPort : 0;

   }


   ::string networking::address_service_name(::networking::address * paddress)
   {

      return ::is_set(paddress) ? service_name(paddress->get_port()) : ::string();

   }


   ::string networking::service_name(int iPort)
   {

      if (iPort == 80)
      {

         return "http";

      }

      if (iPort == 443)
      {

         return "https";

      }

      return {};

   }


   ::string networking::address_ip_text(::networking::address *)
   {

      return {};

   }


   ::string networking::reverse_text(::networking::address * paddress)
   {

      ::string strName;

      if (::is_null(paddress))
      {

         throw ::exception(::error_bad_argument, "reverse_text: the address is null");

      }

      reverse(strName, paddress);

      return strName;

   }


   ::pointer < ::networking::address > networking::create_ip6_address(const ::scoped_string &, unsigned short)
   {

      return {};

   }


   ::pointer_array < ::networking::address > networking::list_neighbour_addresses()
   {

      return {};

   }


   ::pointer_array < ::networking::address > networking::list_interface_addresses()
   {

      return {};

   }


} // namespace networking
