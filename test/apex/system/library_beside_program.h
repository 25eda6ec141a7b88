#pragma once


#include "veru/operating_system/module_path.h"
#include "veru/string/string.h"

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif


namespace apex_test
{


#ifdef _WIN32
   constexpr const char * LIBRARY_SUFFIX = ".dll";
#else
   constexpr const char * LIBRARY_SUFFIX = ".so";
#endif


   // A library file of that title in the test program's folder, as a downloaded one would lie.
   inline std::filesystem::path library_beside_program(const char * pszTitle)
   {
      ::string strProgram(::operating_system::module_file_path(nullptr));
      return std::filesystem::path((const char8_t *) strProgram.c_str()).parent_path() / (std::string(pszTitle) + LIBRARY_SUFFIX);
   }


   inline bool is_library_beside_program_loaded(const char * pszTitle)
   {
#ifdef _WIN32
      return ::GetModuleHandleW(library_beside_program(pszTitle).filename().wstring().c_str()) != nullptr;
#else
      auto p = ::dlopen(library_beside_program(pszTitle).c_str(), RTLD_NOW | RTLD_NOLOAD);
      if (p)
      {
         ::dlclose(p);
      }
      return p != nullptr;
#endif
   }


} // namespace apex_test
