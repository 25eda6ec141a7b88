#pragma once

#include "folder_zip/folder.h"
#include "veru/file/memory_file.h"
#include "veru/task/time.h"
#include "../veru/trace/trace_test_support.h"

#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>


using zip_members = std::vector < std::pair < std::string, std::string > >;


inline std::filesystem::path zip_test_temporary(const std::string & strName)
{
   return std::filesystem::temp_directory_path() / ("vestrel_zip_" + std::to_string(::veru::time::now_in_nanoseconds()) + "_" + strName);
}


inline std::string file_bytes(const std::filesystem::path & path)
{
   std::ifstream stream(path, std::ios::binary);
   std::stringstream ss;
   ss << stream.rdbuf();
   return ss.str();
}


// An archive written by the library itself, names stored exactly as given, every member
// stamped with the DOS date and time given (none by default).
inline std::string zip_bytes_of(const zip_members & members, unsigned int uDosDate = 0)
{
   auto path = zip_test_temporary("build.zip");
   zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
   for (auto & [strName, strData] : members)
   {
      zip_fileinfo fileinfo{};
      fileinfo.dosDate = uDosDate;
      zipOpenNewFileInZip64(zip, strName.c_str(), uDosDate ? &fileinfo : nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
      if (!strData.empty())
      {
         zipWriteInFileInZip(zip, strData.data(), (unsigned) strData.size());
      }
      zipCloseFileInZip(zip);
   }
   zipClose(zip, nullptr);
   auto strBytes = file_bytes(path);
   std::filesystem::remove(path);
   return strBytes;
}


// Routes the folder's traces to the test.
class traced_zip_folder :
   public ::folder_zip::folder
{
public:

   ::trace_test::recording_tracer m_tracer;

   ::tracer * tracer() override { return &m_tracer; }

};


// A memory file that owns a copy of the bytes.
inline ::pointer < ::file::file > memory_file_of(const std::string & strBytes)
{
   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
   pfile->write(strBytes.data(), (memsize) strBytes.size());
   pfile->seek_to_begin();
   return pfile;
}


inline ::pointer < traced_zip_folder > open_zip_folder(const std::string & strBytes)
{
   auto pfolder = ::pointer < traced_zip_folder >::adopt(new traced_zip_folder());
   pfolder->open(memory_file_of(strBytes), 2);
   return pfolder;
}


inline std::string read_all(::file::file * pfile)
{
   std::string str;
   char buffer[4096];
   while (true)
   {
      auto iRead = pfile->read(buffer, sizeof(buffer));
      if (iRead <= 0)
      {
         return str;
      }
      str.append(buffer, (size_t) iRead);
   }
}


// A file with a modification time, as add_file needs.
class timed_memory_file :
   public ::memory_file
{
public:

   long long m_iSecond;

   timed_memory_file(const std::string & str, long long iSecond) :
      m_iSecond(iSecond)
   {
      write(str.data(), (memsize) str.size());
      seek_to_begin();
   }

   void get_file_time(::veru::time *, ::veru::time *, ::veru::time * ptimeModification) override
   {
      *ptimeModification = ::veru::time(m_iSecond, 0);
   }

};


inline int run_command(const std::string & strCommand, std::string & strOutput)
{
   strOutput.clear();
   FILE * p = popen((strCommand + " 2>&1").c_str(), "r");
   if (!p)
   {
      return -1;
   }
   char buffer[512];
   while (fgets(buffer, sizeof(buffer), p))
   {
      strOutput += buffer;
   }
   return pclose(p);
}
