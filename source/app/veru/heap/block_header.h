#pragma once

#include "veru/heap/heap_index.h"

#include <cstdint>
#include <cstring>

namespace heap
{

   // How the raw block under a payload was obtained (the byte at P - 30).
   enum enum_method : unsigned char
   {
      e_method_pool_aligned = 0,
      e_method_pool_unaligned = 1,
      e_method_pool_debug_aligned = 2,
      e_method_pool_unaligned_system = 3,
      e_method_runtime_aligned = 0x80,
      e_method_runtime_unaligned = 0x81,
      e_method_system_aligned = 0x82,
      e_method_system_unaligned = 0x83,
   };

   constexpr memsize header_size = 32;

   // The header keeps alignment and payload offset (up to alignment + 31) in one byte each.
   constexpr memsize maximum_alignment = 128;

   // Raw bytes a payload of s bytes needs: header, alignment slack, and the 8 bytes a pool block loses.
   constexpr memsize aligned_raw_size(memsize s, memsize a) { return s + a + 39; }
   constexpr memsize unaligned_raw_size(memsize s) { return s + 40; }

   inline bool is_aligned_method(unsigned char uchMethod)
   {
      return (uchMethod & 1) == 0;
   }

   inline memsize normal_alignment(memsize iAlign)
   {
      return iAlign <= 0 ? default_alignment : iAlign;
   }

   // The largest multiple of a not above raw + a + 31: at least 32 bytes of header room before it.
   inline unsigned char * aligned_payload(void * raw, memsize a)
   {
      auto u = reinterpret_cast<std::uintptr_t>(raw) + static_cast<std::uintptr_t>(a) + 31u;
      return reinterpret_cast<unsigned char *>(u - u % static_cast<std::uintptr_t>(a));
   }

   // The 32 bytes before a payload. The size is kept in 64 bits (low word at P - 16, high word
   // at P - 12, otherwise unused) so that blocks of 4 GiB or more are freed to the right place.
   class block_header
   {
   public:

      explicit block_header(void * p) : m_p(static_cast<unsigned char *>(p)) {}

      unsigned char offset() const { return m_p[-32]; }
      unsigned char index() const { return m_p[-31]; }
      unsigned char method() const { return m_p[-30]; }
      unsigned char alignment() const { return m_p[-29]; }
      unsigned char * raw() const { return m_p - offset(); }

      memsize size() const
      {
         std::uint32_t uLow;
         std::uint32_t uHigh;
         std::memcpy(&uLow, m_p - 16, 4);
         std::memcpy(&uHigh, m_p - 12, 4);
         return static_cast<memsize>((static_cast<std::uint64_t>(uHigh) << 32) | uLow);
      }

      void write(void * raw, unsigned char uchIndex, unsigned char uchMethod, memsize iAlign, memsize s)
      {
         m_p[-32] = static_cast<unsigned char>(m_p - static_cast<unsigned char *>(raw));
         m_p[-31] = uchIndex;
         m_p[-30] = uchMethod;
         m_p[-29] = static_cast<unsigned char>(iAlign);
         set_size(s);
      }

      void set_size(memsize s)
      {
         auto u = static_cast<std::uint64_t>(s);
         auto uLow = static_cast<std::uint32_t>(u);
         auto uHigh = static_cast<std::uint32_t>(u >> 32);
         std::memcpy(m_p - 16, &uLow, 4);
         std::memcpy(m_p - 12, &uHigh, 4);
      }

   private:

      unsigned char * m_p;

   };

} // namespace heap
