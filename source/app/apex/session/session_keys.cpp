#include "apex/session/session.h"

#include "veru/object/critical_section_lock.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace apex
{


   namespace
   {


      // An asked key answered from a group of recorded keys: the either-side key and its two sides.
      struct key_group_t
      {

         long long m_iAsked;
         long long m_iaRecorded[3];

      };


      // 0x30000000000 reads the Control keys' group, as the key map always has.
      constexpr key_group_t KEY_GROUPS[] =
      {
         { 0x300000000LL, { 0x300000000LL, 0x100000000LL, 0x200000000LL } },
         { 0xC00000000LL, { 0xC00000000LL, 0x400000000LL, 0x800000000LL } },
         { 0x30000000000LL, { 0xC00000000LL, 0x400000000LL, 0x800000000LL } },
         { 0x3000000000LL, { 0x3000000000LL, 0x1000000000LL, 0x2000000000LL } },
         { 0xC000000000LL, { 0xC000000000LL, 0x4000000000LL, 0x8000000000LL } },
      };


      constexpr long long MODIFIER_KEYS[] =
      {
         0x100000000LL, 0x200000000LL, 0x400000000LL, 0x800000000LL, 0x1000000000LL, 0x2000000000LL,
         0x4000000000LL, 0x8000000000LL, 0x1000000000000LL, 0x4000000000000LL, 0x2000000000000LL,
      };


   } // namespace


   ::pair_map < long long, bool > & session::defer_key_map()
   {

      if (!m_pmapKeyPressed)
      {

         m_pmapKeyPressed = ::pointer < ::pair_map < long long, bool > >::initialize_new(this, new ::pair_map < long long, bool >());

      }

      return *m_pmapKeyPressed;

   }


   bool session::recorded_key_pressed(long long iKey)
   {

      auto pnode = m_pmapKeyPressed->find_node(iKey);

      return pnode && pnode->m_value;

   }


   bool session::is_key_pressed(::user::enum_key ekey)
   {

      if (auto pnode = ::platform::system_node())
      {

         bool bPressed = false;

         if (pnode->key_state(ekey, bPressed))
         {

            return bPressed;

         }

      }

      ::critical_section_lock lock(&m_pcriticalsectionKey);

      defer_key_map();

      for (auto & group : KEY_GROUPS)
      {

         if (group.m_iAsked != (long long) ekey)
         {

            continue;

         }

         for (auto iKey : group.m_iaRecorded)
         {

            if (recorded_key_pressed(iKey))
            {

               return true;

            }

         }

         return false;

      }

      return recorded_key_pressed((long long) ekey);

   }


   void session::set_key_pressed(::user::enum_key ekey, bool bPressed)
   {

      ::critical_section_lock lock(&m_pcriticalsectionKey);

      defer_key_map()[(long long) ekey] = bPressed;

   }


   long long session::key_state_flags()
   {

      long long iFlags = 0;

      for (auto iKey : MODIFIER_KEYS)
      {

         if (is_key_pressed((::user::enum_key) iKey))
         {

            iFlags |= iKey;

         }

      }

      return iFlags;

   }


} // namespace apex
