#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/file/path.h"
#include "veru/function/function.h"
#include "veru/nano/nano_service.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>


// A tar stream is unpacked or refused, and either way nothing appears beside the target
// folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   static const auto pathRoot = std::filesystem::temp_directory_path() / ("vestrel_tar_fuzz_" + std::to_string(::getpid()));

   std::filesystem::remove_all(pathRoot);

   std::filesystem::create_directories(pathRoot / "target");

   ::memory_file file(pData, (memsize) iSize);

   ::nano::archive::archive archive;

   try
   {

      archive.untar(::file::path((pathRoot / "target").c_str()), &file, {});

   }
   catch (const ::exception &)
   {

   }

   for (auto & entry : std::filesystem::directory_iterator(pathRoot))
   {

      if (entry.path().filename() != "target")
      {

         __builtin_trap();

      }

   }

   std::filesystem::remove_all(pathRoot);

   return 0;

}
