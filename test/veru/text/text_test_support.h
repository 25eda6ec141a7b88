#pragma once

#include "veru/string/string.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// UTF-16 units from numbers, so one test text reads the same in both lanes.
inline std::vector < wd16_character > wide_units(std::initializer_list < unsigned int > units)
{
   std::vector < wd16_character > v;
   for (unsigned int u : units)
   {
      v.push_back((wd16_character) u);
   }
   return v;
}

inline std::vector < unsigned int > units_of(const wd16_character * p, long long iCount)
{
   std::vector < unsigned int > v;
   for (long long i = 0; i < iCount; i++)
   {
      v.push_back((unsigned short) p[i]);
   }
   return v;
}

inline std::vector < unsigned int > units_of(const ::wstring & wstr)
{
   return units_of(wstr.begin(), wstr.length());
}

inline std::string hex_bytes(const char * p, long long iCount)
{
   std::string str;
   char sz[4];
   for (long long i = 0; i < iCount; i++)
   {
      std::snprintf(sz, sizeof(sz), "%02X", (unsigned char) p[i]);
      if (!str.empty()) str += ' ';
      str += sz;
   }
   return str;
}
