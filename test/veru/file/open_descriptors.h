#pragma once

#if !defined(_WIN32)
#include <filesystem>
#endif


// The process's open file descriptors (0 on Windows, which has none to count): a stream
// left open shows as one more.
inline int open_descriptor_count()
{

#if defined(_WIN32)

   return 0;

#else

   int iCount = 0;

   for ([[maybe_unused]] const auto & entry : std::filesystem::directory_iterator("/proc/self/fd"))
   {

      iCount++;

   }

   return iCount;

#endif

}
