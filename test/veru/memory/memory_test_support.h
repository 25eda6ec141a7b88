#pragma once

#include "../exception/thrown_test_support.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <cstring>
#include <string>

// The used bytes of a memory as a std::string, for comparisons and messages.
inline std::string bytes_of(const ::block & block)
{
   if (block.size() <= 0)
   {
      return {};
   }
   return std::string((const char *) block.data(), (size_t) block.size());
}

using ::thrown_test::text_of;

inline ::memory memory_of(const std::string & str)
{
   return ::memory(str.data(), (memsize) str.size());
}
