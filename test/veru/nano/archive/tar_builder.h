#pragma once

#include <cstdio>
#include <cstring>
#include <string>


// Tar streams for the tests, written header by header (ustar), so that entries no ordinary
// archiver would write can be made too.
class tar_builder
{
public:

   std::string m_strTar;
   bool m_bGnu = false;

   tar_builder & add(const std::string & strName, char chType, const std::string & strData = {}, const std::string & strLink = {})
   {
      char header[512] = {};
      std::memcpy(header, strName.data(), strName.size() < 100 ? strName.size() : 100);
      std::snprintf(header + 100, 8, "%07o", chType == '5' ? 0755 : 0644);
      std::snprintf(header + 108, 8, "%07o", 0);
      std::snprintf(header + 116, 8, "%07o", 0);
      std::snprintf(header + 124, 12, "%011lo", (unsigned long) strData.size());
      std::snprintf(header + 136, 12, "%011lo", 0UL);
      header[156] = chType;
      std::memcpy(header + 157, strLink.data(), strLink.size() < 100 ? strLink.size() : 100);
      if (m_bGnu)
      {
         std::memcpy(header + 257, "ustar  ", 8);
         std::snprintf(header + 345, 12, "%011lo", 01234567UL);
      }
      else
      {
         std::memcpy(header + 257, "ustar", 6);
         std::memcpy(header + 263, "00", 2);
      }
      std::memset(header + 148, ' ', 8);
      unsigned int uSum = 0;
      for (unsigned char uch : header)
      {
         uSum += uch;
      }
      std::snprintf(header + 148, 8, "%06o", uSum);
      m_strTar.append(header, 512);
      m_strTar += strData;
      m_strTar.append((512 - strData.size() % 512) % 512, '\0');
      return *this;
   }

   tar_builder & file(const std::string & strName, const std::string & strData) { return add(strName, '0', strData); }

   // An old GNU header: its magic is "ustar" and blanks, and it keeps an access time where
   // ustar keeps a name prefix.
   tar_builder & gnu_file(const std::string & strName, const std::string & strData)
   {
      m_bGnu = true;
      add(strName, '0', strData);
      m_bGnu = false;
      return *this;
   }

   // The two zero blocks that end an archive.
   std::string finished() const { return m_strTar + std::string(1024, '\0'); }

};
