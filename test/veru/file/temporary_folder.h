#pragma once

#include "veru/file/path.h"
#include "veru/task/time.h"

#include <filesystem>
#include <fstream>
#include <string>


// A fresh folder under the temporary folder, removed with everything in it at the end.
class temporary_folder
{
public:

   std::filesystem::path m_path;

   explicit temporary_folder(const char * pszPrefix) :
      m_path(std::filesystem::temp_directory_path() / (pszPrefix + std::to_string(::veru::time::now_in_nanoseconds())))
   {
      std::filesystem::create_directories(m_path);
   }

   ~temporary_folder()
   {
      std::error_code errorcode;
      std::filesystem::remove_all(m_path, errorcode);
   }

   temporary_folder(const temporary_folder &) = delete;
   temporary_folder & operator = (const temporary_folder &) = delete;

   void write(const char * pszName, const std::string & strBytes) const
   {
      std::ofstream stream(m_path / pszName, std::ios::binary | std::ios::trunc);
      stream.write(strBytes.data(), (std::streamsize) strBytes.size());
   }

   ::file::path path(const char * pszName = nullptr) const
   {
      auto path = pszName ? m_path / pszName : m_path;
      return ::file::path((const char *) path.u8string().c_str());
   }

};
