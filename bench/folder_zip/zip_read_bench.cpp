// Reading every member of a 50 MB archive through the folder, against zlib's own inflate of the
// same deflated data: many small members, and one large one.
#include "folder_zip/folder.h"
#include "veru/file/listing.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"

#include <benchmark/benchmark.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

   constexpr long long g_iTotal = 50LL * 1024 * 1024;

   // Text-like bytes that deflate about as well as resources do.
   std::string member_data(long long iSize, unsigned int uSeed)
   {
      std::string str;
      str.reserve((size_t) iSize);
      const char * ppszWord[] = { "led ", "wall ", "panel ", "screen ", "pixel ", "colour ", "module ", "cabinet\n" };
      while ((long long) str.size() < iSize)
      {
         uSeed = uSeed * 1103515245u + 12345u;
         str += ppszWord[(uSeed >> 16) & 7];
      }
      str.resize((size_t) iSize);
      return str;
   }

   struct archive
   {
      std::string m_strBytes;
      std::vector < std::string > m_straName;
      std::vector < std::string > m_straDeflated;
      std::vector < long long > m_iaSize;
   };

   archive make_archive(long long iMemberSize)
   {
      archive archive;
      auto path = std::filesystem::temp_directory_path() / ("vestrel_zip_bench_" + std::to_string(iMemberSize) + ".zip");
      zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
      for (long long i = 0; i * iMemberSize < g_iTotal; i++)
      {
         auto strData = member_data(iMemberSize, (unsigned int) i);
         auto strName = "m/" + std::to_string(i) + ".txt";
         zipOpenNewFileInZip64(zip, strName.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
         zipWriteInFileInZip(zip, strData.data(), (unsigned) strData.size());
         zipCloseFileInZip(zip);
         uLongf iBound = compressBound((uLong) strData.size());
         std::string strDeflated(iBound, '\0');
         compress2((Bytef *) strDeflated.data(), &iBound, (const Bytef *) strData.data(), (uLong) strData.size(), Z_DEFAULT_COMPRESSION);
         strDeflated.resize(iBound);
         archive.m_straName.push_back(strName);
         archive.m_straDeflated.push_back(strDeflated);
         archive.m_iaSize.push_back(iMemberSize);
      }
      zipClose(zip, nullptr);
      {
         // Closed before the removal: Windows refuses to delete a file that is open.
         std::ifstream stream(path, std::ios::binary);
         std::stringstream ss;
         ss << stream.rdbuf();
         archive.m_strBytes = ss.str();
      }
      std::filesystem::remove(path);
      return archive;
   }

   const archive & archive_of(long long iMemberSize)
   {
      static archive s_archiveSmall = make_archive(4096);
      static archive s_archiveLarge = make_archive(g_iTotal);
      return iMemberSize == 4096 ? s_archiveSmall : s_archiveLarge;
   }

   void zip_folder_read_all(benchmark::State & state)
   {
      auto & archive = archive_of(state.range(0));
      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
      pfile->write(archive.m_strBytes.data(), (memsize) archive.m_strBytes.size());
      auto pfolder = ::pointer < ::folder_zip::folder >::adopt(new ::folder_zip::folder());
      pfolder->open(pfile, 2);
      ::memory memory;
      for (auto _ : state)
      {
         for (auto & strName : archive.m_straName)
         {
            pfolder->read_file(memory, strName.c_str());
            benchmark::DoNotOptimize(memory.data());
         }
      }
      state.SetBytesProcessed(state.iterations() * g_iTotal);
   }

   void zlib_inflate_all(benchmark::State & state)
   {
      auto & archive = archive_of(state.range(0));
      std::string strOut;
      for (auto _ : state)
      {
         for (size_t i = 0; i < archive.m_straDeflated.size(); i++)
         {
            strOut.resize((size_t) archive.m_iaSize[i]);
            uLongf iSize = (uLongf) strOut.size();
            uncompress((Bytef *) strOut.data(), &iSize, (const Bytef *) archive.m_straDeflated[i].data(), (uLong) archive.m_straDeflated[i].size());
            benchmark::DoNotOptimize(strOut.data());
         }
      }
      state.SetBytesProcessed(state.iterations() * g_iTotal);
   }

} // namespace

BENCHMARK(zip_folder_read_all)->Arg(4096)->Arg(g_iTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(zlib_inflate_all)->Arg(4096)->Arg(g_iTotal)->Unit(benchmark::kMillisecond);
