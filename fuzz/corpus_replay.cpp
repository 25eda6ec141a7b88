// Runs a fuzz target once over each input named on the command line (a folder stands for
// every file in it, in name order), the way libFuzzer's -runs=0 does, so the committed corpus
// is checked in the sanitizer lane without a libFuzzer build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize);

#if defined(__SANITIZE_ADDRESS__)
// As libFuzzer's -rss_limit_mb=2048: an input that makes the reader take unbounded memory fails.
extern "C" const char * __asan_default_options()
{

   return "hard_rss_limit_mb=2048";

}
#endif

namespace
{

   // As libFuzzer's -timeout=10: one input that hangs the reader ends the run (SIGALRM's default).
   constexpr unsigned int g_uSecondsPerInput = 10;

   std::vector < std::filesystem::path > inputs_of(const char * pszArgument)
   {

      std::filesystem::path path(pszArgument);

      if (!std::filesystem::is_directory(path))
      {

         return { path };

      }

      std::vector < std::filesystem::path > paths;

      for (auto & entry : std::filesystem::directory_iterator(path))
      {

         if (entry.is_regular_file())
         {

            paths.push_back(entry.path());

         }

      }

      std::sort(paths.begin(), paths.end());

      return paths;

   }

   bool run_one(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      if (!stream)
      {

         std::fprintf(stderr, "cannot read %s\n", path.c_str());

         return false;

      }

      std::vector < char > bytes((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

      alarm(g_uSecondsPerInput);

      LLVMFuzzerTestOneInput((const uint8_t *) bytes.data(), bytes.size());

      alarm(0);

      return true;

   }

} // namespace


int main(int argc, char ** argv)
{

   size_t iRun = 0;

   for (int i = 1; i < argc; i++)
   {

      for (auto & path : inputs_of(argv[i]))
      {

         if (!run_one(path))
         {

            return 1;

         }

         iRun++;

      }

   }

   std::printf("%zu inputs run\n", iRun);

   return 0;

}
