#pragma once

#include <cstdint>
#include <string>
#include <vector>


namespace apex_test
{


   // A ZIP archive of stored (uncompressed) entries, written here byte by byte so that the
   // tests can make names and size claims that no well-behaved writer would.
   class stored_zip
   {
   public:

      struct entry { std::string m_strName; std::string m_strData; uint32_t m_uClaimedSize; };

      std::vector < entry > m_entrya;

      void add(const std::string & strName, const std::string & strData)
      {
         m_entrya.push_back({ strName, strData, (uint32_t) strData.size() });
      }

      // The central directory claims uClaimedSize bytes once expanded.
      void add_claiming(const std::string & strName, const std::string & strData, uint32_t uClaimedSize)
      {
         m_entrya.push_back({ strName, strData, uClaimedSize });
      }

      std::string bytes() const
      {
         std::string strLocal;
         std::string strCentral;
         for (auto & e : m_entrya)
         {
            auto uOffset = (uint32_t) strLocal.size();
            auto uCrc = crc32(e.m_strData);
            strLocal += le32(0x04034b50) + le16(10) + le16(0) + le16(0) + le16(0) + le16(0x21)
               + le32(uCrc) + le32((uint32_t) e.m_strData.size()) + le32((uint32_t) e.m_strData.size())
               + le16((uint16_t) e.m_strName.size()) + le16(0) + e.m_strName + e.m_strData;
            strCentral += le32(0x02014b50) + le16(20) + le16(10) + le16(0) + le16(0) + le16(0) + le16(0x21)
               + le32(uCrc) + le32((uint32_t) e.m_strData.size()) + le32(e.m_uClaimedSize)
               + le16((uint16_t) e.m_strName.size()) + le16(0) + le16(0) + le16(0) + le16(0) + le32(0) + le32(uOffset)
               + e.m_strName;
         }
         return strLocal + strCentral + le32(0x06054b50) + le16(0) + le16(0) + le16((uint16_t) m_entrya.size())
            + le16((uint16_t) m_entrya.size()) + le32((uint32_t) strCentral.size()) + le32((uint32_t) strLocal.size()) + le16(0);
      }

   private:

      static std::string le16(uint16_t u) { return std::string{ (char) (u & 0xff), (char) (u >> 8) }; }
      static std::string le32(uint32_t u) { return le16((uint16_t) (u & 0xffff)) + le16((uint16_t) (u >> 16)); }

      static uint32_t crc32(const std::string & str)
      {
         uint32_t u = 0xffffffffu;
         for (unsigned char uch : str)
         {
            u ^= uch;
            for (int i = 0; i < 8; i++)
            {
               u = (u >> 1) ^ (0xedb88320u & (0u - (u & 1u)));
            }
         }
         return ~u;
      }

   };


} // namespace apex_test
