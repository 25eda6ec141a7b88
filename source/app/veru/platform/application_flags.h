#pragma once


#include <initializer_list>


// Start-up switches of an application, one byte each.
struct APPLICATION_FLAGS
{


   // The first byte of the optional booleans, each a pair {value, is-set}.
   static constexpr int first_optional_byte = 2;
   static constexpr int byte_count = 38;

   // Pairs with a meaning in the base layers.
   static constexpr int e_byte_dedication = 2;
   static constexpr int e_byte_session_start = 8;
   // Pairs the apex system reads: the networking set-up (a failed one makes it set and off),
   // the session's texts taking the system's translation table, the application information.
   static constexpr int e_byte_networking = 4;
   static constexpr int e_byte_translation = 6;
   static constexpr int e_byte_application_information = 10;
   // The pair that has the application's first step make its language map take the system's
   // language and choose the starting locale and schema; unset (off) unless an application asks.
   static constexpr int e_byte_language = 34;


   unsigned char m_uchReserved = 0;
   // Non-zero lets components ask the component-implementation web service for their list;
   // off unless the application asks for it, so nothing leaves the machine by default.
   unsigned char m_uchFetchComponentImplementations = 0;
   unsigned char m_uchaOptional[byte_count - first_optional_byte] = {};


   // Both bytes of the pair that starts at iByte are non-zero: set, and true.
   bool is_optional_flag_on(int iByte) const
   {

      return m_uchaOptional[iByte - first_optional_byte] != 0 && m_uchaOptional[iByte - first_optional_byte + 1] != 0;

   }


   void set_optional_flag(int iByte, bool bValue)
   {

      m_uchaOptional[iByte - first_optional_byte] = bValue ? 1 : 0;

      m_uchaOptional[iByte - first_optional_byte + 1] = 1;

   }


   bool is_optional_flag_set(int iByte) const
   {

      return m_uchaOptional[iByte - first_optional_byte + 1] != 0;

   }


   // Each of the ten optional booleans not set yet gets its default and is marked set; those an
   // upper layer set keep their values. The pair at 14 follows the one at 12, but only when that
   // one was set before.
   void set_default_flags(bool bPlatformFlag)
   {

      if (!is_optional_flag_set(14) && is_optional_flag_set(12))
      {

         set_optional_flag(14, is_optional_flag_on(12));

      }

      for (int iByte : { 2, 8, 12, 16, 18, 20, 28 })
      {

         set_default_flag(iByte, !bPlatformFlag);

      }

      set_default_flag(30, false);

      set_default_flag(36, true);

   }


   void set_default_flag(int iByte, bool bDefault)
   {

      if (!is_optional_flag_set(iByte))
      {

         set_optional_flag(iByte, bDefault);

      }

   }


};
